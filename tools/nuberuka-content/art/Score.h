#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Instrument.h"
#include "RecipeFile.h"

// A piece of music written as text: a header line, an optional chord chart and parts. Melodic
// parts are written in MML (o4 octave, < > octave down/up, l8 default length, c d e f g a b with
// + or # sharp and - flat, a length 1 2 4 8 16 32 with dots, r rest, & tie, v1 … v10 velocity,
// | bar line, checked against the metre); accompaniment parts follow a pattern over the chords.
//
//   track tempo=112 meter=4 intro=1 volume=90 reverb=0.25 loop=yes
//   chords | C . Am . | F G C . |
//   part lead instrument=bell octave=5 gain=0.5 pan=0.2 reverb=0.4
//   | l8 e g a > c < b4 g4 | ...
//   part bass instrument=bass octave=2 pattern=root8 gain=0.4
//   part beat pattern=pop gain=0.5
class Score {
  public:
    struct Note {
        double beat = 0, length = 0;
        int midi = 60;
        float velocity = 1;
        std::string drum; // a drum instrument's name, or empty for a pitched note
    };
    struct Part {
        std::string name;
        Instrument instrument;
        float gain = 0.5f, pan = 0, send = 0.2f;
        std::vector<Note> notes;
    };
    struct Chord {
        double beat = 0, length = 0;
        int root = 0; // pitch class
        std::vector<int> intervals;
    };

    static bool parse(const std::vector<RecipeLine>& lines, Score& out, std::string& error);
    // Parses MML starting at `beat`; appends notes; returns the end beat through `beat`.
    static bool parseMml(const std::string& text, int meter, int& octave, double& defaultLength, double& beat,
                         std::vector<Note>& notes, std::string& error);
    static bool parseChord(const std::string& symbol, Chord& chord);

    double beats() const { return static_cast<double>(bars) * meter; }
    double framesPerBeat() const { return 60.0 / tempo * Instrument::kRate; }
    int64_t totalFrames() const;
    int64_t loopStartFrame() const;

    // The finished sound: interleaved stereo, peak-normalised. Looping pieces wrap their tails
    // and reverb into the loop; others get a tail of `tailSeconds`.
    std::vector<float> render(double tailSeconds = 2.0) const;

    double tempo = 120;
    int meter = 4;
    int bars = 0;
    int introBars = 0;
    int volume = 100;
    float reverb = 0.2f;
    bool looping = true;
    std::vector<Chord> chords;
    std::vector<Part> parts;
};
