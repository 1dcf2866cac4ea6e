/*
 * Turns image files into SDL textures and turns the engine's drawing calls into queued render
 * operations on one picture. That picture is either an off-screen back buffer or the window
 * itself. Files can be decoded ahead on worker threads; loadImageFile takes the finished surface,
 * or decodes on the spot, and makes the texture on the caller's thread. Each drawing call folds
 * the current blend mode, parameter and brightness into an SDL blend mode, a colour and alpha
 * modulation and, where needed, an opaque or silhouette variant built from the file and kept in
 * the shared Sheet. Anything that switches the render target, reads pixels or presents runs the
 * queue first, so queued drawings land where they were meant to.
 */
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlTextures.h"

#include "platform/FileStore.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Copies the fields one for one, with no clipping; the caller keeps the rectangle inside its
// texture.
SDL_Rect toSdl(const ImageRect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

// Every picture becomes 32 bits a pixel with alpha in the top byte (ARGB8888 or ABGR8888, both
// of which the GL renderers take as they are) before it turns into a texture: some renderers
// (GLES2) take the unused byte of an XRGB texture for alpha, which would make JPEGs
// see-through. A PNG with alpha comes out of the decoder as ABGR8888 already and is not copied.
SDL_Surface* loadArgbSurface(const std::string& path) {
    // An empty path is how screen images, which have no file, reach here from opaqueTexture and
    // silhouetteTexture.
    if (path.empty()) return nullptr;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    const Uint32 format = loaded->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) return loaded;
    // Any other format is converted into a new surface; the decoded one is freed either way, and a
    // failed conversion returns null.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Applies op to every pixel, read as one 32-bit word, so it is only used on the 32-bit surfaces
// that loadArgbSurface returns. If the surface cannot be locked, nothing is changed.
template <typename PixelOp>
void forEachPixel(SDL_Surface* surface, PixelOp op) {
    if (SDL_LockSurface(surface) != 0) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) op(row[x]);
    }
    SDL_UnlockSurface(surface);
}

// Alpha is the top byte in both accepted formats, so any top byte other than 0xFF counts. If the
// surface cannot be locked, it reports translucency, so the image is drawn blended rather than cut
// off square.
bool hasTranslucentPixel(SDL_Surface* argb) {
    if (SDL_LockSurface(argb) != 0) return true;
    bool found = false;
    for (int y = 0; y < argb->h && !found; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFFu) {
                found = true;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    return found;
}

} // namespace

// Each variant is made only on demand, so any of the three may still be null.
SdlGraphics::Sheet::~Sheet() {
    if (texture) SDL_DestroyTexture(texture);
    if (opaque) SDL_DestroyTexture(opaque);
    if (silhouette) SDL_DestroyTexture(silhouette);
}

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, const FileStore& data) : renderer_(renderer), data_(data) {
    // Subtraction that leaves the alpha as it is: colour becomes dst - src × srcAlpha, and alpha
    // becomes dst - 0.
    subtractBlend_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                                SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}

