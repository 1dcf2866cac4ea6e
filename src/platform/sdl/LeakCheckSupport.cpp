/*
 * Under AddressSanitizer, loads the EGL, GLES and GL libraries and the first software rasterizer
 * driver found, each with RTLD_NODELETE so they stay mapped after SDL lets them go. In other
 * builds the function is empty.
 */
#include "platform/sdl/LeakCheckSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang reports the sanitizer through __has_feature.
#define NUBERUKA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUBERUKA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(NUBERUKA_ADDRESS_SANITIZER)
#include <cstdlib>
#include <dlfcn.h>
#include <string>

void keepGraphicsDriversLoadedForLeakChecks() {
    for (const char* library : {"libEGL.so.1", "libGLESv2.so.2", "libGL.so.1"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    std::string folders =
        "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    // Folders listed in LIBGL_DRIVERS_PATH are searched before the built-in ones.
    if (const char* own = std::getenv("LIBGL_DRIVERS_PATH")) folders = std::string(own) + ":" + folders;
    size_t start = 0;
    // The <= also tries the part after the last colon. The loop stops at the first folder whose
    // driver loads.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string driver = folders.substr(start, end - start) + "/swrast_dri.so";
        if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
        start = end + 1;
    }
}
#else
void keepGraphicsDriversLoadedForLeakChecks() {}
#endif
