#pragma once
// Textures as the SDL back end makes them.
#include <SDL.h>

inline SDL_Texture* textureFrom(SDL_Renderer* renderer, SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
    // Nearest sampling: a scaled cell of a sheet must not pick up its neighbours' edges.
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

inline SDL_Texture* makeTarget(SDL_Renderer* renderer, Uint32 format, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// The picture textures are XRGB: what is drawn into them is opaque whatever blend mode put it
// there, so a captured screen never has holes.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGB888;
