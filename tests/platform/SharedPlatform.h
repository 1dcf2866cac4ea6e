#pragma once
#include "TestMedia.h"
#include "platform/FileStore.h"
#include "platform/sdl/SdlPlatform.h"

#include <memory>

// One headless platform for the tests that only draw or play: opening SDL for every test
// would spend most of the run on start-ups. Its data folder holds the media the tests use.
class SharedPlatform {
  public:
    static SdlPlatform& get();
    // The file store caches folder listings; media() makes it forget them, so that files
    // written through it are found by case-insensitive paths.
    static TestMedia& media();
    static const FileStore& files();
    // Closes it, for a test that needs its own platform; the next get() opens a new one.
    static void release();
};
