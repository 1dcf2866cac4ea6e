/*
 * Turns the command line into the fields of GameOptions and holds the usage text that lists them.
 * parse walks argv once from index 1 and matches each argument exactly. Options that take a value
 * consume the next argument through the value lambda, and numbers go through toInt with a range
 * for each option. An unknown option or a missing or bad value stops the walk with false and a
 * message in error; fields set by earlier arguments stay as they were. After the walk,
 * combinations that cannot work together are refused.
 */
#include "app/GameOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

// Accepts only whole decimal text inside [low, high]. Null or empty text fails, and the end
// pointer must reach the terminator, so "12x" and "12 " fail.
bool toInt(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    // out is written only on success, so a failed call leaves the caller's value untouched.
    out = v;
    return true;
}

} // namespace

const char* GameOptions::usage() {
    return "usage: nuberuka [options]\n"
           "  --data DIR               data folder (default: 'data' next to the program, else the installed\n"
           "                           data, else the working folder)\n"
           "  --save-dir DIR           folder of the save files (default: $XDG_DATA_HOME/nuberuka/save)\n"
           "  --headless               no window, no sound device, no frame pacing\n"
           "  --seed N                 seed of the random generator\n"
           "  --frames N               stop after N frames of the main loop\n"
           "  --input FILE             scripted input (see README)\n"
           "  --record FILE            write this run's input as a script\n"
           "  --screenshot N:FILE.png  save frame N as a picture (repeatable; logo frames are -130..-1)\n"
           "  --log-startup            write the start-up timing lines to standard error\n"
           "  --print-digest           print a digest of the game state and the system save at exit\n"
           "  --monkey                 random input (seeded by --seed) with the soak checks\n"
           "  --soak                   the soak checks: a frame working over 1 s, a hang, a save that does "
           "not load or a\n"
           "                           lost system save fails the run; quitting starts over at the title\n"
           "  --autoplay               the built-in player plays, one line per business day\n"
           "  --autoplay-policy NAME   how it plays: good (default) or careless\n"
           "  --autoplay-route R       its road after stage 3: 4 (default), 5, 6, or 9 (through stage 6 to "
           "9-12)\n"
           "  --autoplay-until WHERE   where it stops: ending (default) or 'stage N' (when stage N begins)\n"
           "  --autoplay-load SLOT     start by loading save slot SLOT (0-19) from the title\n";
}

bool GameOptions::parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Advances i past the value so that the loop never reads it as an option. A value that
        // looks like an option is still taken: "--data --headless" names a folder called
        // "--headless".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = std::string("option ") + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long long n = 0;
        if (!std::strcmp(arg, "--headless")) {
            headless = true;
        } else if (!std::strcmp(arg, "--log-startup")) {
            logStartup = true;
        } else if (!std::strcmp(arg, "--print-digest")) {
            printDigest = true;
        } else if (!std::strcmp(arg, "--monkey")) {
            // --monkey turns the soak checks on too, while --soak alone leaves monkey off.
            monkey = true;
            soak = true;
        } else if (!std::strcmp(arg, "--soak")) {
            soak = true;
        } else if (!std::strcmp(arg, "--autoplay")) {
            autoplay = true;
        } else if (!std::strcmp(arg, "--autoplay-policy")) {
            if (!value(v)) return false;
            if (std::strcmp(v, "good") != 0 && std::strcmp(v, "careless") != 0)
                return error = std::string("--autoplay-policy takes good or careless, got '") + v + "'",
                       false;
            autoplayPolicy = v;
        } else if (!std::strcmp(arg, "--autoplay-route")) {
            if (!value(v)) return false;
            // The range 4–9 minus 7 and 8 leaves exactly 4, 5, 6 and 9, the roads
            // EventChoicePlan::validRoute accepts.
            if (!toInt(v, 4, 9, n) || n == 7 || n == 8)
                return error = std::string("--autoplay-route takes 4, 5, 6 or 9, got '") + v + "'", false;
            autoplayRoute = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--autoplay-until")) {
            if (!value(v)) return false;
            // "stage N" comes as one word with a space or as two words.
            std::string where = v;
            // Both `--autoplay-until stage 5` and `--autoplay-until "stage 5"` give "stage 5". A
            // lone "stage" as the last argument stays "stage" and is refused.
            if (where == "stage" && i + 1 < argc) where += std::string(" ") + argv[++i];
            if (where == "ending") {
                // 0 means no stop stage: play goes on to an ending.
                autoplayUntilStage = 0;
            } else if (where.rfind("stage ", 0) == 0 && toInt(where.c_str() + 6, 2, 12, n)) {
                autoplayUntilStage = static_cast<int>(n);
            } else {
                return error = "--autoplay-until takes ending or 'stage N' with N from 2 to 12, got '" +
                               where + "'",
                       false;
            }
        } else if (!std::strcmp(arg, "--autoplay-load")) {
            if (!value(v)) return false;
            if (!toInt(v, 0, 19, n))
                return error = std::string("--autoplay-load takes a slot from 0 to 19, got '") + v + "'",
                       false;
            autoplayLoadSlot = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            // --help only sets a flag; parsing goes on, so a later bad option still fails the
            // call.
            help = true;
        } else if (!std::strcmp(arg, "--seed")) {
            if (!value(v)) return false;
            // Negative seeds are refused, so the cast to uint64_t keeps the value. seedGiven tells
            // an explicit seed of 0 apart from the default.
            if (!toInt(v, 0, INT64_MAX, n))
                return error = std::string("--seed takes a whole number, got '") + v + "'", false;
            seed = static_cast<uint64_t>(n);
            seedGiven = true;
        } else if (!std::strcmp(arg, "--frames")) {
            if (!value(v)) return false;
            // The bound of 2,000,000,000 keeps the count inside int for the cast below.
            if (!toInt(v, 0, 2000000000, n))
                return error = std::string("--frames takes a count, got '") + v + "'", false;
            frames = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--input")) {
            if (!value(v)) return false;
            inputScript = v;
        } else if (!std::strcmp(arg, "--record")) {
            if (!value(v)) return false;
            recordPath = v;
        } else if (!std::strcmp(arg, "--data")) {
            if (!value(v)) return false;
            dataDir = v;
        } else if (!std::strcmp(arg, "--save-dir")) {
            if (!value(v)) return false;
            saveDir = v;
        } else if (!std::strcmp(arg, "--screenshot")) {
            if (!value(v)) return false;
            // Splits at the first colon. "120:shot.png" gives frame 120 and file "shot.png";
            // "shot.png" and "5:" fail. Negative frames down to -130 reach the logo frames, and
            // each use appends another entry.
            const char* colon = std::strchr(v, ':');
            std::string frameText = colon ? std::string(v, colon) : std::string();
            if (!colon || !colon[1] || !toInt(frameText.c_str(), -130, 2000000000, n))
                return error = std::string("--screenshot takes N:FILE.png, got '") + v + "'", false;
            screenshots.push_back({static_cast<int>(n), colon + 1});
        } else {
            error = std::string("unknown option '") + arg + "'";
            return false;
        }
    }
    // Checked after the whole walk, so the order of the options does not matter. Monkey and
    // autoplay each make their own input, so neither can share the run with the other or with a
    // script.
    if (monkey && autoplay) return error = "--monkey and --autoplay cannot be used together", false;
    if ((monkey || autoplay) && !inputScript.empty())
        return error = "--input cannot be used with --monkey or --autoplay", false;
    return true;
}