SdlGraphics::~SdlGraphics() {
    // get() waits for each decode still running, so its surface can be freed here instead of being
    // lost with the future.
    for (auto& [path, ahead] : prefetched_)
        if (SDL_Surface* surface = ahead.get().surface) SDL_FreeSurface(surface);
    // The queue, the recorded frames and the mask image hold shared Sheets. Dropping them together
    // with images_ lets each Sheet's destructor free its textures here.
    prefetched_.clear();
    queue_.clear();
    frameDraws_.clear();
    lastDraws_.clear();
    layerDraws_.clear();
    if (layer_) SDL_DestroyTexture(layer_);
    maskImage_ = Image{};
    images_.clear();
    if (maskComposite_) SDL_DestroyTexture(maskComposite_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    if (backBuffer_) SDL_DestroyTexture(backBuffer_);
}

bool SdlGraphics::init(bool windowed) {
    windowed_ = windowed;
    // The back buffer, the mask textures and screen images are all render targets, so without them
    // nothing can be drawn.
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    backBuffer_ = makeTarget(renderer_, kPictureFormat, kPictureWidth, kPictureHeight);
    if (!backBuffer_) return false;
    // Only the window copy is scaled; smooth it.
    SDL_SetTextureScaleMode(backBuffer_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    // Support for the custom mode is learnt by trying to set it; the draw mode is then put back to
    // NONE.
    subtractSupported_ = SDL_SetRenderDrawBlendMode(renderer_, subtractBlend_) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Matches the renderer's default target, the window, which selectTarget compares against.
    currentTarget_ = nullptr;
    SDL_RendererInfo info;
    // Only the first six characters are compared, so any renderer whose name starts with opengl
    // gets the flush.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && SDL_strncmp(info.name, "opengl", 6) == 0)
        glFlush_ = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"));
    clear();
    return true;
}

void SdlGraphics::choosePictureTarget() {
    bool toWindow = false;
    if (windowed_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        // A window of any other size needs scaling, which only the back buffer's copy in present()
        // does.
        toWindow = width == kPictureWidth && height == kPictureHeight;
    }
    pictureIsWindow_ = toWindow;
}

void SdlGraphics::copyPicture(SDL_Texture* into, const SDL_Rect& src, const SDL_Rect& dst) {
    // Queued drawings must be in the picture before it is copied.
    runQueue();
    SDL_Texture* previous = currentTarget_;
    if (pictureIsWindow_) {
        // The window is no texture: its pixels come back through memory.
        scratchPixels_.resize(static_cast<size_t>(src.w) * static_cast<size_t>(src.h));
        selectTarget(nullptr);
        if (SDL_RenderReadPixels(renderer_, &src, kPictureFormat, scratchPixels_.data(), src.w * 4) == 0)
            SDL_UpdateTexture(into, &dst, scratchPixels_.data(), src.w * 4);
    } else {
        selectTarget(into);
        // NONE makes the copy replace what is in the target instead of blending onto it.
        SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(backBuffer_, 255, 255, 255);
        SDL_SetTextureAlphaMod(backBuffer_, 255);
        SDL_RenderCopy(renderer_, backBuffer_, &src, &dst);
    }
    // The caller's target is restored, so copying never changes where later drawings go.
    selectTarget(previous);
}

void SdlGraphics::selectTarget(SDL_Texture* target) {
    // QueuedDraw carries no target, so the queue is run before every switch; that way waiting
    // drawings reach the target that was current when they were asked for.
    if (currentTarget_ == target) return;
    runQueue();
    SDL_SetRenderTarget(renderer_, target);
    currentTarget_ = target;
}

// --- images ---

int SdlGraphics::loadImage(std::string_view gamePath) {
    return loadImageFile(data_.resolve(gamePath));
}

SdlGraphics::Decoded SdlGraphics::decode(const std::string& realPath) {
    Decoded decoded;
    decoded.surface = loadArgbSurface(realPath);
    if (decoded.surface) decoded.hasAlpha = hasTranslucentPixel(decoded.surface);
    return decoded;
}

void SdlGraphics::prefetchImage(std::string_view gamePath) {
    std::string realPath = data_.resolve(gamePath);
    // A path that is already waiting is not started twice; the second load takes the first result.
    if (realPath.empty() || prefetched_.count(realPath)) return;
    try {
        // The path is captured by value because the thread outlives this call. decode touches no
        // renderer, so it can run away from the renderer's thread.
        prefetched_.emplace(realPath, std::async(std::launch::async, [realPath] {
                                Decoded decoded = decode(realPath);
                                // What SDL keeps for this thread (the text of a failed load's
                                // error) is freed only for threads SDL started itself.
                                SDL_TLSCleanup();
                                return decoded;
                            }));
    } catch (const std::exception&) {
        // No thread to spare: the picture is decoded when it is loaded.
    }
}

int SdlGraphics::loadImageFile(const std::string& realPath) {
    Decoded decoded;
    // get() blocks until the background decode is done. The entry is erased, so a later load of
    // the same file decodes it again.
    if (auto ahead = prefetched_.find(realPath); ahead != prefetched_.end()) {
        decoded = ahead->second.get();
        prefetched_.erase(ahead);
    } else {
        decoded = decode(realPath);
    }
    SDL_Surface* surface = decoded.surface;
    // Every load makes a new Sheet and texture, even for a path already loaded. A failed decode or
    // texture gives -1.
    if (!surface) return -1;
    auto sheet = std::make_shared<Sheet>();
    sheet->texture = textureFrom(renderer_, surface);
    sheet->path = realPath;
    sheet->width = surface->w;
    sheet->height = surface->h;
    sheet->hasAlpha = decoded.hasAlpha;
    SDL_FreeSurface(surface);
    if (!sheet->texture) return -1;
    const int width = sheet->width, height = sheet->height;
    return images_.add(std::move(sheet), width, height);
}

int SdlGraphics::makeScreenImage(int width, int height) {
    // The size rule lives in ImageTable; a refused size gives -1, like a failed load.
    if (!ImageTable<Sheet>::screenImageSizeAllowed(width, height)) return -1;
    // The texture is made when the image is first captured into or drawn: a scene keeps one
    // for effects that may never play, and a full-screen target costs a driver 3.5 MB.
    auto sheet = std::make_shared<Sheet>();
    sheet->width = width;
    sheet->height = height;
    sheet->isTarget = true;
    return images_.add(std::move(sheet), width, height);
}

SDL_Texture* SdlGraphics::screenTexture(Sheet& sheet) {
    // Loaded images already have their texture; only a target without one is made here.
    if (sheet.texture || !sheet.isTarget) return sheet.texture;
    SDL_Texture* texture = makeTarget(renderer_, kPictureFormat, sheet.width, sheet.height);
    if (!texture) return nullptr;
    // Black until a screen is captured into it.
    SDL_Texture* previous = currentTarget_;
    selectTarget(texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Drawing with NONE at alpha 255 also makes the alpha channel opaque.
    SDL_RenderClear(renderer_);
    selectTarget(previous);
    sheet.texture = texture;
    return texture;
}

void SdlGraphics::captureScreen(int handle) {
    const Image* image = find(handle);
    // Only screen images can be captured into.
    if (!image || !image->sheet->isTarget) return;
    // The top-left part of the picture the size of the image, unscaled.
    SDL_Rect src{0, 0, std::min(image->rect.width, kPictureWidth),
                 std::min(image->rect.height, kPictureHeight)};
    SDL_Rect dst{image->rect.x, image->rect.y, src.w, src.h};
    SDL_Texture* texture = screenTexture(*image->sheet);
    if (!texture) return;
    copyPicture(texture, src, dst);
    // The counter is snapshot by each queued drawing, so drawings of this image from before and
    // after the capture never compare equal.
    ++image->sheet->captures;
}

SDL_Texture* SdlGraphics::opaqueTexture(Sheet& sheet) {
    // Without alpha the main texture is already opaque; this also covers screen images, whose
    // hasAlpha stays false.
    if (!sheet.hasAlpha) return sheet.texture;
    if (sheet.opaque) return sheet.opaque;
    // The file is decoded again because the main texture's pixels are not read back. If that
    // fails, the main texture is used.
    SDL_Surface* surface = loadArgbSurface(sheet.path);
    if (!surface) return sheet.texture;
    // The alpha byte is forced to opaque, e.g. 0x80112233 becomes 0xFF112233.
    forEachPixel(surface, [](Uint32& pixel) { pixel |= 0xFF000000u; });
    sheet.opaque = textureFrom(renderer_, surface);
    SDL_FreeSurface(surface);
    return sheet.opaque ? sheet.opaque : sheet.texture;
}

SDL_Texture* SdlGraphics::silhouetteTexture(Sheet& sheet) {
    if (sheet.silhouette) return sheet.silhouette;
    SDL_Surface* surface = loadArgbSurface(sheet.path);
    if (!surface && sheet.isTarget) {
        // A screen image has no transparency: it masks nothing out.
        surface = SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    }
    if (!surface) return nullptr;
    // The colour bits become white and alpha is kept, e.g. 0x80112233 becomes 0x80FFFFFF.
    forEachPixel(surface, [](Uint32& pixel) { pixel |= 0x00FFFFFFu; });
    sheet.silhouette = textureFrom(renderer_, surface);
    SDL_FreeSurface(surface);
    return sheet.silhouette;
}

// --- drawing ---

void SdlGraphics::clear() {
    // A new picture starts here: the place to draw it may change with the window's size.
    if (!masking_) {
        // While masking, the target stays the mask layer, so a clear inside a mask clears only the
        // layer.
        choosePictureTarget();
        selectTarget(picture());
    }
    enqueue(QueuedDraw{}, true);
}

void SdlGraphics::setBlend(BlendMode mode, int param) {
    blendMode_ = mode;
    // The parameter is held in 0..255, e.g. 300 becomes 255 and -5 becomes 0. A zero parameter
    // makes every blended drawing a no-op in drawTexture and drawBox.
    blendParam_ = std::clamp(param, 0, 255);
}

void SdlGraphics::setBrightness(int red, int green, int blue) {
    bright_[0] = static_cast<uint8_t>(std::clamp(red, 0, 255));
    bright_[1] = static_cast<uint8_t>(std::clamp(green, 0, 255));
    bright_[2] = static_cast<uint8_t>(std::clamp(blue, 0, 255));
}

void SdlGraphics::drawTexture(const Image& image, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                              SDL_RendererFlip flip, bool transparent) {
    if (src.w <= 0 || src.h <= 0) return;
    if (blendMode_ != BlendMode::None && blendParam_ == 0) return; // nothing would change
    Sheet& sheet = *image.sheet;
    // A screen image whose target cannot be made is not drawn.
    if (sheet.isTarget && !screenTexture(sheet)) return;
    // A non-transparent drawing of an image that has alpha must not let that alpha show. The
    // blended modes switch to the opaque variant for this, while None copies with NONE, which
    // ignores alpha.
    const bool ignoreAlpha = !transparent && sheet.hasAlpha;

    SDL_Texture* texture = sheet.texture;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int alpha = blendParam_;
    switch (blendMode_) {
    case BlendMode::None:
        // Transparent drawing with alpha blends at full strength; everything else is a straight
        // copy.
        blend = transparent && sheet.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        alpha = 255;
        break;
    case BlendMode::Alpha:
        // Fully opaque at full strength is a plain copy, which costs no blending.
        if (alpha == 255 && (ignoreAlpha || !sheet.hasAlpha)) {
            blend = SDL_BLENDMODE_NONE;
        } else {
            blend = SDL_BLENDMODE_BLEND;
            if (ignoreAlpha) texture = opaqueTexture(sheet);
        }
        break;
    case BlendMode::Add:
        blend = SDL_BLENDMODE_ADD;
        if (ignoreAlpha) texture = opaqueTexture(sheet);
        break;
    case BlendMode::Sub:
        // With no custom blend mode, subtractive drawing is dropped rather than drawn as something
        // else.
        if (!subtractSupported_) return;
        blend = subtractBlend_;
        if (ignoreAlpha) texture = opaqueTexture(sheet);
        break;
    case BlendMode::Mul:
        blend = SDL_BLENDMODE_MUL;
        if (ignoreAlpha) texture = opaqueTexture(sheet);
        break;
    }
    // Multiplying weighs the source by the parameter through the colour, so that a weak
    // multiply moves the picture only part of the way (the multiply mode adds dst × (1 - a)).
    const int colourScale = blendMode_ == BlendMode::Mul ? alpha : 255;
    QueuedDraw draw;
    draw.kind = QueuedDraw::Kind::Copy;
    draw.keep = image.sheet;
    draw.captures = sheet.captures;
    draw.texture = texture;
    draw.blend = blend;
    // Brightness scales each channel, e.g. bright 128 at colourScale 255 gives a colour modulation
    // of 128.
    draw.colour = SDL_Color{static_cast<Uint8>(bright_[0] * colourScale / 255),
                            static_cast<Uint8>(bright_[1] * colourScale / 255),
                            static_cast<Uint8>(bright_[2] * colourScale / 255), static_cast<Uint8>(alpha)};
    draw.rect = src;
    draw.dst = dst;
    draw.degrees = degrees;
    draw.flip = flip;
    // An unturned plain copy over the whole picture leaves nothing of what came before.
    const bool hidesEverything = blend == SDL_BLENDMODE_NONE && degrees == 0.0 && dst.x <= 0 && dst.y <= 0 &&
                                 dst.x + dst.w >= kPictureWidth && dst.y + dst.h >= kPictureHeight;
    enqueue(std::move(draw), hidesEverything);
}

void SdlGraphics::drawImage(int x, int y, int handle, bool transparent) {
    const Image* image = find(handle);
    if (!image) return;
    // Drawn at its own size, top-left corner at x, y.
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(image->rect.width),
                  static_cast<float>(image->rect.height)};
    drawTexture(*image, toSdl(image->rect), dst, 0.0, SDL_FLIP_NONE, transparent);
}

void SdlGraphics::drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    const Image* image = find(handle);
    if (!image || x1 == x2 || y1 == y2) return;
    // A reversed rectangle draws the image mirrored.
    int flip = SDL_FLIP_NONE;
    // Example: x1 = 100 and x2 = 40 give a destination 60 wide at x 40, mirrored left to right.
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect dst{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                  static_cast<float>(y2 - y1)};
    drawTexture(*image, toSdl(image->rect), dst, 0.0, static_cast<SDL_RendererFlip>(flip), transparent);
}

void SdlGraphics::drawRotated(double cx, double cy, double scale, double angle, int handle,
                              bool transparent) {
    const Image* image = find(handle);
    // Zero or non-finite values draw nothing.
    if (!image || scale == 0.0 || !std::isfinite(scale) || !std::isfinite(angle)) return;
    if (scale < 0) {
        // A negative scale turns the picture over, which is half a turn more.
        scale = -scale;
        // Flipping both axes is the same as half a turn, so scale -2 at angle 0 draws at scale 2
        // turned 180 degrees.
        angle += std::numbers::pi;
    }
    double width = image->rect.width * scale;
    double height = image->rect.height * scale;
    // The scaled rectangle is centred on cx, cy, and SDL turns it about its centre. The angle is
    // taken in radians and handed to SDL in degrees.
    SDL_FRect dst{static_cast<float>(cx - width / 2), static_cast<float>(cy - height / 2),
                  static_cast<float>(width), static_cast<float>(height)};
    drawTexture(*image, toSdl(image->rect), dst, angle * 180.0 / std::numbers::pi, SDL_FLIP_NONE,
                transparent);
}

void SdlGraphics::drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                           bool transparent) {
    const Image* image = find(handle);
    if (!image) return;
    // Clip the source rectangle to the image, moving the destination with it.
    if (srcX < 0) {
        // Example: srcX -10, width 50, x 100 become srcX 0, width 40, x 110.
        width += srcX;
        x -= srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        height += srcY;
        y -= srcY;
        srcY = 0;
    }
    // Source coordinates are relative to the image; image->rect's offset is added below for
    // derived images.
    width = std::min(width, image->rect.width - srcX);
    height = std::min(height, image->rect.height - srcY);
    if (width <= 0 || height <= 0) return;
    SDL_Rect src{image->rect.x + srcX, image->rect.y + srcY, width, height};
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                  static_cast<float>(height)};
    drawTexture(*image, src, dst, 0.0, SDL_FLIP_NONE, transparent);
}

