/*
 * Turns a text recipe for a piece of music into timed notes, then renders them to interleaved
 * stereo samples. parse reads one 'track' header, an optional 'chords' chart and 'part' lines;
 * note lines starting with '|' are added to whichever chords or part line came before them. It
 * lays the chart out in beats. It then builds each part from MML text, from a copy of an earlier
 * part, or from a named drum or accompaniment pattern repeated in every bar. render plays each
 * note through its instrument into dry and reverb-send buffers, keeps the intro's notes apart so
 * they fade out at the loop start, passes the send through a Reverb and normalises the peak.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "MixBuffer.h"
#include "Reverb.h"

namespace {
// Tolerance for comparing beat positions, which are sums of fractions such as 1/3.
constexpr double kEpsilon = 1e-6;

// Rebuilds a line's text with single spaces between kind and args, so any original spacing is
// lost.
std::string joinWords(const RecipeLine& line) {
    std::string out = line.kind;
    for (const std::string& a : line.args) out += " " + a;
    return out;
}

// Reads a run of decimal digits starting at i and moves i past it. If no digit is there, it
// returns false and leaves i unchanged.
bool readNumber(const std::string& text, size_t& i, int& value) {
    size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return false;
    value = std::stoi(text.substr(start, i - start));
    return true;
}

// Length in beats of a note value (4 = a quarter note = one beat) with its dots.
bool readLength(const std::string& text, size_t& i, double& length) {
    int value = 0;
    if (!readNumber(text, i, value)) return false;
    // Only these note values are accepted. 3, 6, 12 and 24 are triplet values; 12 gives 4 / 12 =
    // 1/3 beat.
    if (value != 1 && value != 2 && value != 4 && value != 8 && value != 16 && value != 32 && value != 3 &&
        value != 6 && value != 12 && value != 24) {
        return false;
    }
    length = 4.0 / value;
    double add = length / 2;
    // Each dot adds half of the previous addition. "8." gives 0.5 + 0.25 = 0.75 beats, and "4.."
    // gives 1 + 0.5 + 0.25 = 1.75.
    while (i < text.size() && text[i] == '.') {
        length += add;
        add /= 2;
        ++i;
    }
    return true;
}

// One accompaniment event. offset and length are in beats from the bar's start, and accent becomes
// the note velocity.
struct Step {
    double offset, length;
    int degree; // chord tone; -1 for the whole chord
    float accent;
};

// Accompaniment rhythms over one bar of four beats (three for waltz).
bool patternSteps(const std::string& name, std::vector<Step>& steps) {
    // Most patterns are written for four beats. parse drops any step whose offset reaches the
    // meter, so in 3/4 "root4" loses its last beat. Degrees count upward through the chord's
    // tones, as chordTone works out.
    steps.clear();
    if (name == "chord") {
        steps.push_back({0, 4, -1, 0.9f});
    } else if (name == "block") {
        steps = {{0, 1.9, -1, 0.9f}, {2, 1.9, -1, 0.8f}};
    } else if (name == "offbeat") {
        for (double b : {0.5, 1.5, 2.5, 3.5}) steps.push_back({b, 0.35, -1, 0.75f});
    } else if (name == "root4") {
        for (int b = 0; b < 4; ++b) steps.push_back({static_cast<double>(b), 0.9, 0, b == 0 ? 1.0f : 0.85f});
    } else if (name == "root8") {
        // On a triad, degree 3 wraps to the root an octave up, so this alternates the root and its
        // octave.
        for (int k = 0; k < 8; ++k) steps.push_back({k * 0.5, 0.45, k % 2 ? 3 : 0, k % 2 ? 0.7f : 0.95f});
    } else if (name == "bounce") {
        steps = {{0, 1.0, 0, 1.0f},
                 {1.5, 0.45, 2, 0.75f},
                 {2, 1.0, 0, 0.9f},
                 {3, 0.45, 2, 0.75f},
                 {3.5, 0.45, 1, 0.7f}};
    } else if (name == "walk") {
        const int degrees[4] = {0, 1, 2, 1};
        for (int b = 0; b < 4; ++b)
            steps.push_back({static_cast<double>(b), 0.9, degrees[b], b == 0 ? 1.0f : 0.85f});
    } else if (name == "waltz") {
        steps = {{0, 0.9, 0, 1.0f}, {1, 0.5, -1, 0.7f}, {2, 0.5, -1, 0.7f}};
    } else if (name == "arp8") {
        const int degrees[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int k = 0; k < 8; ++k) steps.push_back({k * 0.5, 0.45, degrees[k], k % 2 ? 0.7f : 0.85f});
    } else if (name == "arp16") {
        // On a triad, degree 5 is the fifth an octave up.
        const int degrees[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3};
        for (int k = 0; k < 16; ++k) steps.push_back({k * 0.25, 0.22, degrees[k], k % 4 == 0 ? 0.9f : 0.65f});
    } else if (name == "arp3") {
        const int degrees[6] = {0, 1, 2, 3, 2, 1};
        for (int k = 0; k < 6; ++k) steps.push_back({k * 0.5, 0.45, degrees[k], k == 0 ? 0.9f : 0.7f});
    } else {
        return false;
    }
    return true;
}

// One drum hit in a bar. drum must be a name that render loads as a preset.
struct Hit {
    double offset;
    const char* drum;
    float velocity;
};

// Hits are not stored in time order. Their order only decides the note index that humanise is
// given.
bool drumHits(const std::string& name, std::vector<Hit>& hits) {
    hits.clear();
    if (name == "pop") {
        hits = {{0, "kick", 1.0f},
                {2, "kick", 0.9f},
                {2.5, "kick", 0.6f},
                {1, "snare", 0.9f},
                {3, "snare", 0.95f}};
        for (int k = 0; k < 8; ++k) hits.push_back({k * 0.5, "hat", k % 2 ? 0.5f : 0.8f});
    } else if (name == "soft") {
        hits = {{0, "kick", 0.9f}, {2.5, "kick", 0.6f}, {1, "clap", 0.5f}, {3, "clap", 0.55f}};
        for (int k = 0; k < 8; ++k) hits.push_back({k * 0.5, "shaker", k % 2 ? 0.9f : 0.6f});
    } else if (name == "busy") {
        hits = {{0, "kick", 1.0f},  {1.5, "kick", 0.7f}, {2, "kick", 0.9f},
                {1, "snare", 0.9f}, {3, "snare", 0.95f}, {3.75, "snare", 0.4f}};
        for (int k = 0; k < 16; ++k)
            hits.push_back({k * 0.25, "hat", k % 4 == 0 ? 0.8f : k % 2 ? 0.35f : 0.55f});
    } else if (name == "march") {
        hits = {{0, "kick", 1.0f}, {2, "kick", 0.9f}};
        for (int k = 0; k < 8; ++k) hits.push_back({k * 0.5, "snare", k % 2 ? 0.35f : 0.6f});
        // Two soft snares are added after the eighths, one in the middle of each of the last two
        // eighth-note gaps.
        hits.push_back({3.25, "snare", 0.35f});
        hits.push_back({3.75, "snare", 0.45f});
    } else if (name == "waltz") {
        hits = {
            {0, "kick", 0.9f}, {1, "hat", 0.6f}, {2, "hat", 0.6f}, {1, "shaker", 0.5f}, {2, "shaker", 0.5f}};
    } else if (name == "tick") {
        for (int k = 0; k < 4; ++k) hits.push_back({static_cast<double>(k), "shaker", k == 0 ? 0.9f : 0.6f});
    } else {
        return false;
    }
    return true;
}

// %g drops trailing zeros: 8 prints as "8" and 6.5 as "6.5".
std::string beatsText(double beats) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", beats);
    return text;
}

// Linear search for the first chord whose span holds beat. A beat a hair before a chord's start
// counts as inside it, and one a hair before its end counts as outside. It returns nullptr outside
// the chart.
const Score::Chord* chordAt(const std::vector<Score::Chord>& chords, double beat) {
    for (const Score::Chord& c : chords) {
        if (beat + kEpsilon >= c.beat && beat < c.beat + c.length - kEpsilon) return &c;
    }
    return nullptr;
}

// Works out a MIDI number with octave 4 starting at 60. Degrees beyond the chord's size wrap and
// add 12 for each wrap. For example, Am (root 9, {0, 3, 7}) in octave 3, degree 4: 48 + 9 +
// intervals[1] = 3, plus 12, gives 72. degree must not be negative.
int chordTone(const Score::Chord& chord, int octave, int degree) {
    int n = static_cast<int>(chord.intervals.size());
    int base = 12 * (octave + 1) + chord.root;
    return base + chord.intervals[static_cast<size_t>(degree % n)] + 12 * (degree / n);
}

// A small, repeatable unevenness of loudness, so that patterns do not sound stamped.
float humanise(size_t index, size_t salt) {
    // The same note index and part index always give the same factor, which lies between 0.96 and
    // about 1.04.
    uint64_t h = (index + 1) * 0x9E3779B97F4A7C15ull ^ (salt + 7) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return 1.0f + (static_cast<float>(h % 1000) / 1000.0f - 0.5f) * 0.08f;
}
} // namespace

// A symbol is one capital letter, an optional single '#' or 'b', then a quality suffix, and the
// match is case-sensitive. "Cb" works out to (-1 + 12) % 12 = 11.
bool Score::parseChord(const std::string& symbol, Chord& chord) {
    if (symbol.empty()) return false;
    static const std::map<char, int> kRoots = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    auto root = kRoots.find(symbol[0]);
    if (root == kRoots.end()) return false;
    size_t i = 1;
    int pc = root->second;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        pc += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},     {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},      {"add9", {0, 4, 7, 14}},
        {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}};
    // The whole rest of the symbol must match a table entry. An empty suffix gives a major triad,
    // and "Cmaj" fails. The 14 in the ninth chords is a ninth above the root.
    auto quality = kQualities.find(symbol.substr(i));
    if (quality == kQualities.end()) return false;
    chord.root = (pc + 12) % 12;
    chord.intervals = quality->second;
    return true;
}

bool Score::parseMml(const std::string& text, int meter, int& octave, double& defaultLength, double& beat,
                     std::vector<Note>& notes, std::string& error) {
    // Semitones within the octave, indexed by letter - 'a'. Letters are lowercased first, so 'C'
    // and 'c' are the same note.
    static const int kPitch[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    // Velocity and tie start fresh on each call, while octave, default length and beat carry in
    // and out through the caller's variables.
    float velocity = 1.0f;
    bool tie = false;
    for (size_t i = 0; i < text.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '|') {
            // A bar line must fall on a multiple of the meter. The epsilon lets positions just
            // under a bar line pass too: with meter 4, beat 7.999999 gives inBar close to 4.
            double inBar = std::fmod(beat, meter);
            if (inBar > kEpsilon && meter - inBar > kEpsilon) {
                error = "bar line at beat " + beatsText(beat) +
                        " is not on a bar (the bar before it is too short or long)";
                return false;
            }
            ++i;
            continue;
        }
        if (c == '<' || c == '>') {
            octave += c == '>' ? 1 : -1;
            ++i;
            continue;
        }
        if (c == '&') {
            // Marks the next note to be joined to the note before it.
            tie = true;
            ++i;
            continue;
        }
        if (c == 'o' || c == 'l' || c == 'v') {
            ++i;
            if (c == 'l') {
                if (!readLength(text, i, defaultLength)) {
                    error = "'l' needs a length such as l8";
                    return false;
                }
                continue;
            }
            int value = 0;
            if (!readNumber(text, i, value)) {
                error = std::string("'") + c + "' needs a number";
                return false;
            }
            if (c == 'o') octave = value;
            // The value is clamped to 1 to 10, so v5 gives 0.5 and v0 gives 0.1.
            if (c == 'v') velocity = std::clamp(value, 1, 10) / 10.0f;
            continue;
        }
        if (c == 'r' || (c >= 'a' && c <= 'g')) {
            ++i;
            int semitone = c == 'r' ? 0 : kPitch[c - 'a'];
            // Any run of sharps and flats is summed, so "c+-" nets zero. "b+" reaches 12, which is
            // the next octave's C.
            while (i < text.size() && (text[i] == '+' || text[i] == '#' || text[i] == '-')) {
                semitone += text[i] == '-' ? -1 : 1;
                ++i;
            }
            double length = defaultLength;
            // After an explicit length, readLength also takes any dots. Otherwise, dots lengthen
            // the default length.
            if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                if (!readLength(text, i, length)) {
                    error = "bad note length near position " + std::to_string(i);
                    return false;
                }
            } else {
                double add = length / 2;
                while (i < text.size() && text[i] == '.') {
                    length += add;
                    add /= 2;
                    ++i;
                }
            }
            // A rest moves the beat on but adds no note. It also clears a pending tie.
            if (c != 'r') {
                int midi = 12 * (octave + 1) + semitone;
                // A tie merges only when the pitch is the same and the previous note ends exactly
                // where this one starts. Otherwise a new note is started.
                if (tie && !notes.empty() && notes.back().midi == midi &&
                    std::fabs(notes.back().beat + notes.back().length - beat) < kEpsilon) {
                    notes.back().length += length;
                } else {
                    notes.push_back({beat, length, midi, velocity, ""});
                }
            }
            tie = false;
            beat += length;
            continue;
        }
        // The message shows the character as written, not in lowercase.
        error = std::string("unexpected '") + text[i] + "' in the notes";
        return false;
    }
    return true;
}

bool Score::parse(const std::vector<RecipeLine>& lines, Score& out, std::string& error) {
    out = Score();
    bool haveHeader = false;
    enum class Target { None, Chords, Part } target = Target::None;
    std::string chordText;
    int chordLine = 0;
    std::string chordFile;
    struct PartText {
        const RecipeLine* line;
        std::string notes;
        std::string pattern;
        int octave = 4;
    };
    std::vector<PartText> texts;
    for (const RecipeLine& line : lines) {
        // Note lines are recognised by a kind starting with '|'. joinWords keeps that '|' in the
        // text, where it later works as a bar line.
        if (line.kind.rfind("|", 0) == 0) {
            if (target == Target::Chords) {
                chordText += " " + joinWords(line);
            } else if (target == Target::Part) {
                texts.back().notes += " " + joinWords(line);
            } else {
                error = line.where() + ": notes before any 'chords' or 'part' line";
                return false;
            }
            continue;
        }
        if (line.kind == "track") {
            haveHeader = true;
            float tempo = 120, reverb = 0.2f;
            if (!RecipeFile::number(line, "tempo", tempo, error) ||
                !RecipeFile::integer(line, "meter", out.meter, error) ||
                !RecipeFile::integer(line, "intro", out.introBars, error) ||
                !RecipeFile::integer(line, "volume", out.volume, error) ||
                !RecipeFile::number(line, "reverb", reverb, error)) {
                return false;
            }
            // The ranges are checked only after every field has been read, so one message covers
            // all of them.
            if (tempo < 30 || tempo > 300 || out.meter < 2 || out.meter > 6 || out.introBars < 0 ||
                out.volume < 1 || out.volume > 100) {
                error = line.where() + ": tempo 30 … 300, meter 2 … 6, intro ≥ 0 and volume 1 … 100";
                return false;
            }
            out.tempo = tempo;
            out.reverb = reverb;
            out.looping = line.text("loop", "yes") == "yes";
            // After the header, a '|' line has nothing to join and is rejected.
            target = Target::None;
        } else if (line.kind == "chords") {
            // substr(6) drops the word "chords". A second 'chords' line replaces the chart instead
            // of adding to it.
            chordText = joinWords(line).substr(6);
            chordLine = line.number;
            chordFile = line.file;
            target = Target::Chords;
        } else if (line.kind == "part") {
            // line points into lines, which stays alive for the rest of this call. Octave defaults
            // to 4.
            PartText part{&line, "", line.text("pattern"), 4};
            if (!RecipeFile::integer(line, "octave", part.octave, error)) return false;
            texts.push_back(part);
            target = Target::Part;
        } else {
            error =
                line.where() + ": expected 'track', 'chords', 'part' or a line of notes starting with '|'";
            return false;
        }
    }
    if (!haveHeader) {
        error = (lines.empty() ? std::string("score") : lines.front().file) + ": the 'track' line is missing";
        return false;
    }
    // The chord chart: bars between '|', chords in a bar share it evenly, '.' holds the last one.
    double beat = 0;
    {
        std::vector<std::vector<std::string>> barsOfChords;
        std::vector<std::string> bar;
        std::string word;
        auto flushWord = [&] {
            if (!word.empty()) bar.push_back(word);
            word.clear();
        };
        // The extra '|' makes sure the last bar is flushed. Empty bars, as in "||", are skipped.
        for (char c : chordText + "|") {
            if (c == '|') {
                flushWord();
                if (!bar.empty()) barsOfChords.push_back(bar);
                bar.clear();
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                flushWord();
            } else {
                word += c;
            }
        }
        for (const auto& b : barsOfChords) {
            // The chords in a bar share it equally. For "| C G . . |" in 4, the slot is 1 beat, so
            // C gets 1 beat and G with its two dots gets 3.
            double slot = static_cast<double>(out.meter) / b.size();
            for (const std::string& symbol : b) {
                if (symbol == ".") {
                    if (out.chords.empty()) {
                        error = chordFile + ":" + std::to_string(chordLine) + ": '.' before the first chord";
                        return false;
                    }
                    // '.' lengthens the previous chord, even when that chord sits in an earlier
                    // bar.
                    out.chords.back().length += slot;
                } else {
                    Chord chord;
                    if (!parseChord(symbol, chord)) {
                        error =
                            chordFile + ":" + std::to_string(chordLine) + ": '" + symbol + "' is not a chord";
                        return false;
                    }
                    chord.beat = beat;
                    chord.length = slot;
                    out.chords.push_back(chord);
                }
                beat += slot;
            }
        }
        // With no chart, beat stays 0, and bars is then taken from the first part written in
        // notes.
        out.bars = static_cast<int>(std::lround(beat / out.meter));
    }
    for (PartText& text : texts) {
        const RecipeLine& line = *text.line;
        Part part;
        part.name = line.args.empty() ? "part" : line.args[0];
        std::string instrumentName = line.text("instrument", "piano");
        if (!Instrument::preset(instrumentName, part.instrument)) {
            error = line.where() + ": no instrument called '" + instrumentName + "'";
            return false;
        }
        // A part's reverb send defaults to the track's reverb value.
        part.send = out.reverb;
        if (!RecipeFile::number(line, "gain", part.gain, error) ||
            !RecipeFile::number(line, "pan", part.pan, error) ||
            !RecipeFile::number(line, "reverb", part.send, error)) {
            return false;
        }
        static const char* const kPartKeys[] = {"instrument", "gain",    "pan",  "reverb",
                                                "octave",     "pattern", "copy", "transpose"};
        // Any key not in the list is passed to the instrument, and a key the instrument does not
        // accept is an error.
        for (const auto& [key, value] : line.keys) {
            if (std::find(std::begin(kPartKeys), std::end(kPartKeys), key) != std::end(kPartKeys)) continue;
            std::string settingError;
            if (!part.instrument.set(key, value, settingError)) {
                error = line.where() + ": " + settingError;
                return false;
            }
        }
        std::string copyOf = line.text("copy");
        if (!copyOf.empty()) {
            // The notes of an earlier part, moved by `transpose` semitones (doubling a melody).
            int transpose = 0;
            if (!RecipeFile::integer(line, "transpose", transpose, error)) return false;
            auto source = std::find_if(out.parts.begin(), out.parts.end(),
                                       [&](const Part& p) { return p.name == copyOf; });
            if (source == out.parts.end()) {
                error = line.where() + ": copy=" + copyOf + " names no earlier part";
                return false;
            }
            // The copy takes the source's notes as they are, drum names included. Only earlier
            // parts can be copied, since parts are built in recipe order.
            part.notes = source->notes;
            for (Note& note : part.notes) note.midi += transpose;
        } else if (!text.notes.empty()) {
            int octave = text.octave;
            double length = 1, at = 0;
            std::string mmlError;
            if (!parseMml(text.notes, out.meter, octave, length, at, part.notes, mmlError)) {
                error = line.where() + " (part " + part.name + "): " + mmlError;
                return false;
            }
            // For example, 14 beats in 4/4 gives ceil(3.5) = 4 bars. Every part written in notes
            // must then last exactly the piece's beats.
            if (out.bars == 0) out.bars = static_cast<int>(std::ceil(at / out.meter - kEpsilon));
            if (std::fabs(at - out.beats()) > kEpsilon) {
                error = line.where() + " (part " + part.name + "): the notes last " + beatsText(at) +
                        " beats but the piece has " + beatsText(out.beats());
                return false;
            }
        } else if (!text.pattern.empty()) {
            std::vector<Step> steps;
            std::vector<Hit> hits;
            // Drum names are tried first, so "waltz", which appears in both tables, gives the drum
            // hits here.
            if (drumHits(text.pattern, hits)) {
                for (int b = 0; b < out.bars; ++b) {
                    for (const Hit& hit : hits) {
                        if (hit.offset >= out.meter) continue;
                        // A drum note lasts a quarter beat, has MIDI number 0 and carries the
                        // drum's name.
                        part.notes.push_back({b * static_cast<double>(out.meter) + hit.offset, 0.25, 0,
                                              hit.velocity, hit.drum});
                    }
                }
            } else if (patternSteps(text.pattern, steps)) {
                if (out.chords.empty()) {
                    error = line.where() + ": pattern=" + text.pattern + " needs a 'chords' chart";
                    return false;
                }
                for (int b = 0; b < out.bars; ++b) {
                    for (const Step& step : steps) {
                        if (step.offset >= out.meter) continue;
                        double at = b * static_cast<double>(out.meter) + step.offset;
                        const Chord* chord = chordAt(out.chords, at);
                        if (!chord) continue;
                        // Whole-chord steps follow the chord changes inside the step.
                        double length = std::min(step.length, chord->beat + chord->length - at);
                        if (text.pattern == "chord") length = chord->beat + chord->length - at;
                        if (text.pattern == "chord" && step.offset > 0) continue;
                        if (step.degree < 0) {
                            // Only the first four chord tones sound, so the five-note ninth chords
                            // lose their ninth. The 0.02 taken off each length leaves a small gap
                            // between repeats.
                            for (size_t k = 0; k < std::min<size_t>(chord->intervals.size(), 4); ++k) {
                                part.notes.push_back({at, length - 0.02,
                                                      chordTone(*chord, text.octave, static_cast<int>(k)),
                                                      step.accent, ""});
                            }
                        } else {
                            part.notes.push_back({at, length - 0.02,
                                                  chordTone(*chord, text.octave, step.degree), step.accent,
                                                  ""});
                        }
                    }
                }
                // A sustained chord part plays each chord once, across bar lines.
                if (text.pattern == "chord") {
                    // The notes made by the loop above are discarded. Each chord is played once
                    // for its whole length less 0.05, at velocity 0.8.
                    part.notes.clear();
                    for (const Chord& chord : out.chords) {
                        for (size_t k = 0; k < std::min<size_t>(chord.intervals.size(), 4); ++k) {
                            part.notes.push_back({chord.beat, chord.length - 0.05,
                                                  chordTone(chord, text.octave, static_cast<int>(k)), 0.8f,
                                                  ""});
                        }
                    }
                }
            } else {
                error = line.where() + ": no pattern called '" + text.pattern + "'";
                return false;
            }
        }
        out.parts.push_back(std::move(part));
    }
    if (out.bars <= 0) {
        error = (lines.empty() ? std::string("score") : lines.front().file) + ": the piece has no bars";
        return false;
    }
    // A looping piece needs at least one bar after its intro.
    if (out.introBars >= out.bars && out.looping) {
        error = lines.front().file + ": the intro must be shorter than the piece";
        return false;
    }
    return true;
}

int64_t Score::totalFrames() const {
    // The piece's beats times frames per beat, rounded to whole frames.
    return std::llround(beats() * framesPerBeat());
}

int64_t Score::loopStartFrame() const {
    // The intro's length in frames. It is 0 when the piece does not loop.
    return looping ? std::llround(introBars * meter * framesPerBeat()) : 0;
}

std::vector<float> Score::render(double tailSeconds) const {
    const int64_t total = totalFrames();
    const int64_t loopStart = loopStartFrame();
    // A looping render is exactly the piece's length. A one-shot render gets tailSeconds of extra
    // room for notes to ring out.
    const int64_t length = looping ? total : total + static_cast<int64_t>(tailSeconds * Instrument::kRate);
    MixBuffer dry(length, loopStart, looping), send(length, loopStart, looping);
    // Intro notes may not ring into the loop: they go to buffers that end, with a short fade, at
    // the loop start.
    const int64_t introEnd = loopStart;
    // The intro buffers run four seconds past the loop start so long notes fit. Only frames before
    // introEnd are mixed back in, so anything ringing past the loop start is dropped.
    MixBuffer introDry(introEnd + Instrument::kRate * 4, 0, false),
        introSend(introEnd + Instrument::kRate * 4, 0, false);
    const double fpb = framesPerBeat();
    std::map<std::string, Instrument> drums;
    for (const char* name : {"kick", "snare", "hat", "clap", "shaker"}) Instrument::preset(name, drums[name]);
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        for (size_t n = 0; n < part.notes.size(); ++n) {
            const Note& note = part.notes[n];
            int64_t start = std::llround(note.beat * fpb);
            // The note's start decides: a note beginning before the loop start goes entirely to
            // the intro buffers.
            bool inIntro = looping && start < introEnd;
            const Instrument& instrument = note.drum.empty() ? part.instrument : drums[note.drum];
            // Equal temperament with MIDI 69 at 440 Hz.
            double frequency = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
            float velocity = note.velocity * part.gain * humanise(n, p);
            double seconds = note.length * fpb / Instrument::kRate;
            // Each part and note gets its own fixed seed, so renders repeat exactly.
            uint64_t seed = (p + 1) * 1000003ull + n;
            // The scratch buffer is sized to the instrument's sounding length for the note, not to
            // the note's length.
            MixBuffer scratch(instrument.soundingFrames(seconds), 0, false);
            instrument.play(scratch, 0, frequency, seconds, velocity, part.pan, seed);
            MixBuffer& d = inIntro ? introDry : dry;
            MixBuffer& s = inIntro ? introSend : send;
            const std::vector<float>& v = scratch.samples();
            for (int64_t k = 0; k < scratch.frames(); ++k) {
                float l = v[static_cast<size_t>(k) * 2], r = v[static_cast<size_t>(k) * 2 + 1];
                d.add(start + k, l, r);
                // The send copy is scaled by the part's send, and a send of 0 adds nothing to it.
                if (part.send > 0) s.add(start + k, l * part.send, r * part.send);
            }
        }
    }
    if (introEnd > 0) {
        // The intro fades linearly over its last 1/25 second, or over the whole intro if that is
        // shorter. At k = introEnd - 1 the gain is 1 / fade.
        const int64_t fade = std::min<int64_t>(introEnd, Instrument::kRate / 25);
        for (MixBuffer* b : {&introDry, &introSend}) {
            std::vector<float>& v = b->samples();
            for (int64_t k = 0; k < introEnd; ++k) {
                float g = k >= introEnd - fade ? static_cast<float>(introEnd - k) / fade : 1.0f;
                v[static_cast<size_t>(k) * 2] *= g;
                v[static_cast<size_t>(k) * 2 + 1] *= g;
            }
        }
        for (int64_t k = 0; k < introEnd; ++k) {
            dry.add(k, introDry.samples()[static_cast<size_t>(k) * 2],
                    introDry.samples()[static_cast<size_t>(k) * 2 + 1]);
            send.add(k, introSend.samples()[static_cast<size_t>(k) * 2],
                     introSend.samples()[static_cast<size_t>(k) * 2 + 1]);
        }
    }
    std::vector<float> out = dry.samples();
    Reverb room;
    if (looping) {
        // One pass over everything, then the loop again: its second pass is the steady state,
        // which continues seamlessly from the loop's end into its start.
        std::vector<float> first(out.size(), 0.0f);
        room.process(send.samples().data(), first.data(), static_cast<size_t>(length), 1.0f);
        std::vector<float> second(static_cast<size_t>(length - loopStart) * 2, 0.0f);
        room.process(send.samples().data() + loopStart * 2, second.data(),
                     static_cast<size_t>(length - loopStart), 1.0f);
        // Frames before the loop start take the first pass. Frames from the loop start on take the
        // second pass.
        for (int64_t k = 0; k < loopStart * 2; ++k)
            out[static_cast<size_t>(k)] += first[static_cast<size_t>(k)];
        for (size_t k = 0; k < second.size(); ++k) out[static_cast<size_t>(loopStart) * 2 + k] += second[k];
    } else {
        room.process(send.samples().data(), out.data(), static_cast<size_t>(length), 1.0f);
        // A one-shot render fades linearly to silence over its last fifth of a second.
        const int64_t fade = Instrument::kRate / 5;
        for (int64_t k = std::max<int64_t>(0, length - fade); k < length; ++k) {
            float g = static_cast<float>(length - k) / fade;
            out[static_cast<size_t>(k) * 2] *= g;
            out[static_cast<size_t>(k) * 2 + 1] *= g;
        }
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Scales the loudest sample to 0.89. An all-silent render is left as it is.
    if (peak > 0) {
        float scale = 0.89f / peak;
        for (float& s : out) s *= scale;
    }
    return out;
}
