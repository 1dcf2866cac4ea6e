#include "gfx/TextLineList.h"

#include "data/TextHelpers.h"

#include <algorithm>

void TextLineList::setText(std::string_view source, int a, int b) {
    lines.clear();
    hasText = false;
    text.assign(source);
    lines = splitText(text, "<br>");
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line == "-"; });
    valueA = a;
    valueB = b;
    hasText = true;
}
