// The synthesiser: the score language and looping music without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecipeFile.h"
#include "Score.h"

namespace {
std::vector<RecipeLine> linesOf(const std::vector<std::string>& texts) {
    std::vector<RecipeLine> lines;
    int number = 0;
    for (const std::string& text : texts) {
        RecipeLine line;
        line.file = "score.txt";
        line.number = ++number;
        line.raw = text;
        std::string error;
        // EXPECT rather than ASSERT: a line that fails to parse is recorded as a failure, but the
        // remaining lines are still read.
        EXPECT_TRUE(RecipeFile::parseLine(text, line, error)) << error;
        if (!line.kind.empty()) lines.push_back(line);
    }
    return lines;
}

// Returns the score even when parsing failed. The failure is only recorded, so later checks run on
// whatever the score holds.
Score parsed(const std::vector<std::string>& texts) {
    Score score;
    std::string error;
    EXPECT_TRUE(Score::parse(linesOf(texts), score, error)) << error;
    return score;
}
} // namespace

// Trace, with a quarter note as one beat. c4. is 1.5 beats at midi 60, so d8 starts at 1.5, and r2
// ends the bar at 4. Then > raises the octave to 5, and e2 & e2 ties into one 4-beat note at midi
// 76. < returns to octave 4. a+16 and b-16 are both midi 70, 0.25 beats each. r8 adds 0.5, so g4
// starts at 8 + 0.25 + 0.25 + 0.5 = 9. r2 then leaves beat at 12. Rests make no notes, which gives
// six notes in all.
TEST(ArtSound, MmlReadsLengthsDotsTiesAndOctaves) {
    std::vector<Score::Note> notes;
    int octave = 4;
    double length = 1, beat = 0;
    std::string error;
    // octave, length and beat are carried in and out. The final value of beat is checked below.
    ASSERT_TRUE(Score::parseMml("c4. d8 r2 | > e2 & e2 | < a+16 b-16 r8 g4 r2 |", 4, octave, length, beat,
                                notes, error))
        << error;
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_DOUBLE_EQ(notes[0].length, 1.5);
    EXPECT_DOUBLE_EQ(notes[1].beat, 1.5);
    EXPECT_EQ(notes[2].midi, 76); // e5, tied into one note of a whole bar
    EXPECT_DOUBLE_EQ(notes[2].length, 4.0);
    EXPECT_EQ(notes[3].midi, 70); // a+ in octave 4
    EXPECT_EQ(notes[4].midi, 70); // b- is the same key
    EXPECT_DOUBLE_EQ(notes[5].beat, 9.0);
    EXPECT_DOUBLE_EQ(beat, 12.0);
}

