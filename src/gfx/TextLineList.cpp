/*
 * Splits the text into its kept lines. hasText is false during the rebuild and becomes true only
 * after the values are stored.
 */
#include "gfx/TextLineList.h"

#include "data/TextHelpers.h"

#include <algorithm>

void TextLineList::setText(std::string_view text, int a, int b) {
    lines.clear();
    hasText = false;
    this->text.assign(text);
    lines = splitText(this->text, "<br>");
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line == "-"; });
    valueA = a;
    valueB = b;
    hasText = true;
}
