/*
 * Reads recipe files line by line and splits each line into a kind word, positional arguments and
 * unique key=value settings, keeping the file name, line number and raw text for messages and
 * stamps. The typed readers then convert single settings. integer and number leave the value
 * untouched when the key is absent, so callers set their defaults first, while size requires its
 * key.
 */
#include "RecipeFile.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string RecipeLine::text(const std::string& key, const std::string& fallback) const {
    auto it = keys.find(key);
    return it == keys.end() ? fallback : it->second;
}

bool RecipeFile::parseLine(const std::string& text, RecipeLine& line, std::string& error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, inQuotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuotes) {
            // Inside quotes a backslash escapes only a quote or another backslash; any other
            // backslash is kept as written.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                word += c;
            }
            continue;
        }
        // A comment is a '#' that starts a word and is followed by a space or the line end, so
        // that colours like #f6c453 stay values.
        if (c == '#' && !inWord && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t')) break;
        // A quote may start in the middle of a word, so name="a b" becomes the single word name=a
        // b. Empty quotes still make an empty word.
        if (c == '"') {
            inQuotes = true;
            inWord = true;
            continue;
        }
        // Carriage returns count as spaces, so lines ending in CRLF split the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inQuotes) {
        error = "unterminated quotes";
        return false;
    }
    if (inWord) words.push_back(word);
    line.kind.clear();
    line.args.clear();
    line.keys.clear();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        size_t eq = w.find('=');
        // The first word is the kind even when it contains '='; a later word that starts with '='
        // is positional.
        if (i == 0) {
            line.kind = w;
        } else if (eq != std::string::npos && eq > 0) {
            std::string key = w.substr(0, eq);
            if (line.keys.count(key)) {
                error = "setting '" + key + "' given twice";
                return false;
            }
            // Only the first '=' splits the word, so a=b=c sets a to b=c.
            line.keys[key] = w.substr(eq + 1);
        } else {
            line.args.push_back(w);
        }
    }
    return true;
}

bool RecipeFile::read(const std::filesystem::path& path, std::vector<RecipeLine>& lines, std::string& error) {
    // Binary mode keeps any '\r', which parseLine treats as a space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        RecipeLine line;
        line.file = path.string();
        line.number = number;
        line.raw = text;
        std::string lineError;
        if (!parseLine(text, line, lineError)) {
            error = line.where() + ": " + lineError;
            return false;
        }
        // Blank and comment-only lines are dropped but still counted, so the numbers in messages
        // match the file.
        if (!line.kind.empty()) lines.push_back(std::move(line));
    }
    return true;
}

std::optional<int> RecipeFile::toInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading spaces or '+', and a value out of int range fails, so "+5", " 5"
    // and "99999999999" are all rejected.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool RecipeFile::integer(const RecipeLine& line, const std::string& key, int& value, std::string& error) {
    auto it = line.keys.find(key);
    if (it == line.keys.end()) return true;
    auto parsed = toInteger(it->second);
    if (!parsed) {
        error = line.where() + ": " + key + "=" + it->second + " is not a whole number";
        return false;
    }
    value = *parsed;
    return true;
}

bool RecipeFile::number(const RecipeLine& line, const std::string& key, float& value, std::string& error) {
    auto it = line.keys.find(key);
    if (it == line.keys.end()) return true;
    const std::string& t = it->second;
    char* end = nullptr;
    // strtof also takes forms such as 1e3 or a leading '+'; the end-pointer check rejects trailing
    // text such as 1.5px.
    float parsed = std::strtof(t.c_str(), &end);
    if (t.empty() || end != t.c_str() + t.size()) {
        error = line.where() + ": " + key + "=" + t + " is not a number";
        return false;
    }
    value = parsed;
    return true;
}

bool RecipeFile::size(const RecipeLine& line, const std::string& key, int& width, int& height,
                      std::string& error) {
    auto it = line.keys.find(key);
    if (it == line.keys.end()) {
        error = line.where() + ": " + key + "=WIDTHxHEIGHT is missing";
        return false;
    }
    const std::string& t = it->second;
    // Splits at the first lowercase 'x': "640x480" gives 640 and 480, while "640X480" or "x480"
    // fails. Each side must lie between 1 and 4096.
    size_t x = t.find('x');
    auto w = x == std::string::npos ? std::nullopt : toInteger(t.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : toInteger(t.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 4096 || *h > 4096) {
        error = line.where() + ": " + key + "=" + t + " is not a size WIDTHxHEIGHT (1 to 4096)";
        return false;
    }
    width = *w;
    height = *h;
    return true;
}
