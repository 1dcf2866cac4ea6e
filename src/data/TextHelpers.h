#pragma once
#include <string>
#include <string_view>
#include <vector>

// Small text and list helpers shared by the table loader and the game logic. Texts are byte
// strings (Shift-JIS); every comparison is byte by byte.

// The pieces of text between non-overlapping occurrences of delimiter, from the left. Empty pieces
// count, except that a delimiter at the very end makes no empty last piece; a text without the
// delimiter (the empty text too) is its own only piece. An empty delimiter splits nothing.
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter);

// Fills count slots from the "<br>"-separated lines of text; a slot with no line gets "-" and
// lines beyond count are dropped.
void splitTextLines(std::string_view text, std::string* slots, int count);

// Replaces every occurrence of pattern in text, left to right; the search goes on after the
// inserted replacement, so a replacement that contains the pattern does not loop. An empty
// pattern changes nothing.
void replaceAllText(std::string& text, std::string_view pattern, std::string_view replacement);

// A random element of list (Random::R over the positions), erased from the list when remove is
// set. An empty list gives 0 or the empty text and stays empty.
int pickRandomNumber(std::vector<int>& list, bool remove);
std::string pickRandomText(std::vector<std::string>& list, bool remove);
