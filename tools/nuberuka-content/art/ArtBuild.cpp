/*
 * Thin entry points that each build one builder and run it, passing the caller's GeneratedRows by
 * reference, so what one run leaves there is still there for the next.
 */
#include "ArtBuild.h"

#include "PictureBuilder.h"
#include "SoundBuilder.h"

bool buildPictures(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                   const std::filesystem::path& stampDir, GeneratedRows& rows, std::string& error) {
    // The builder lives only for this call; the result and any message come from run.
    PictureBuilder builder(contentDir, dataDir, stampDir, rows);
    return builder.run(error);
}

bool buildSounds(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                 const std::filesystem::path& stampDir, GeneratedRows& rows, std::string& error) {
    SoundBuilder builder(contentDir, dataDir, stampDir, rows);
    return builder.run(error);
}
