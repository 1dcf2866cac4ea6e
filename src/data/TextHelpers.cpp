/*
 * Implements the declared text helpers: splitting on a delimiter, filling fixed line slots from
 * "<br>"-separated text, in-place replace-all, and random picks from a list that can also remove
 * the pick.
 */
#include "data/TextHelpers.h"

#include "platform/Random.h"

#include <algorithm>

std::vector<std::string> splitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string_view::npos;
         found = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        // Resuming after the whole delimiter keeps matches non-overlapping.
        start = found + delimiter.size();
    }
    // The rest after the last delimiter, unless the text ended with one; a text with no
    // delimiter at all is its own piece even when empty.
    if (start < text.size() || pieces.empty()) pieces.emplace_back(text.substr(start));
    return pieces;
}

void splitTextLines(std::string_view text, std::string* slots, int count) {
    std::string padded(text);
    // The padding lets short texts supply "-" pieces for the next slots, e.g. "a" with count 3
    // gives "a", "-", "-"; an empty text still leaves slot 0 empty.
    padded += "<br>-<br>-";
    std::vector<std::string> pieces = splitText(padded, "<br>");
    for (int i = 0; i < count; ++i)
        slots[i] = static_cast<size_t>(i) < pieces.size() ? std::move(pieces[static_cast<size_t>(i)]) : "-";
}

void replaceAllText(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    size_t position = 0;
    while ((position = text.find(pattern, position)) != std::string::npos) {
        text.replace(position, pattern.size(), replacement);
        // Skipping past the inserted text keeps the replacement from being searched again.
        position += replacement.size();
    }
}

namespace {

template <class T>
T pickRandom(std::vector<T>& list, bool remove) {
    if (list.empty()) return T{};
    int last = static_cast<int>(list.size()) - 1;
    // The clamp keeps the position at most last, whatever Random::R returns above it.
    size_t position = static_cast<size_t>(std::min(Random::R(last), last));
    T picked = list[position];
    if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    return picked;
}

} // namespace

int pickRandomNumber(std::vector<int>& list, bool remove) {
    return pickRandom(list, remove);
}

std::string pickRandomText(std::vector<std::string>& list, bool remove) {
    return pickRandom(list, remove);
}