void SdlGraphics::fillRect(const SDL_Rect& rect, SDL_BlendMode blend, SDL_Color colour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    QueuedDraw draw;
    draw.kind = QueuedDraw::Kind::Fill;
    draw.blend = blend;
    draw.colour = colour;
    draw.rect = rect;
    // Only an opaque fill that covers the picture hides what came before.
    const bool hidesEverything = blend == SDL_BLENDMODE_NONE && rect.x <= 0 && rect.y <= 0 &&
                                 rect.x + rect.w >= kPictureWidth && rect.y + rect.h >= kPictureHeight;
    enqueue(std::move(draw), hidesEverything);
}

void SdlGraphics::drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Corners may come in either order. The box covers x1 up to but not including x2, so equal
    // corners mean nothing is drawn.
    if (x1 == x2 || y1 == y2) return;
    if (blendMode_ != BlendMode::None && blendParam_ == 0) return;

    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    int alpha = blendParam_;
    switch (blendMode_) {
    case BlendMode::None:
        alpha = 255;
        break;
    case BlendMode::Alpha:
        blend = SDL_BLENDMODE_BLEND;
        break;
    case BlendMode::Add:
        blend = SDL_BLENDMODE_ADD;
        break;
    case BlendMode::Sub:
        if (!subtractSupported_) return;
        blend = subtractBlend_;
        break;
    case BlendMode::Mul:
        blend = SDL_BLENDMODE_MUL;
        break;
    }
    // Colour is 0xRRGGBB.
    const uint32_t colourScale = blendMode_ == BlendMode::Mul ? static_cast<uint32_t>(alpha) : 255u;
    auto channel = [colourScale](uint32_t value, uint8_t bright) {
        // Example: 200 with brightness 128 gives 200 × 128 / 255 = 100. A multiply at 128 then
        // halves it to 50.
        return static_cast<Uint8>((value & 0xFFu) * bright / 255u * colourScale / 255u);
    };
    const SDL_Color drawColour{channel(colour >> 16, bright_[0]), channel(colour >> 8, bright_[1]),
                               channel(colour, bright_[2]), static_cast<Uint8>(alpha)};
    const int width = x2 - x1, height = y2 - y1;
    // A box two pixels wide or less has no inside, so it is filled.
    if (filled || width <= 2 || height <= 2) {
        fillRect(SDL_Rect{x1, y1, width, height}, blend, drawColour);
        return;
    }
    // The outline as four strips that do not overlap, so that blending touches each pixel once.
    fillRect(SDL_Rect{x1, y1, width, 1}, blend, drawColour);
    fillRect(SDL_Rect{x1, y2 - 1, width, 1}, blend, drawColour);
    fillRect(SDL_Rect{x1, y1 + 1, 1, height - 2}, blend, drawColour);
    fillRect(SDL_Rect{x2 - 1, y1 + 1, 1, height - 2}, blend, drawColour);
}

