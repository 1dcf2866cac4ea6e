/*
 * Keeps the headless platform that the platform tests share, together with the scratch media
 * folder and the file store reading it, all in one function-local static. get() opens the platform
 * on first use, and release() drops it so that a later get() reopens it.
 */
#include "SharedPlatform.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct State {
    TestMedia media;
    // Declared after media, so that media.root() is already set when the store is built.
    FileStore files{media.root()};
    std::unique_ptr<SdlPlatform> platform;
};

State& state() {
    static State s;
    return s;
}

} // namespace

SdlPlatform& SharedPlatform::get() {
    State& s = state();
    if (!s.platform) {
        SdlPlatformConfig config;
        config.headless = true;
        config.titleUtf8 = "platform tests";
        s.platform = createSdlPlatform(config, s.files);
        if (!s.platform) {
            std::fprintf(stderr, "cannot open the headless platform\n");
            std::abort();
        }
    }
    return *s.platform;
}

TestMedia& SharedPlatform::media() {
    state().files.forgetListings();
    return state().media;
}

const FileStore& SharedPlatform::files() {
    return state().files;
}

void SharedPlatform::release() {
    state().platform.reset();
}
