// nuberuka-tool: looks at the game's data the way the game reads it.
//
//   nuberuka-tool dump-table <Table> [--data DIR]   what the loader reads from one table
//   nuberuka-tool lint [--data DIR]                 problems in the table files, and in the tree as a whole
//   nuberuka-tool list-tables                       every table with its capacity and columns
//   nuberuka-tool describe-table <Table>            the columns of one table
//   nuberuka-tool save-info <file>                  what a save file holds, one `name value` a line
//
// The data root is DIR, or the working directory. Output is UTF-8.

#include "data/ContentLinter.h"
#include "data/GadgetTableDumper.h"
#include "data/GadgetTableLinter.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "save/SaveFileInfo.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit code for lint when it finds problems. It differs from kExitUsage, which also covers an
// unknown table and an unreadable or damaged save file, so a script can tell a faulty tree (1)
// from a bad call (2).
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

const char* const kUsage = "usage: nuberuka-tool dump-table <Table> [--data DIR]\n"
                           "       nuberuka-tool lint [--data DIR]\n"
                           "       nuberuka-tool list-tables\n"
                           "       nuberuka-tool describe-table <Table>\n"
                           "       nuberuka-tool save-info <file>\n";

// Returns kExitUsage so a caller can write `return usage(...)` in one step; an empty problem
// prints only the usage text, which is what main does when no command is given.
int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "nuberuka-tool: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// fwrite with the explicit size writes the text byte for byte, including any zero bytes that fputs
// would stop at, and adds no newline of its own.
void write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The switch has no default, so a kind outside the five named ones falls through to "?" instead of
// printing nothing.
const char* kindName(GadgetColumnKind kind) {
    switch (kind) {
    case GadgetColumnKind::Integer:
        return "integer";
    case GadgetColumnKind::Flag:
        return "flag";
    case GadgetColumnKind::Real:
        return "real";
    case GadgetColumnKind::Text:
        return "text";
    case GadgetColumnKind::TextLines:
        return "text lines";
    }
    return "?";
}

struct Arguments {
    std::vector<std::string> positional;
    std::string dataRoot = ".";
};

// Splits off "--data DIR" (or "--data=DIR"); false with a message for anything else unknown.
bool parseArguments(int argc, char** argv, Arguments& out, std::string& problem) {
    // Starts at 2 because argv[1] is the command, which main reads itself; options may sit
    // anywhere after it, and a later --data replaces an earlier one.
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data") {
            if (i + 1 >= argc) {
                problem = "--data needs a folder";
                return false;
            }
            // The pre-increment consumes the folder, so it is not also taken as a positional
            // argument.
            out.dataRoot = argv[++i];
        } else if (arg.substr(0, 7) == "--data=") {
            out.dataRoot = std::string(arg.substr(7));
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + std::string(arg);
            return false;
        } else {
            out.positional.emplace_back(arg);
        }
    }
    return true;
}

// Prints the hint on stderr itself, so callers only return kExitUsage when this gives null.
const GadgetTable* tableByName(const std::string& name) {
    const GadgetTable* table = GadgetTableSet::findTable(name);
    if (!table)
        std::fprintf(stderr, "nuberuka-tool: unknown table '%s' (list-tables shows them all)\n",
                     name.c_str());
    return table;
}

int dumpTable(const Arguments& args) {
    if (args.positional.size() != 1) return usage("dump-table needs one table name");
    const GadgetTable* table = tableByName(args.positional[0]);
    if (!table) return kExitUsage;
    FileStore data(args.dataRoot);
    static GadgetTableSet tables; // far too large for the stack
    // Only the requested table is loaded into the set; the dumper still receives the whole set.
    tables.loadTable(*table, data, table->gamePath());
    write(GadgetTableDumper::dump(*table, tables));
    return 0;
}