void SdlGraphics::beginMask(int maskImage) {
    // Masks do not nest: an open mask is finished first.
    if (masking_) endMask();
    const Image* mask = find(maskImage);
    if (!mask) return; // without a mask picture, drawing goes on unmasked
    if (!maskLayer_) maskLayer_ = makeTarget(renderer_, kPictureFormat, kPictureWidth, kPictureHeight);
    if (!maskComposite_) {
        maskComposite_ = makeTarget(renderer_, SDL_PIXELFORMAT_ARGB8888, kPictureWidth, kPictureHeight);
        if (maskComposite_) SDL_SetTextureBlendMode(maskComposite_, SDL_BLENDMODE_BLEND);
    }
    // If a texture or the silhouette cannot be made, masking_ stays false and the drawings that
    // follow go to the picture unmasked.
    if (!maskLayer_ || !maskComposite_ || !silhouetteTexture(*mask->sheet)) return;

    // The layer starts as the picture, so that every blend mode sees what it would see there.
    const SDL_Rect all{0, 0, kPictureWidth, kPictureHeight};
    // Drawings are sent to the layer through the queue; switching targets in endMask runs the
    // queue onto the layer before compositing.
    copyPicture(maskLayer_, all, all);
    selectTarget(maskLayer_);
    // The copied Image keeps its Sheet, and with it the silhouette, alive until endMask.
    maskImage_ = *mask;
    masking_ = true;
}

