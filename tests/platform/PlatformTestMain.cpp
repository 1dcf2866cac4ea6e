#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define NUBERUKA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUBERUKA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(NUBERUKA_ADDRESS_SANITIZER)
#include <dlfcn.h>

// Mesa's drivers keep allocations in their globals and are unloaded when a platform shuts
// SDL down; the leak checker then reports that memory without any names to suppress it by.
// Kept loaded, it stays reachable.
static void keepGraphicsDriversLoaded() {
    for (const char* library : {"libEGL.so.1", "libGLESv2.so.2", "libGL.so.1"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    std::string folders =
        "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    if (const char* own = std::getenv("LIBGL_DRIVERS_PATH")) folders = std::string(own) + ":" + folders;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string driver = folders.substr(start, end - start) + "/swrast_dri.so";
        if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
        start = end + 1;
    }
}
#else
static void keepGraphicsDriversLoaded() {}
#endif

// The back end is tested without a screen or a sound card, whatever the caller's environment.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    keepGraphicsDriversLoaded();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
