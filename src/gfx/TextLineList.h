#pragma once
#include <string>
#include <string_view>
#include <vector>

// A multi-line text of a menu or dialog: the "<br>"-separated source text and its lines, without
// the empty ones and the "-" that stands for no line, with the two values given along with it.
class TextLineList {
  public:
    // Replaces everything the list held.
    void setText(std::string_view text, int a, int b);

    std::string text;
    std::vector<std::string> lines;
    bool hasText = false;
    int valueA = 16;
    int valueB = -1;
};
