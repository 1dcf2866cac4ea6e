/*
 * Turns a text script into input samples and writes a run's input back out in the same text form.
 * parse reads the script line by line into frame-tagged events and sorts them by frame. apply is
 * then called once per frame, in increasing frame order, on one held RawInput: it finds that
 * frame's events by binary search and carries clicks over in clicksToRelease_ so that they release
 * in the next sample. InputRecorder compares each sample with the one before it and writes a line
 * for each change, so a recording parses back into the same kind of events.
 */
#include "app/InputScript.h"

#include "platform/KeyCodes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The whole word must be a number in the given base within ±1,000,000,000, so "12x", "" and
// "5000000000" all fail.
bool parseInt(const std::string& word, int base, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, base);
    if (*end != '\0' || value < -1000000000L || value > 1000000000L) return false;
    out = static_cast<int>(value);
    return true;
}

// Bits match RawInput::mouseButtons (1 left, 2 right); 0 marks an unknown name, and the caller
// treats it as the failure.
int buttonBit(const std::string& word) {
    if (word == "left") return 1;
    if (word == "right") return 2;
    return 0;
}

} // namespace

// events_ is cleared first, so a second parse replaces the earlier events instead of adding to
// them.
bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A "#" ends the line wherever it stands, so "10 click left # menu" keeps three words.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment-only lines are skipped but still counted, so error messages name the
        // line as it stands in the file.
        if (w.empty()) continue;

        // Returns false so that "return fail(...)" both sets the message and leaves parse.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        Event e;
        if (!parseInt(w[0], 10, e.frame) || e.frame < 0)
            return fail("expected a frame number, got '" + w[0] + "'");
        if (w.size() < 2) return fail("missing event after the frame number");
        const std::string& verb = w[1];
        // True only when exactly n words follow the frame and the verb: "5 move 10 20" has four
        // words, so expectArgs(2) holds, and a fifth word is rejected.
        auto expectArgs = [&](size_t n) { return w.size() == n + 2; };
        if (verb == "move") {
            // The short-circuit keeps w[2] and w[3] from being read when the word count is wrong.
            if (!expectArgs(2) || !parseInt(w[2], 10, e.a) || !parseInt(w[3], 10, e.b))
                return fail("usage: <frame> move <x> <y>");
            e.kind = Kind::Move;
        } else if (verb == "press" || verb == "release" || verb == "click") {
            // The assignment puts the button bit into e.a; 0 from an unknown name fails the line.
            if (!expectArgs(1) || (e.a = buttonBit(w[2])) == 0)
                return fail("usage: <frame> " + verb + " left|right");
            e.kind = verb == "press" ? Kind::Press : verb == "release" ? Kind::Release : Kind::Click;
        } else if (verb == "wheel") {
            if (!expectArgs(1) || !parseInt(w[2], 10, e.a)) return fail("usage: <frame> wheel <n>");
            e.kind = Kind::Wheel;
        } else if (verb == "keydown" || verb == "keyup") {
            if (!expectArgs(1)) return fail("usage: <frame> " + verb + " <KeyName>");
            // A negative code means the name is not known; only codes of zero or above reach the
            // key array in apply.
            e.a = keyCodeFromName(w[2].c_str());
            if (e.a < 0) return fail("unknown key name '" + w[2] + "'");
            e.kind = verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (verb == "pad") {
            // w[2] is read only when there are exactly three words; otherwise the empty string
            // fails parseInt below. "0x1F" becomes "1F", which parses as 31.
            std::string hex = w.size() == 3 ? w[2] : "";
            if (hex.rfind("0x", 0) == 0 || hex.rfind("0X", 0) == 0) hex = hex.substr(2);
            if (!expectArgs(1) || !parseInt(hex, 16, e.a) || e.a < 0)
                return fail("usage: <frame> pad <hex bits>");
            e.kind = Kind::Pad;
        } else {
            return fail("unknown event '" + verb + "'");
        }
        events_.push_back(e);
    }
    // A stable sort lets lines be written out of frame order while keeping file order within one
    // frame, so "5 press left" followed by "5 release left" is applied in that order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& x, const Event& y) { return x.frame < y.frame; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Per-sample fields are cleared before the frame's events run: wheel and mouseClicked start at 0,
