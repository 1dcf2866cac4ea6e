/*
 * Starts the game from the command line. It parses the options, finds the data tree, checks any
 * input script, then resolves and prepares the save folder. When no save folder was named, it
 * copies old saves from under the data root once. Last it builds the Application over both file
 * stores and runs it on an SDL platform. Usage and setup errors exit with 2, help exits with 0, a
 * failed platform exits with -1, and otherwise the exit code is run's result.
 */
#include "app/Application.h"
#include "app/DataPaths.h"
#include "app/GameOptions.h"
#include "app/GameSystems.h"
#include "platform/DebugOutput.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"
#include "platform/sdl/SdlPlatform.h"
#include "save/OldSaveCopier.h"
#include "save/SaveStore.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// The game's long-lived objects, in static storage for the whole run.
GameSystems g_systems;

} // namespace

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        // After a parse failure the usage text follows the error, so the user sees the valid
        // options.
        std::fprintf(stderr, "nuberuka: %s\n%s", error.c_str(), GameOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(GameOptions::usage(), stdout);
        return 0;
    }
    DebugOutput::enable(options.logStartup);

    // An empty result means no data root was found, and error then says why.
    std::string dataRoot = DataPaths::findDataRoot(options.dataDir, argv[0], error);
    if (dataRoot.empty()) {
        std::fprintf(stderr, "nuberuka: %s\n", error.c_str());
        return 2;
    }
    if (!options.inputScript.empty()) {
        // The script object lives only inside this block, so this step only rejects an unreadable
        // script before anything else is set up.
        InputScript script;
        if (!script.load(options.inputScript, error)) {
            std::fprintf(stderr, "nuberuka: %s\n", error.c_str());
            return 2;
        }
    }

    // A folder named with --save-dir takes precedence; otherwise the folder comes from the process
    // environment.
    std::string saveDir = DataPaths::saveFolder(options.saveDir, DataPaths::Environment::ofProcess());
    if (saveDir.empty()) {
        std::fprintf(stderr,
                     "nuberuka: no home folder to keep the saves in (neither XDG_DATA_HOME nor HOME is "
                     "set); name a save folder with --save-dir DIR\n");
        return 2;
    }
    if (!DataPaths::prepareSaveFolder(saveDir, error)) {
        std::fprintf(stderr, "nuberuka: %s\n", error.c_str());
        return 2;
    }

    FileStore data(dataRoot);
    FileStore saveFolder(saveDir);
    // Old saves are copied only into the default save folder, never into one the user named.
    if (options.saveDir.empty()) {
        FileStore oldSaveFolder(DataPaths::oldSaveFolder(dataRoot));
        OldSaveCopier::copyOnce(oldSaveFolder, saveFolder, std::cout, std::cerr);
        // The copier reports on std::cout, so it is flushed before the platform and the game take
        // over.
        std::cout.flush();
    }
    SaveStore saves(g_systems.save, saveFolder);
    Application app(g_systems, data, saves, options);
    // Saves are loaded before the platform is configured, ahead of the full-screen query below.
    app.loadSaves();

    SdlPlatformConfig config;
    config.headless = options.headless;
    // Pixels only for someone to look at: a window or a screenshot.
    config.drawPixels = !options.headless || !options.screenshots.empty();
    config.fullScreen = app.fullScreenRequested();
    // The title literal goes through the code page 932 to UTF-8 conversion before the platform
    // gets it.
    config.titleUtf8 = TextCodec::cp932ToUtf8("ヌベルカ(ver1.0.3)");
    std::unique_ptr<Platform> platform = createSdlPlatform(config, data);
    // A null platform means creation failed, and the game exits with -1 without running.
    if (!platform) return -1;
    return app.run(*platform);
}
