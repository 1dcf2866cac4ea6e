/*
 * Turns sound recipes into Ogg files and table rows. run builds music, then jingles, then effects,
 * stopping at the first failure, and saves the stamps in every case. Each builder checks the
 * numbers and appends a table row for every recipe, including unchanged ones. It queues an
 * encoding job only where the stamp does not match the hash, records stamps only after all queued
 * jobs succeed, and adds the files written to made_.
 */
#include "SoundBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Instrument.h"
#include "MixBuffer.h"
#include "OggEncoder.h"
#include "ParallelJobs.h"
#include "Score.h"
#include "TableRow.h"

namespace fs = std::filesystem;

namespace {
// Numbers must be below these capacities: 1 to 149 for music, 1 to 14 for jingles and 1 to 119 for
// effects.
constexpr int kBgmCapacity = 150;
constexpr int kMeCapacity = 15;
constexpr int kSeCapacity = 120;
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.4f;

// Formats one number into a printf pattern such as bgm%03d, so 7 gives bgm007. The text is cut at
// 63 characters.
std::string numbered(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// Lists a folder's .txt files in sorted order, so every build sees them in the same order. A
// missing folder or a listing error gives an empty list.
std::vector<fs::path> recipeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Rebuilds a recipe's text from its raw lines, one per line, for hashing.
std::string fileText(const std::vector<RecipeLine>& lines) {
    std::string out;
    for (const RecipeLine& line : lines) out += line.raw + "\n";
    return out;
}
} // namespace

SoundBuilder::SoundBuilder(fs::path contentDir, fs::path dataDir, const fs::path& stampDir,
                           GeneratedRows& rows)
    : contentDir_(std::move(contentDir)), dataDir_(std::move(dataDir)), rows_(rows),
      stamps_(dataDir_, stampDir, "sounds") {}

bool SoundBuilder::run(std::string& error) {
    made_ = 0;
    bool ok = buildScores("bgm", true, error) && buildScores("me", false, error) && buildEffects(error);
    std::string saveError;
    // A failed stamp save becomes the error only when the build itself succeeded, so an earlier
    // build error is kept.
    if (!stamps_.save(saveError) && ok) {
        error = saveError;
        return false;
    }
    return ok;
}

bool SoundBuilder::buildScores(const std::string& folder, bool music, std::string& error) {
    std::set<int> numbers;
    ParallelJobs jobs;
    std::vector<std::pair<std::string, uint64_t>> made;
    for (const fs::path& path : recipeFiles(contentDir_ / "sounds" / folder)) {
        std::vector<RecipeLine> lines;
        if (!RecipeFile::read(path, lines, error)) return false;
        const RecipeLine* header = nullptr;
        // If several lines are of kind track, the last one becomes the header.
        for (const RecipeLine& line : lines) {
            if (line.kind == "track") header = &line;
        }
        int capacity = music ? kBgmCapacity : kMeCapacity;
        auto number =
            header && header->args.size() == 1 ? RecipeFile::toInteger(header->args[0]) : std::nullopt;
        if (!number || *number < 1 || *number >= capacity) {
            error = path.string() + ": the first line must be 'track NUMBER ...' with a number from 1 to " +
                    std::to_string(capacity - 1);
            return false;
        }
        // Numbers must be unique across all files of the folder.
        if (!numbers.insert(*number).second) {
            error = path.string() + ": track " + std::to_string(*number) + " is made twice";
            return false;
        }
        Score score;
        if (!Score::parse(lines, score, error)) return false;
        // Jingles never loop, whatever the score says, so their loop start stays 0.
        if (!music) score.looping = false;
        // A loop start is written only for a looping score that has intro bars; otherwise the
        // value is 0.
        int64_t loop = score.looping && score.introBars > 0 ? score.loopStartFrame() : 0;
        std::string volume = std::to_string(score.volume);
        if (music) {
            // Loop start in the file's samples, handed to the first of the two loop settings.
            rows_.byTable["SoundBgm"].push_back(
                TableRow::join({std::to_string(*number), "0", "0", "0", "0", "0", "0", "0", "0",
                                std::to_string(loop), "0", volume}));
        } else {
            rows_.byTable["SoundMe"].push_back(
                TableRow::join({std::to_string(*number), "0", "0", "0", "0", "0", "0", "0", "0", volume}));
        }
        std::string relative = numbered(music ? "bgm/bgm%03d.ogg" : "resource/me/me%03d.ogg", *number);
        // The hash chains the generator's hash, the folder name and the recipe text, so a change
        // to any of them makes the file again.
        uint64_t hash =
            OutputStamps::hash(fileText(lines), OutputStamps::hash(folder, OutputStamps::generatorHash()));
        // Skipping here still keeps the table row added above, so the tables stay complete.
        if (stamps_.upToDate(relative, hash)) continue;
        fs::path target = dataDir_ / relative;
        // The score is moved into the job, which renders it in two channels at the instrument rate
        // when the jobs run.
        jobs.add([score = std::move(score), target](std::string& jobError) {
            return OggEncoder::write(target, score.render(), 2, Instrument::kRate, kMusicQuality, jobError);
        });
        made.emplace_back(relative, hash);
    }
    // If any job fails, nothing from this folder is recorded, so each of its files is tried again
    // on the next build.
    if (!jobs.runAll(error)) return false;
    for (const auto& [relative, hash] : made) stamps_.record(relative, hash);
    made_ += static_cast<int>(made.size());
    return true;
}

// Each layer is parsed and its last sounding frame found before anything is played, so the mix
// buffer is sized once.
bool SoundBuilder::renderEffect(const RecipeEntry& entry, std::vector<float>& mono, std::string& error) {
    struct Layer {
        Instrument instrument;
        std::vector<Score::Note> notes;
        double secondsPerBeat = 0.25;
        float start = 0, gain = 1, pan = 0;
    };
    std::vector<Layer> layers;
    int64_t end = 0;
    for (const RecipeLine& line : entry.layers) {
        if (line.args.empty()) {
            error =
                line.where() + ": a layer needs what it plays: '+ tone', '+ notes \"...\"' or '+ drum NAME'";
            return false;
        }
        Layer layer;
        const std::string& what = line.args[0];
        // A drum takes its instrument from the second argument. Other layers use the instrument
        // key, which defaults to tone.
        std::string instrumentName =
            what == "drum" && line.args.size() > 1 ? line.args[1] : line.text("instrument", "tone");
        if (!Instrument::preset(instrumentName, layer.instrument)) {
            error = line.where() + ": no instrument called '" + instrumentName + "'";
            return false;
        }
        // Start values for the six numbers read next: 440 Hz, 0.1 seconds and a tempo of 480.
        float frequency = 440, length = 0.1f, tempo = 480;
        if (!RecipeFile::number(line, "start", layer.start, error) ||
            !RecipeFile::number(line, "gain", layer.gain, error) ||
            !RecipeFile::number(line, "pan", layer.pan, error) ||
            !RecipeFile::number(line, "freq", frequency, error) ||
            !RecipeFile::number(line, "length", length, error) ||
            !RecipeFile::number(line, "tempo", tempo, error)) {
            return false;
        }
        static const std::set<std::string> kLayerKeys = {"instrument", "start",  "gain",  "pan",
                                                         "freq",       "length", "tempo", "octave"};
        // Every other key goes to the instrument as a setting, and an unknown setting fails with
        // the instrument's message.
        for (const auto& [key, value] : line.keys) {
            if (kLayerKeys.count(key)) continue;
            std::string settingError;
            if (!layer.instrument.set(key, value, settingError)) {
                error = line.where() + ": " + settingError;
                return false;
            }
        }
        // Tempo is held at 30 or more. The default of 480 gives 0.125 seconds per beat.
        layer.secondsPerBeat = 60.0 / std::max(30.0f, tempo);
        if (what == "tone" || what == "drum") {
            // A single sound: `freq` in Hz for `length` seconds (given in beats of 60 per minute).
            layer.secondsPerBeat = 1.0;
            int midiUnused = 0;
            (void)midiUnused;
            // One note at beat 0. A midi value of -1 makes it play at the fixed frequency instead
            // of a pitch. The instrument's own fixed frequency wins over freq when it is positive.
            layer.notes.push_back({0, length, -1, 1.0f, ""});
            layer.instrument.fixedFrequency =
                layer.instrument.fixedFrequency > 0 ? layer.instrument.fixedFrequency : frequency;
        } else if (what == "notes") {
            if (line.args.size() < 2) {
                error = line.where() + ": '+ notes' needs the notes in quotes";
                return false;
            }
            int octave = 5;
            if (!RecipeFile::integer(line, "octave", octave, error)) return false;
            double defaultLength = 1, beat = 0;
            std::string mmlError;
            // Octave defaults to 5. The parse starts at beat 0 with a default length of 1.
            if (!Score::parseMml(line.args[1], 4, octave, defaultLength, beat, layer.notes, mmlError)) {
                error = line.where() + ": " + mmlError;
                return false;
            }
        } else {
            error = line.where() + ": no layer called '" + what + "'";
            return false;
        }
        for (const Score::Note& note : layer.notes) {
            // A note's first frame is the layer start plus its beat in seconds, times the rate.
            // end keeps the latest frame at which any note is still sounding.
            int64_t from = std::llround((layer.start + note.beat * layer.secondsPerBeat) * Instrument::kRate);
            end = std::max(end, from + layer.instrument.soundingFrames(note.length * layer.secondsPerBeat));
        }
        layers.push_back(std::move(layer));
    }
    if (layers.empty()) {
        error = entry.line.where() + ": a sound effect needs at least one '+' layer";
        return false;
    }
    // The buffer is 64 frames longer than the last sounding frame.
    MixBuffer buffer(end + 64, 0, false);
    for (size_t l = 0; l < layers.size(); ++l) {
        const Layer& layer = layers[l];
        for (size_t n = 0; n < layer.notes.size(); ++n) {
            const Score::Note& note = layer.notes[n];
            int64_t from = std::llround((layer.start + note.beat * layer.secondsPerBeat) * Instrument::kRate);
            // Pitched notes use equal temperament from A4: midi 69 gives 440 Hz and 81 gives 880
            // Hz.
            double frequency = note.midi < 0 ? layer.instrument.fixedFrequency
                                             : 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
            // The seed depends only on the layer and note positions, so it is the same from build
            // to build.
            layer.instrument.play(buffer, from, frequency, note.length * layer.secondsPerBeat,
                                  note.velocity * layer.gain, layer.pan, (l + 1) * 7919 + n);
        }
    }
    mono.assign(static_cast<size_t>(buffer.frames()), 0.0f);
    float peak = 0;
    for (size_t k = 0; k < mono.size(); ++k) {
        // The buffer holds interleaved stereo. The two channels are summed and scaled by about
        // 1/√2 to make mono.
        mono[k] = (buffer.samples()[k * 2] + buffer.samples()[k * 2 + 1]) * 0.7071f;
        peak = std::max(peak, std::fabs(mono[k]));
    }
    // Normalises so the loudest sample is 0.85; for example, a peak of 1.7 scales every sample by
    // 0.5. Output that is entirely silent stays at zero.
    if (peak > 0) {
        for (float& s : mono) s *= 0.85f / peak;
    }
    return true;
}

bool SoundBuilder::buildEffects(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(contentDir_ / "sounds" / "se.txt", true, entries, error)) return false;
    std::set<int> numbers;
    ParallelJobs jobs;
    std::vector<std::pair<std::string, uint64_t>> made;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        // An entry must be of kind se and have exactly one argument, a number from 1 to 119.
        auto number = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
        if (line.kind != "se" || !number || *number < 1 || *number >= kSeCapacity) {
            error = line.where() + ": expected 'se NUMBER' with a number from 1 to 119";
            return false;
        }
        if (!numbers.insert(*number).second) {
            error = line.where() + ": sound effect " + std::to_string(*number) + " is made twice";
            return false;
        }
        int volume = 100;
        if (!RecipeFile::integer(line, "volume", volume, error)) return false;
        if (volume < 1 || volume > 100) {
            error = line.where() + ": volume must be 1 to 100 (0 would be silent)";
            return false;
        }
        rows_.byTable["SoundSe"].push_back(
            TableRow::join({std::to_string(*number), "0", "0", "0", "0", "0", "0", std::to_string(volume)}));
        std::string relative = numbered("resource/se/se%03d.ogg", *number);
        // The entry's fingerprint, chained with se and the generator hash, decides whether the
        // file is made again.
        uint64_t hash =
            OutputStamps::hash(entry.fingerprint(), OutputStamps::hash("se", OutputStamps::generatorHash()));
        if (stamps_.upToDate(relative, hash)) continue;
        fs::path target = dataDir_ / relative;
        // The job keeps a reference to the entry. entries lives until runAll has finished below.
        jobs.add([&entry, target](std::string& jobError) {
            std::vector<float> mono;
            // Rendering happens inside the job, so a bad layer is reported only when the jobs run.
            // The effect is written with one channel.
            return renderEffect(entry, mono, jobError) &&
                   OggEncoder::write(target, mono, 1, Instrument::kRate, kEffectQuality, jobError);
        });
        made.emplace_back(relative, hash);
    }
    if (!jobs.runAll(error)) return false;
    for (const auto& [relative, hash] : made) stamps_.record(relative, hash);
    made_ += static_cast<int>(made.size());
    return true;
}
