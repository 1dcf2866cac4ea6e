#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The event scripts of the content: any number of UTF-8 files under content/events/, each line one
// script line of 13 TAB-separated columns for the event named in its first column. The build sorts
// the lines into the game's files "data\event\%05d.txt" (event n in file n / 10), in the order of
// the source files' names and, inside a file, in line order.
class EventScriptSource {
  public:
    static constexpr int kColumns = 13;
    static constexpr int kLastEvent = 1999;
    static constexpr size_t kMaxLineBytes = 255; // the game reads a script line into 256 bytes

    // The TAB-led comment line naming the columns.
    static std::string header();
    static bool isKnownCommand(std::string_view command);

    void readFolder(const std::filesystem::path& folder, const std::string& label,
                    std::vector<std::string>& errors);
    void readText(std::string_view text, const std::string& label, std::vector<std::string>& errors);

    // File number → file bytes (CP932, CR LF, the header first).
    std::map<int, std::string> render(std::vector<std::string>& errors) const;
    // The events that have at least one line.
    const std::set<int>& events() const { return events_; }

  private:
    struct Line {
        std::string origin;
        std::string utf8;
        int event = 0;
    };
    std::vector<Line> lines_;
    std::set<int> events_;
};
