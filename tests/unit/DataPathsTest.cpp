/*
 * Tests how the program picks its save folder and data root, creates the save folder, and copies
 * saves from an old folder once. Each test builds real folders under a TempFolder and calls
 * DataPaths or OldSaveCopier directly. The environment is passed in as a DataPaths::Environment,
 * so no real variables are read. Failures are checked by the returned value and by phrases that
 * must appear in the error string or output streams.
 */
#include "app/DataPaths.h"
#include "platform/FileStore.h"
#include "save/OldSaveCopier.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only the empty table folder is made. The tests below show that a folder that merely exists is
// enough for a place to count as holding the tables.
void makeTables(const std::string& root, const char* tableFolder = "Data/gadget") {
    fs::create_directories(fs::path(root) / tableFolder);
}

// Each case falls through to the next source when a value is empty or relative. A relative XDG or
// HOME is skipped, but a relative option is kept as given. With nothing usable at all the result
// is an empty string.
TEST(DataPaths, SaveFolderFollowsTheOptionThenXdgThenHome) {
    const struct {
        const char* what;
        const char* requested;
        const char* xdg;
        const char* home;
        const char* account;
        const char* want;
    } cases[] = {
        {"option given", "/games/saves", "/xdg", "/home/p", "/acct", "/games/saves"},
        {"relative option kept as given", "here/saves", "/xdg", "/home/p", "/acct", "here/saves"},
        {"XDG set", "", "/xdg", "/home/p", "/acct", "/xdg/nuberuka/save"},
        {"XDG with a trailing slash", "", "/xdg/", "/home/p", "/acct", "/xdg/nuberuka/save"},
        {"XDG unset", "", "", "/home/p", "/acct", "/home/p/.local/share/nuberuka/save"},
        {"relative XDG is ignored", "", "xdg", "/home/p", "/acct", "/home/p/.local/share/nuberuka/save"},
        {"HOME unset", "", "", "", "/acct", "/acct/.local/share/nuberuka/save"},
        {"relative HOME is ignored", "", "", "home", "/acct", "/acct/.local/share/nuberuka/save"},
        {"no home at all", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Built from the case's XDG, home and account values in that order; the requested folder
        // is passed separately.
        DataPaths::Environment environment{c.xdg, c.home, c.account};
        EXPECT_EQ(DataPaths::saveFolder(c.requested, environment), c.want) << c.what;
    }
}

// The order checked is: a "data" folder beside the program, then share/nuberuka beside the program
// folder's parent, then the working folder. From prefix/bin, for example, the installed data is
// prefix/share/nuberuka.
TEST(DataPaths, DataRootIsTheFirstPlaceThatHoldsTheTables) {
    TempFolder temp;
    const std::string buildExe = temp.file("build");
    const std::string installExe = temp.file("prefix/bin");
    const std::string installData = temp.file("prefix/share/nuberuka");
    const std::string elsewhere = temp.file("elsewhere");
    fs::create_directories(buildExe);
    fs::create_directories(installExe);
    fs::create_directories(elsewhere);
    std::string error;

    // The default table folder "Data/gadget" is used here; the installed case below uses lower
    // case to show either spelling is found.
    makeTables(buildExe + "/data");
    EXPECT_EQ(DataPaths::findDataRoot("", buildExe, elsewhere, error), buildExe + "/data") << error;

    // The installed layout, found from bin/ with the table folder in either case.
    makeTables(installData, "data/gadget");
    EXPECT_EQ(DataPaths::findDataRoot("", installExe, elsewhere, error), installData) << error;

    // A "data" folder next to the program without tables (an empty build) does not hide the
    // installed data.
    fs::create_directories(installExe + "/data");
    EXPECT_EQ(DataPaths::findDataRoot("", installExe, elsewhere, error), installData) << error;

    // The working folder comes last.
    makeTables(elsewhere);
    // Neither nothing/bin nor its share folder exists, so only the working folder is left to
    // match.
    EXPECT_EQ(DataPaths::findDataRoot("", temp.file("nothing/bin"), elsewhere, error), elsewhere) << error;

    // --data wins over every place and is kept as given.
    EXPECT_EQ(DataPaths::findDataRoot(elsewhere, buildExe, elsewhere, error), elsewhere) << error;
}

// On failure the root is empty and the error lists every place searched with its own reason, plus
// the hints "make run" and "--data DIR".
TEST(DataPaths, MissingDataIsReportedWithThePlacesSearchedAndHowToBuild) {
    TempFolder temp;
    const std::string exe = temp.file("bin");
    const std::string here = temp.file("here");
    fs::create_directories(exe + "/data"); // there, but without tables
    fs::create_directories(here);
    std::string error;
    EXPECT_EQ(DataPaths::findDataRoot("", exe, here, error), "");
    for (const std::string& expected :
         {exe + "/data (next to the program): no table folder Data/gadget",
          temp.file("share/nuberuka") + " (installed data): not there",
          here + " (working folder): no table folder", std::string("make run"), std::string("--data DIR")})
        EXPECT_NE(error.find(expected), std::string::npos) << "missing '" << expected << "' in:\n" << error;

    // An explicit --data folder that fails is not replaced by a search; the error names that
    // folder and why it was refused.
    const struct {
        std::string requested;
        const char* says;
    } requested[] = {
        {temp.file("nowhere"), "does not exist"},
        {here, "holds no table folder Data/gadget"},
    };
    for (const auto& r : requested) {
        error.clear();
        EXPECT_EQ(DataPaths::findDataRoot(r.requested, exe, here, error), "") << r.requested;
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
        EXPECT_NE(error.find(r.requested), std::string::npos) << error;
        EXPECT_NE(error.find("make run"), std::string::npos) << error;
    }
}

// Parents of the save folder are created as needed; failure returns false and points the player to
// --save-dir.
TEST(DataPaths, SaveFolderIsCreatedWithItsParentsOrReported) {
    TempFolder temp;
    std::string error;
    const std::string deep = temp.file("a/b/nuberuka/save");
    EXPECT_TRUE(DataPaths::prepareSaveFolder(deep, error)) << error;
    EXPECT_TRUE(fs::is_directory(deep));

    // A plain file where a folder of the path should be.
    std::ofstream(temp.file("blocked")) << "x";
    EXPECT_FALSE(DataPaths::prepareSaveFolder(temp.file("blocked/nuberuka/save"), error));
    EXPECT_NE(error.find("cannot create the save folder"), std::string::npos) << error;
    EXPECT_NE(error.find("--save-dir"), std::string::npos) << error;
}

// Copies from an old data/save folder to an XDG-style save folder through two FileStore objects.
// Normal output and per-file errors are caught in separate streams.
class OldSaveCopierTest : public ::testing::Test {
  protected:
    void write(const std::string& folder, const std::string& name, const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Returns the number of files copied; a summary line goes to out and each failed file to
    // errors.
    int copy() {
        FileStore from(oldFolder);
        FileStore to(newFolder);
        return OldSaveCopier::copyOnce(from, to, out, errors);
    }

    TempFolder temp;
    std::string oldFolder = temp.file("data/save");
    std::string newFolder = temp.file("xdg/nuberuka/save");
    std::ostringstream out, errors;
};

TEST_F(OldSaveCopierTest, CopiesEverySaveFileOnceByteForByteAndLeavesTheOldOnes) {
    // The length 14 is given so the string keeps its embedded NUL and high byte, making a
    // byte-for-byte check possible.
    const std::string system("KV7\0\x01\xff system", 14);
    const std::string slot(30000, '\x5c');
    write(oldFolder, "savesys.dat", system);
    write(oldFolder, "save3.dat", slot);
    write(oldFolder, "save19.dat", "");
    write(oldFolder, "savesys.dat.tmp", "half written");
    write(oldFolder, "notes.txt", "not a save");

    // Three files are copied: savesys.dat, save3.dat and the empty save19.dat. The .tmp leftover
    // and notes.txt do not match a save name, and an empty save still counts.
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(read(newFolder + "/savesys.dat"), system);
    EXPECT_EQ(read(newFolder + "/save3.dat"), slot);
    EXPECT_TRUE(fs::exists(newFolder + "/save19.dat"));
    EXPECT_FALSE(fs::exists(newFolder + "/savesys.dat.tmp"));
    EXPECT_FALSE(fs::exists(newFolder + "/notes.txt"));
    EXPECT_EQ(read(oldFolder + "/savesys.dat"), system) << "the old files stay";
    EXPECT_EQ(read(oldFolder + "/save3.dat"), slot);
    const std::string said = out.str();
    EXPECT_NE(said.find("copied 3 save files"), std::string::npos) << said;
    EXPECT_NE(said.find(oldFolder), std::string::npos) << said;
    EXPECT_NE(said.find(newFolder), std::string::npos) << said;
    EXPECT_EQ(errors.str(), "");

    // The next start finds saves in the new folder: nothing is copied again, nothing said, even
    // after the old saves changed.
    out.str("");
    write(oldFolder, "save4.dat", "later");
    // The new folder now holds saves, so this run copies nothing and says nothing, even with a new
    // old file present.
    EXPECT_EQ(copy(), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(newFolder + "/save4.dat"));
}

TEST_F(OldSaveCopierTest, CopiesNothingWhenThereIsNothingToBringOrTheNewFolderIsInUse) {
    // No old saves.
    fs::create_directories(oldFolder);
    EXPECT_EQ(copy(), 0);
    EXPECT_FALSE(fs::exists(newFolder)) << "nothing is created for nothing";

    // The new folder already holds one save file: the player's own files are never mixed or
    // overwritten with old ones.
    write(oldFolder, "savesys.dat", "old system");
    write(oldFolder, "save0.dat", "old slot");
    // A single save-named file in the new folder, even one that is not copied itself, marks the
    // folder as in use and blocks the whole copy.
    write(newFolder, "savesysReaded.dat", "new flags");
    EXPECT_EQ(copy(), 0);
    EXPECT_FALSE(fs::exists(newFolder + "/savesys.dat"));
    EXPECT_FALSE(fs::exists(newFolder + "/save0.dat"));
    EXPECT_EQ(out.str(), "");
}

TEST_F(OldSaveCopierTest, AFileThatCannotBeWrittenIsReportedAndTheRestStillCopied) {
    write(oldFolder, "savesys.dat", "system");
    write(oldFolder, "save1.dat", "slot");
    // A folder in the way of one target file.
    fs::create_directories(newFolder + "/save1.dat");
    EXPECT_EQ(copy(), 1);
    EXPECT_EQ(read(newFolder + "/savesys.dat"), "system");
    EXPECT_NE(errors.str().find("save1.dat"), std::string::npos) << errors.str();
}

} // namespace
