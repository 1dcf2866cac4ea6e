#include "platform/sdl/LeakCheckSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The back end is tested without a screen or a sound card, whatever the caller's environment.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    keepGraphicsDriversLoadedForLeakChecks();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