TEST(ArtSound, MistakesInAScoreAreReportedWithTheirLine) {
    struct Case {
        const char* name;
        std::vector<std::string> score;
        const char* expected;
    } cases[] = {
        {"a bar one beat short",
         {"track 1 tempo=120", "part a instrument=piano", "| c4 d4 e4 | f1 |"},
         "score.txt:2"},
        {"parts of different lengths",
         {"track 1 tempo=120", "part a", "| c1 |", "part b", "| c1 | c1 |"},
         "last 8 beats but the piece has 4"},
        {"an unknown chord", {"track 1", "chords | C | Xm |"}, "'Xm' is not a chord"},
        {"an unknown instrument", {"track 1", "part a instrument=kazoo", "| c1 |"}, "kazoo"},
        {"an unknown pattern", {"track 1", "chords | C |", "part a pattern=polka"}, "polka"},
        {"an intro as long as the piece", {"track 1 intro=1", "part a", "| c1 |"}, "intro"},
        {"no header", {"part a", "| c1 |"}, "'track' line"},
    };
    // A bad score must make parse return false, and the error text must also contain the case's
    // phrase or the file:line of the mistake.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Score score;
        std::string error;
        EXPECT_FALSE(Score::parse(linesOf(c.score), score, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// The root counts semitones up from C, and the intervals count up from the root. For example, F#m7
// has root 6 with a minor third (3), a fifth (7) and a minor seventh (10). Bb gives root 10, the
// same key as A#.
TEST(ArtSound, ChordSymbols) {
    struct Case {
        const char* symbol;
        int root;
        std::vector<int> intervals;
    } cases[] = {{"C", 0, {0, 4, 7}},           {"Am", 9, {0, 3, 7}},     {"F#m7", 6, {0, 3, 7, 10}},
                 {"Bbmaj7", 10, {0, 4, 7, 11}}, {"G7", 7, {0, 4, 7, 10}}, {"Dsus4", 2, {0, 5, 7}}};
    for (const Case& c : cases) {
        Score::Chord chord;
        ASSERT_TRUE(Score::parseChord(c.symbol, chord)) << c.symbol;
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
    }
    Score::Chord chord;
    EXPECT_FALSE(Score::parseChord("H", chord));
    EXPECT_FALSE(Score::parseChord("Cxyz", chord));
}

// A note that rings past the end of a loop must continue at the loop start, exactly as it would
// have gone on after the end: the loop then has no seam.
TEST(ArtSound, TheTailOfTheLastNoteWrapsToTheLoopStart) {
    // Both scores share this body. The only difference is loop=no in the header. The pad's c2
    // starts at beat 6 and is held to the end of the second bar.
    const std::vector<std::string> body = {"part a instrument=pad reverb=0", "| r1 | r2 c2 |"};
    std::vector<std::string> looping = {"track 1 tempo=120 reverb=0"},
                             once = {"track 1 tempo=120 reverb=0 loop=no"};
    looping.insert(looping.end(), body.begin(), body.end());
    once.insert(once.end(), body.begin(), body.end());
    Score loop = parsed(looping), single = parsed(once);
    // Samples are interleaved two to a frame, so index k*2 reads the first channel of frame k. The
    // single render is asked for 3.0 as an argument, and the size check below requires it to run
    // at least 20000 frames past the piece's end.
    std::vector<float> a = loop.render(), b = single.render(3.0);
    // By the formula the next test checks, two bars of 4 beats at tempo 120 give 8 × 0.5 s × 44100
    // = 176400 frames.
    const int64_t total = loop.totalFrames();
    ASSERT_EQ(static_cast<int64_t>(a.size()), total * 2);
    ASSERT_GT(static_cast<int64_t>(b.size()), total * 2 + 20000);
    // The release tail of the held note (0.7 s) lands on the first frames of the loop.
    double energy = 0;
    // Frame k of the loop must equal frame total + k of the single render, which is the same
    // moment had the piece gone on. 20000 frames is about 0.45 s, inside the 0.7 s release.
    for (int64_t k = 0; k < 20000; ++k) {
        EXPECT_NEAR(a[static_cast<size_t>(k) * 2], b[static_cast<size_t>(total + k) * 2], 1e-4)
            << "frame " << k;
        energy += std::fabs(a[static_cast<size_t>(k) * 2]);
    }
    // This guards against the match above passing on two stretches of silence.
    EXPECT_GT(energy, 1.0);
    // Across the seam the wave moves no more than it does anywhere inside the note.
    float biggestStep = 0;
    // This is the largest step between neighbouring frames in the second bar, the bar in which the
    // note begins and sounds.
    for (int64_t k = total / 2 + 1; k < total; ++k) {
        biggestStep = std::max(biggestStep,
                               std::fabs(a[static_cast<size_t>(k) * 2] - a[static_cast<size_t>(k - 1) * 2]));
    }
    // The step from the last frame to frame 0 is the seam.
    EXPECT_LE(std::fabs(a[0] - a[static_cast<size_t>(total - 1) * 2]), biggestStep);
}

// The loop starts after one intro bar of 4 beats at tempo 100: 4 × 0.6 × 44100 = 105840 frames.
// Three bars give 317520 frames in total. The bell is struck only in the intro, so every looped
// frame must be exactly silent, with reverb off both for the track and for the part.
TEST(ArtSound, TheLoopStartsAfterTheIntroAndIntroNotesDoNotRingIntoIt) {
    Score score =
        parsed({"track 1 tempo=100 intro=1 reverb=0", "part a instrument=bell reverb=0", "| c1 | r1 | r1 |"});
    EXPECT_EQ(score.loopStartFrame(), std::llround(4 * 60.0 / 100 * 44100));
    EXPECT_EQ(score.totalFrames(), std::llround(12 * 60.0 / 100 * 44100));
    std::vector<float> samples = score.render();
    float inIntro = 0, inLoop = 0;
    for (int64_t k = 0; k < score.loopStartFrame(); ++k)
        inIntro = std::max(inIntro, std::fabs(samples[static_cast<size_t>(k) * 2]));
    for (int64_t k = score.loopStartFrame(); k < score.totalFrames(); ++k) {
        inLoop = std::max(inLoop, std::fabs(samples[static_cast<size_t>(k) * 2]));
    }
    EXPECT_GT(inIntro, 0.5f);
    EXPECT_EQ(inLoop, 0.0f);
}