void SdlGraphics::endMask() {
    if (!masking_) return;
    masking_ = false;
    Image mask = std::move(maskImage_);
    maskImage_ = Image{};

    // composite = white with the mask's alpha where the mask lies, transparent elsewhere ...
    selectTarget(maskComposite_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    // The silhouette was made in beginMask, which only starts masking once it exists.
    SDL_Texture* silhouette = mask.sheet->silhouette;
    SDL_SetTextureBlendMode(silhouette, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(silhouette, 255, 255, 255);
    SDL_SetTextureAlphaMod(silhouette, 255);
    SDL_Rect maskSrc = toSdl(mask.rect);
    // The mask is always laid at the picture's top-left corner at its own size.
    SDL_Rect maskDst{0, 0, mask.rect.width, mask.rect.height};
    SDL_RenderCopy(renderer_, silhouette, &maskSrc, &maskDst);
    // ... times the layer's colours (the modulate mode keeps the alpha) ...
    SDL_SetTextureBlendMode(maskLayer_, SDL_BLENDMODE_MOD);
    SDL_SetTextureColorMod(maskLayer_, 255, 255, 255);
    SDL_SetTextureAlphaMod(maskLayer_, 255);
    SDL_RenderCopy(renderer_, maskLayer_, nullptr, nullptr);
    // ... blended over the picture by that alpha.
    selectTarget(picture());
    SDL_SetTextureColorMod(maskComposite_, 255, 255, 255);
    SDL_SetTextureAlphaMod(maskComposite_, 255);
    // Where the mask's alpha is 0 the picture stays as it was; where it is 255 the layer replaces
    // it.
    SDL_RenderCopy(renderer_, maskComposite_, nullptr, nullptr);
}

// --- the finished picture ---

void SdlGraphics::present() {
    runQueue();
    // The frame's held drawings are settled before the picture is shown.
    endFrame();
    if (pictureIsWindow_) {
        selectTarget(nullptr);
        SDL_RenderPresent(renderer_);
        return;
    }
    // Drawing resumes on this target after presenting.
    SDL_Texture* drawing = currentTarget_;
    selectTarget(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (outputWidth > 0 && outputHeight > 0) {
        // The picture is scaled to fit inside the output with its aspect kept. Example: an output
        // 1.5 picture widths wide and 1.67 heights tall uses 1.5, leaving black bars above and
        // below.
        double scale = std::min(static_cast<double>(outputWidth) / kPictureWidth,
                                static_cast<double>(outputHeight) / kPictureHeight);
        SDL_FRect dst{static_cast<float>((outputWidth - kPictureWidth * scale) / 2),
                      static_cast<float>((outputHeight - kPictureHeight * scale) / 2),
                      static_cast<float>(kPictureWidth * scale), static_cast<float>(kPictureHeight * scale)};
        // Plain copy; the linear scale mode set in init smooths the scaling.
        SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(backBuffer_, 255, 255, 255);
        SDL_SetTextureAlphaMod(backBuffer_, 255);
        SDL_RenderCopyF(renderer_, backBuffer_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    selectTarget(drawing);
}

void SdlGraphics::flush() {
    runQueue();
    endFrame();
    // SDL's own command batch is sent first, so the GL flush covers it.
    SDL_RenderFlush(renderer_);
    // Without a buffer swap nothing makes a GL driver run what it was given: a picture that is
    // never shown would pile up frame after frame of commands in memory.
    if (glFlush_) glFlush_();
}

bool SdlGraphics::readBackBuffer(const SDL_Rect& rect, Uint32 format, void* pixels, int pitch) {
    runQueue();
    SDL_Texture* drawing = currentTarget_;
    // Reads the picture itself, whether that is the back buffer or the window, not a mask layer or
    // screen image.
    selectTarget(picture());
    bool ok = SDL_RenderReadPixels(renderer_, &rect, format, pixels, pitch) == 0;
    selectTarget(drawing);
    return ok;
}

bool SdlGraphics::saveScreenshot(const std::string& pngPath) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_Rect all{0, 0, kPictureWidth, kPictureHeight};
    // RGB24 matches the surface, so pixels go straight into it at its pitch. A failed read or save
    // gives false, and the surface is freed either way.
    bool ok = readBackBuffer(all, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) &&
              IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool SdlGraphics::readPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) {
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return false;
    Uint8 rgb[3] = {0, 0, 0};
    // One pixel of three bytes, so the pitch is 3.
    if (!readBackBuffer(SDL_Rect{x, y, 1, 1}, SDL_PIXELFORMAT_RGB24, rgb, 3)) return false;
    red = rgb[0];
    green = rgb[1];
    blue = rgb[2];
    return true;
}
