#pragma once
#include "gfx/Graphics13Guide.h"

// The single image and text drawing service of the game: the whole chain of image families
// with the shared draw state. Every scene draws through it.
class ManagerGraphics : public Graphics13Guide {
  public:
    // Binds the platform and brings every family to its initial state (the start-up step "Graphics").
    void init(Platform* platform, GadgetTableSet* tables);

    // Blending off; what the scene pass restores after each scene's draw.
    void resetBlend() { setBlend(BlendMode::None, 255); }
    // The fade of the scene being drawn: frames elapsed and the fade's length.
    void setFade(double elapsed, double total) {
        fadeElapsed_ = elapsed;
        fadeTotal_ = total;
    }
    double fadeElapsed() const { return fadeElapsed_; }
    double fadeTotal() const { return fadeTotal_; }

  private:
    double fadeElapsed_ = 0;
    double fadeTotal_ = 0;
};
