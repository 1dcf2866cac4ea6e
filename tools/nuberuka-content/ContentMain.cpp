// nuberuka-content: builds the game's data tree from content/.
#include "ContentBuilder.h"
#include "DesktopIcons.h"
#include "FontRasterizer.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns 2 so a usage problem is told apart from a failed build or icon write, which return 1.
int usage() {
    std::fprintf(stderr, "usage:\n"
                         "  nuberuka-content build --content DIR --sources DIR --data DIR --cache DIR\n"
                         "                         [--font FILE] [--licence FILE] [--stamp FILE] [--no-art]\n"
                         "  nuberuka-content fix-headers --content DIR\n"
                         "  nuberuka-content icons --out DIR --name NAME\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    if (command == "icons") {
        // icons takes exactly its two options in fixed positions.
        if (argc != 6 || std::strcmp(argv[2], "--out") != 0 || std::strcmp(argv[4], "--name") != 0)
            return usage();
        std::string error;
        if (!DesktopIcons::write(argv[3], argv[5], error)) {
            std::fprintf(stderr, "nuberuka-content: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    ContentBuildOptions options;
    // The default font is set before parsing so --font can override it.
    options.fontFile = FontRasterizer::defaultFontFile();
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as this option's value and moves i past it; a missing value ends
        // in usage.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--no-art") {
            options.withArt = false;
            continue;
        }
        // Every option but --no-art needs a value; an unknown option prints usage.
        if (!(v = value())) return usage();
        if (arg == "--content")
            options.contentDir = v;
        else if (arg == "--sources")
            options.sourceDir = v;
        else if (arg == "--data")
            options.dataDir = v;
        else if (arg == "--cache")
            options.cacheDir = v;
        else if (arg == "--font")
            options.fontFile = v;
        else if (arg == "--licence")
            options.licenceFile = v;
        else if (arg == "--stamp")
            options.stampFile = v;
        else
            return usage();
    }
    // fix-headers needs only the content folder; other parsed options are accepted and unused.
    if (command == "fix-headers") {
        if (options.contentDir.empty()) return usage();
        std::string report;
        bool ok = ContentBuilder::fixHeaders(options.contentDir, report);
        std::fputs(report.c_str(), stdout);
        return ok ? 0 : 1;
    }
    // Any other command, or a build missing one of its four folders, prints usage.
    if (command != "build" || options.contentDir.empty() || options.sourceDir.empty() ||
        options.dataDir.empty() || options.cacheDir.empty())
        return usage();
    ContentBuilder builder(options);
    if (!builder.build()) {
        // Every gathered problem is printed before the count.
        for (const std::string& error : builder.errors()) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "nuberuka-content: %zu problem(s); the data tree is incomplete\n",
                     builder.errors().size());
        return 1;
    }
    std::printf("%s\n", builder.summary().c_str());
    return 0;
}
