// Builds the pictures and sounds into a folder and prints the rows they produce, without the
// rest of the content tool: nuberuka-art-preview CONTENT_DIR DATA_DIR [pictures|sounds]
// (the record of what was made goes to DATA_DIR.stamps beside the data folder)
#include <chrono>
#include <cstdio>
#include <string>

#include "ArtBuild.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR DATA_DIR [pictures|sounds]\n", argv[0]);
        return 2;
    }
    std::string only = argc > 3 ? argv[3] : "";
    GeneratedRows rows;
    std::string error;
    const std::string stampDir = std::string(argv[2]) + ".stamps";
    auto start = std::chrono::steady_clock::now();
    if (only != "sounds" && !buildPictures(argv[1], argv[2], stampDir, rows, error)) {
        std::fprintf(stderr, "pictures: %s\n", error.c_str());
        return 1;
    }
    auto middle = std::chrono::steady_clock::now();
    if (only != "pictures" && !buildSounds(argv[1], argv[2], stampDir, rows, error)) {
        std::fprintf(stderr, "sounds: %s\n", error.c_str());
        return 1;
    }
    auto end = std::chrono::steady_clock::now();
    for (const auto& [table, lines] : rows.byTable) {
        for (const std::string& line : lines) std::printf("%s\t%s\n", table.c_str(), line.c_str());
    }
    std::fprintf(stderr, "pictures %.2f s, sounds %.2f s\n",
                 std::chrono::duration<double>(middle - start).count(),
                 std::chrono::duration<double>(end - middle).count());
    return 0;
}