// and buttons clicked in the last sample go up. Example: "10 click left" gives mouseButtons 1 and
// mouseClicked 1 at frame 10; apply(11) clears both unless frame 11 presses the button again.
void InputScript::apply(int frame, RawInput& state) {
    state.wheel = 0;
    state.mouseButtons &= ~clicksToRelease_;
    state.mouseClicked = 0;
    clicksToRelease_ = 0;
    // lower_bound needs events_ sorted by frame, which parse ensures; a frame with no events only
    // does the clearing above.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Kind::Move:
            state.mouseX = it->a;
            state.mouseY = it->b;
            break;
        case Kind::Press:
            state.mouseButtons |= it->a;
            break;
        case Kind::Release:
            state.mouseButtons &= ~it->a;
            break;
        case Kind::Click:
            state.mouseButtons |= it->a;
            state.mouseClicked |= it->a;
            clicksToRelease_ |= it->a;
            break;
        case Kind::Wheel:
            // Several wheel events in one frame add up.
            state.wheel += it->a;
            break;
        case Kind::KeyDown:
            state.keys[static_cast<size_t>(it->a)] = 1;
            break;
        case Kind::KeyUp:
            state.keys[static_cast<size_t>(it->a)] = 0;
            break;
        case Kind::Pad:
            // The pad value replaces the whole bit set instead of adding to it.
            state.padBits = it->a;
            break;
        }
    }
}

// Any open file is closed first. previous_ is reset, so the first record writes every field that
// differs from a default RawInput. On a failed open, record writes nothing.
bool InputRecorder::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    previous_ = RawInput{};
    if (file_) std::fputs("# recorded input\n", file_);
    return file_ != nullptr;
}

// Only changes are written, so held state costs nothing. Example: click at frame 10 (buttons 1,
// clicked 1), buttons 0 at frame 11: frame 10 writes "click left", and frame 11 writes no release
// because the previous sample's click already stands for it.
void InputRecorder::record(int frame, const RawInput& s) {
    if (!file_) return;
    const RawInput& p = previous_;
    if (s.mouseX != p.mouseX || s.mouseY != p.mouseY)
        std::fprintf(file_, "%d move %d %d\n", frame, s.mouseX, s.mouseY);
    for (int bit : {1, 2}) {
        const char* name = bit == 1 ? "left" : "right";
        if (s.mouseClicked & bit) {
            std::fprintf(file_, "%d click %s\n", frame, name); // its release is part of it
        } else if ((s.mouseButtons & bit) && !(p.mouseButtons & bit)) {
            std::fprintf(file_, "%d press %s\n", frame, name);
        } else if (!(s.mouseButtons & bit) && (p.mouseButtons & bit) && !(p.mouseClicked & bit)) {
            std::fprintf(file_, "%d release %s\n", frame, name);
        }
    }
    // The wheel is written whenever it is nonzero, because it lasts only one sample and is not
    // held.
    if (s.wheel != 0) std::fprintf(file_, "%d wheel %d\n", frame, s.wheel);
    for (int code = 0; code < 256; ++code) {
        if ((s.keys[code] != 0) == (p.keys[code] != 0)) continue;
        // Keys without a script name cannot be replayed; they are left out of the recording.
        if (const char* name = keyNameFromCode(code))
            std::fprintf(file_, "%d %s %s\n", frame, s.keys[code] ? "keydown" : "keyup", name);
    }
    // Written in hex without a prefix, which the pad parser accepts.
    if (s.padBits != p.padBits) std::fprintf(file_, "%d pad %x\n", frame, s.padBits);
    // previous_ is updated only after the comparison, so every diff is against the last sample
    // recorded.
    previous_ = s;
}

// The pointer is set to null so that a later close, open or the destructor does not close the file
// twice.
void InputRecorder::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