int lint(const Arguments& args) {
    if (!args.positional.empty()) return usage("lint takes no table name");
    FileStore data(args.dataRoot);
    // First pass: problems found in the table files themselves.
    std::vector<GadgetLintIssue> issues = GadgetTableLinter::lintAll(data);
    // Then the tree as a whole: references, scripts, glyphs, image groups, formats and volumes.
    static GadgetTableSet tables; // far too large for the stack
    // Every table is loaded before ContentLinter runs, since its checks reach across tables and
    // into the tree.
    for (const GadgetTable& table : GadgetTableSet::tables()) tables.loadTable(table, data, table.gamePath());
    std::vector<GadgetLintIssue> content = ContentLinter::lint(tables, data);
    // Content issues go after the table-file issues, so the output lists those first.
    issues.insert(issues.end(), content.begin(), content.end());
    for (const GadgetLintIssue& issue : issues) write(issue.toString() + "\n");
    // Exits 0 only when both passes found nothing; otherwise the count goes to stderr, e.g. "1
    // problem" or "3 problems".
    if (issues.empty()) return 0;
    std::fprintf(stderr, "nuberuka-tool: %zu problem%s in the tables\n", issues.size(),
                 issues.size() == 1 ? "" : "s");
    return kExitProblems;
}

int listTables(const Arguments& args) {
    if (!args.positional.empty()) return usage("list-tables takes no argument");
    // One tab-separated line per table: name, capacity, column count.
    for (const GadgetTable& table : GadgetTableSet::tables())
        write(std::string(table.name) + "\t" + std::to_string(table.capacity) + "\t" +
              std::to_string(table.columnCount) + "\n");
    return 0;
}

int describeTable(const Arguments& args) {
    if (args.positional.size() != 1) return usage("describe-table needs one table name");
    const GadgetTable* table = tableByName(args.positional[0]);
    if (!table) return kExitUsage;
    // The index column is printed by hand as column 0 before the loop over table->columns.
    write("0\tindex\tinteger\n");
    for (const GadgetColumn& column : table->columns) {
        std::string field = column.field;
        // A column with slot >= 0 fills one element of an array field, shown as e.g. "field[2]"
        // for slot 2; a negative slot means a plain field.
        if (column.slot >= 0) field += "[" + std::to_string(column.slot) + "]";
        std::string line = std::to_string(column.number) + "\t" + field + "\t" + kindName(column.kind);
        if (column.runTime) line += "\trun-time, 0 in the file";
        if (!column.ownField) line += "\tread into the field of another column";
        write(line + "\n");
    }
    return 0;
}

int saveInfo(const Arguments& args) {
    if (args.positional.size() != 1) return usage("save-info needs one save file");
    const std::string& path = args.positional[0];
    // Binary mode keeps the bytes unchanged, with no newline conversion.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "save-info: cannot read %s\n", path.c_str());
        return kExitUsage;
    }
    // The extra parentheses stop the declaration from parsing as a function; the whole file is
    // read into memory at once.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const SaveFileInfo info = SaveFileInfo::inspect(bytes.data(), bytes.size());
    // The lines are printed even for a damaged file, so whatever was read is shown before the
    // error on stderr.
    for (const auto& [name, value] : info.lines) std::printf("%s %s\n", name.c_str(), value.c_str());
    if (info.damaged()) {
        std::fprintf(stderr, "save-info: %s is damaged: %s\n", path.c_str(), info.problem.c_str());
        return kExitUsage;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("");
    std::string_view command = argv[1];
    Arguments args;
    std::string problem;
    // Options are parsed before the command is matched, so a bad option is reported even for an
    // unknown command.
    if (!parseArguments(argc, argv, args, problem)) return usage(problem);
    if (command == "dump-table") return dumpTable(args);
    if (command == "lint") return lint(args);
    if (command == "list-tables") return listTables(args);
    if (command == "describe-table") return describeTable(args);
    if (command == "save-info") return saveInfo(args);
    // Help is asked for, so the usage text goes to stdout with exit 0, unlike the usage errors on
    // stderr.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return usage("unknown command " + std::string(command));
}
