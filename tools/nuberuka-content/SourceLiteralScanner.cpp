/*
 * Walks C++ source text once, left to right. Comments are tested first, so quotes inside them are
 * ignored, and string literals are consumed whole, so comment markers inside strings are ignored.
 * wordBefore looks back from a quote to tell encoding and raw prefixes from other identifiers.
 * sourceFiles collects the files whose text is fed to scan.
 */
#include "SourceLiteralScanner.h"

#include <algorithm>
#include <cctype>

namespace {

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier-like word that ends just before position at (for literal prefixes such as u8 or L).
std::string_view wordBefore(std::string_view text, size_t at) {
    // Walks back over letters, digits and underscores: before the quote of 1'000 it returns "1",
    // before u8"x" it returns "u8".
    size_t start = at;
    while (start > 0 && isIdentifierChar(text[start - 1])) --start;
    return text.substr(start, at - start);
}

bool isEncodingPrefix(std::string_view word) {
    // The empty word stands for no prefix at all.
    return word.empty() || word == "u8" || word == "u" || word == "U" || word == "L";
}

} // namespace

std::vector<std::string> SourceLiteralScanner::scan(std::string_view s) {
    std::vector<std::string> literals;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            size_t end = s.find('\n', i);
            i = end == std::string_view::npos ? s.size() : end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else if (c == '"') {
            std::string_view word = wordBefore(s, i);
            // A raw literal has R as the last letter of its prefix, as in R"(...)" or
            // u8R"x(...)x".
            bool raw =
                !word.empty() && word.back() == 'R' && isEncodingPrefix(word.substr(0, word.size() - 1));
            if (raw) {
                size_t open = s.find('(', i + 1);
                // A raw literal with no opening parenthesis ends the scan.
                if (open == std::string_view::npos) break;
                // The closing sequence is ")" plus the delimiter plus a quote: for R"ab(...)ab" it
                // is )ab". The contents are taken as they stand, with no escape decoding, and an
                // unterminated raw literal runs to the end of the text.
                std::string closing = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                size_t end = s.find(closing, open + 1);
                if (end == std::string_view::npos) end = s.size();
                literals.emplace_back(s.substr(open + 1, end - open - 1));
                i = std::min(s.size(), end + closing.size());
                continue;
            }
            std::string text;
            ++i;
            // An ordinary literal stops at its closing quote or at a line end, whichever comes
            // first.
            while (i < s.size() && s[i] != '"' && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    char e = s[i + 1];
                    i += 2;
                    switch (e) {
                    case 'n':
                        text += '\n';
                        break;
                    case 't':
                        text += '\t';
                        break;
                    case 'r':
                        text += '\r';
                        break;
                    case '\\':
                        text += '\\';
                        break;
                    case '"':
                        text += '"';
                        break;
                    case '\'':
                        text += '\'';
                        break;
                    case '?':
                        text += '?';
                        break;
                    // Hex escapes are dropped together with their digits.
                    case 'x':
                        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) ++i;
                        break;
                    // Octal escapes and \0 are dropped with their digits; any other escape letter
                    // is dropped as well.
                    default:
                        while (i < s.size() && s[i] >= '0' && s[i] <= '7') ++i; // octal, or \0
                        break;
                    }
                    continue;
                }
                text += s[i++];
            }
            // Steps over the closing quote, or over the newline of an unterminated literal.
            ++i; // the closing quote
            literals.push_back(std::move(text));
        } else if (c == '\'') {
            std::string_view word = wordBefore(s, i);
            // A quote after digits or another identifier is a separator such as 1'000, stepped
            // over on its own.
            if (!isEncodingPrefix(word)) { // a digit separator: 1'000
                ++i;
                continue;
            }
            ++i;
            while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += (s[i] == '\\') ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return literals;
}

std::vector<std::filesystem::path> SourceLiteralScanner::sourceFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string extension = it->path().extension().string();
        if (extension == ".h" || extension == ".cpp") files.push_back(it->path());
    }
    // Sorting by path gives the same order on every run, whatever order the directory iterator
    // yields.
    std::sort(files.begin(), files.end());
    return files;
}
