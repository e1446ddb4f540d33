/*
 * Exercises a store of integers and strings, first in memory alone and then against real files in
 * a temporary folder. A file test writes values through one store or puts raw bytes on disk, opens
 * a store on that path, and compares the values, the reported lines and the files left behind.
 * Stores often sit in an inner scope because destroying one saves its pending writes, which has to
 * happen before the file is looked at again. The damage tests run each broken text with and
 * without a backup. The default path test changes environment variables of the whole process and
 * restores them after each case.
 */
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace deeplight {
namespace {

namespace fs = std::filesystem;

/// Collects what a store reports, one entry per line.
struct LogLines {
    std::vector<std::string> lines;
    // The returned function points at this object, so it must outlive the store, whose destructor
    // may still save and report. Declaring the log before the store is enough.
    PreferenceStore::LogSink sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    // Joins the lines for failure messages, so a wrong count also shows what was reported.
    std::string all() const {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "\n";
        return joined;
    }
};

// Returns the exact bytes, or an empty string when the file cannot be opened. A match with
// non-empty text therefore also proves that the file exists.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so a store opened next sees all
// the bytes.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Tells whether a path still names the same file: putting a new file in its place changes the
// inode even if the bytes are equal. Gives 0 when stat fails.
ino_t inodeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

/// A fresh folder per test, removed afterwards.
class PreferenceStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "deeplight-prefs-XXXXXX").string();
        // mkdtemp writes the real folder name over the X's in the string, which is why the folder
        // is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ / "prefs.json";
        backup_ = folder_ / "prefs.json.bak";
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Writes a good file holding "lewel" = `level` and "jump" = `jump` at `file`.
    void writeGoodFile(const fs::path& file, int level, const std::string& jump) {
        // Builds the file through a real store, so its layout is the one the store itself writes.
        // `file` may also be the backup path, which lets a test begin with a good backup and no
        // main file.
        LogLines log;
        {
            PreferenceStore store(file, log.sink());
            store.setInt("lewel", level);
            store.setString("jump", jump);
            ASSERT_TRUE(store.flush());
        }
        ASSERT_TRUE(log.lines.empty()) << log.all();
        // Saving over an existing file leaves a backup beside it; removing that leaves just the
        // file asked for.
        fs::remove(fs::path(file.string() + ".bak"));
    }

    fs::path folder_;
    fs::path path_;
    fs::path backup_;
};

TEST(PreferenceStoreTest, AbsentKeysReadAsTheirDefaults) {
    PreferenceStore store;
    EXPECT_EQ(store.getInt("lewel"), 0);
    EXPECT_EQ(store.getString("jump", "Space"), "Space");
    EXPECT_FALSE(store.hasKey("lewel"));
    EXPECT_FALSE(store.hasKey(""));
    // This store was given no path, and flush still reports success.
    EXPECT_TRUE(store.flush());
}

TEST(PreferenceStoreTest, WritesAreVisibleAtOnceAndOverwrite) {
    PreferenceStore store;
    store.setInt("lewel", 3);
    store.setInt("lewel", 31);
    store.setInt("ilesmierci", -2);
    store.setString("dash", "X");
    store.setString("dash", "LeftArrow");
    store.setString("use", "");

    EXPECT_EQ(store.getInt("lewel"), 31);
    // The key is joined at run time, so the lookup has to go by its characters and not by the
    // address of a literal.
    EXPECT_EQ(store.getInt(std::string("ile") + "smierci"), -2);
    EXPECT_EQ(store.getString("dash", "X"), "LeftArrow");
    EXPECT_EQ(store.getString("use", "Z"), "") << "an empty string is a value, not an absent key";
    EXPECT_TRUE(store.hasKey("use"));
    EXPECT_FALSE(store.hasKey("jump"));
}

TEST(PreferenceStoreTest, AKeyHoldsOneKindAndTheLastWriteDecidesWhich) {
    PreferenceStore store;
    store.setString("screen", "full");
    // Asking for the kind a key does not hold acts as if the key were absent: getString gives the
    // caller's default and getInt gives 0. hasKey is true for either kind.
    store.setInt("screen", 1);
    EXPECT_EQ(store.getInt("screen"), 1);
    EXPECT_EQ(store.getString("screen", "none"), "none") << "the integer replaced the string";

    store.setString("screen", "window");
    EXPECT_EQ(store.getInt("screen"), 0) << "the string replaced the integer";
    EXPECT_EQ(store.getString("screen", "none"), "window");
    EXPECT_TRUE(store.hasKey("screen"));
}

TEST(PreferenceStoreTest, OnlyRealChangesLeaveWorkForFlush) {
    PreferenceStore store;
    EXPECT_FALSE(store.hasUnflushedWrites());
    store.setInt("fx", 1);
    EXPECT_TRUE(store.hasUnflushedWrites());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasUnflushedWrites());

    // Neither setting the value already held nor reading it may mark the store as changed;
    // otherwise each flush would rewrite the file for nothing.
    store.setInt("fx", 1);
    store.getInt("fx");
    EXPECT_FALSE(store.hasUnflushedWrites()) << "writing the value already held changes nothing";
    store.setString("fx", "1");
    EXPECT_TRUE(store.hasUnflushedWrites()) << "the same digits as a string are a different value";
}

TEST_F(PreferenceStoreFileTest, ValuesSurviveAFlushAndAReopen) {
    LogLines log;
    const std::string unicode = "\xC5\xBC\xC3\xB3\xC5\x82w \xE6\xB0\xB4";  // Polish and Chinese text
    {
        PreferenceStore store(path_, log.sink());
        store.setInt("lewel", 31);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setString("jump", "Space");
        store.setString("empty", "");
        store.setString("quote \"and\" \\slash", unicode);
        // The same key is written as a string and then as an integer, so the file must hold just
        // the integer. After reopening, getString falls back to "int", which shows that the old
        // string was not saved too.
        store.setString("screen", "first a string");
        store.setInt("screen", 0);
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(path_, log.sink());
    EXPECT_EQ(reopened.getInt("lewel"), 31);
    EXPECT_EQ(reopened.getInt("min"), INT_MIN);
    EXPECT_EQ(reopened.getInt("max"), INT_MAX);
    EXPECT_EQ(reopened.getString("jump", "?"), "Space");
    EXPECT_EQ(reopened.getString("empty", "?"), "");
    EXPECT_EQ(reopened.getString("quote \"and\" \\slash", "?"), unicode);
    EXPECT_TRUE(reopened.hasKey("screen"));
    EXPECT_EQ(reopened.getString("screen", "int"), "int") << "the kind of a value survives the file";
    // Values read from the file are not pending writes, so a store that was merely opened has
    // nothing to save.
    EXPECT_FALSE(reopened.hasUnflushedWrites());
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(PreferenceStoreFileTest, FileKeepsAVersionAndIntegersApartFromStrings) {
    {
        PreferenceStore store(path_);
        store.setInt("lewel", 5);
        store.setString("jump", "5");
        ASSERT_TRUE(store.flush());
    }
    // Reads the file with the JSON library instead of a second store, so the layout itself is
    // checked. The integer 5 and the string "5" must land in different objects.
    const nlohmann::json file = nlohmann::json::parse(readBytes(path_));
    EXPECT_EQ(file.at("version"), 1);
    // The nested braces build an object, since each inner pair starts with a string: {"lewel": 5}.
    EXPECT_EQ(file.at("integers"), nlohmann::json({{"lewel", 5}}));
    EXPECT_EQ(file.at("strings"), nlohmann::json({{"jump", "5"}}));
}

TEST_F(PreferenceStoreFileTest, MissingFileGivesAnEmptyStoreSilentlyAndFlushMakesTheFolder) {
    // Two folder levels are absent here. Opening the store must not complain about that, and the
    // first flush has to create both.
    const fs::path nested = folder_ / "share" / "deeplight" / "prefs.json";
    LogLines log;
    PreferenceStore store(nested, log.sink());
    EXPECT_FALSE(store.hasKey("lewel"));
    EXPECT_EQ(store.path(), nested);

    store.setInt("lewel", 0);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(PreferenceStoreFileTest, FlushWithoutChangesLeavesTheFileAlone) {
    PreferenceStore store(path_);
    store.setInt("lewel", 1);
    ASSERT_TRUE(store.flush());
    // Remembers which file is in place: the equal write below must keep this inode, and the real
    // change after it must replace it.
    const ino_t written = inodeOf(path_);

    store.setInt("lewel", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(inodeOf(path_), written) << "an unchanged store must not rewrite the file";

    store.setInt("lewel", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(inodeOf(path_), written);
}

TEST_F(PreferenceStoreFileTest, FlushKeepsThePreviousFileAsTheBackup) {
    PreferenceStore store(path_);
    store.setInt("lewel", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(backup_)) << "the first save has nothing to back up";

    // After saves of 1, 2 and 3 the main file holds 3 and the backup 2, so the backup is always
    // one save behind and 1 is gone. The temporary names used while saving must not remain.
    store.setInt("lewel", 2);
    ASSERT_TRUE(store.flush());
    store.setInt("lewel", 3);
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(PreferenceStore(backup_).getInt("lewel"), 2);
    EXPECT_EQ(PreferenceStore(path_).getInt("lewel"), 3);
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.bak.tmp"));
}

TEST_F(PreferenceStoreFileTest, DestroyingTheStoreSavesUnflushedWrites) {
    {
        PreferenceStore store(path_);
        // No flush follows; the end of the scope has to write the value.
        store.setInt("lewel", 31);  // leaving level 30 writes without a flush
    }
    EXPECT_EQ(PreferenceStore(path_).getInt("lewel"), 31);
}

TEST_F(PreferenceStoreFileTest, LeftoversOfAnInterruptedFlushAreIgnoredAndReplaced) {
    writeGoodFile(path_, 4, "Space");
    // Puts half-written temporary files next to a good main file. Loading must not read them, and
    // the next save must be able to write over them, leaving 5 in the main file and the earlier 4
    // in the backup.
    writeBytes(folder_ / "prefs.json.tmp", "{\"version\": 1, \"inte");
    writeBytes(folder_ / "prefs.json.bak.tmp", "half a backup");

    LogLines log;
    PreferenceStore store(path_, log.sink());
    EXPECT_EQ(store.getInt("lewel"), 4);
    store.setInt("lewel", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(path_).getInt("lewel"), 5);
    EXPECT_EQ(PreferenceStore(backup_).getInt("lewel"), 4);
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(PreferenceStoreFileTest, MissingMainFileIsRestoredFromTheBackup) {
    writeGoodFile(backup_, 12, "Up");
    LogLines log;
    PreferenceStore store(path_, log.sink());
    EXPECT_EQ(store.getInt("lewel"), 12);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find(path_.string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("backup"), std::string::npos) << log.lines[0];

    // Nothing was set since loading, so this works only if a restore counts as a pending write.
    // Otherwise the main file would stay missing.
    ASSERT_TRUE(store.flush()) << "a restored store writes its main file again";
    EXPECT_EQ(PreferenceStore(path_).getInt("lewel"), 12);
}

TEST_F(PreferenceStoreFileTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheBackupReadInMemory) {
    writeGoodFile(backup_, 9, "Up");
    fs::create_directory(path_);  // something that is not a file stands in the way
    LogLines log;
    PreferenceStore store(path_, log.sink());
    EXPECT_EQ(store.getInt("lewel"), 9);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("is a folder"), std::string::npos) << log.lines[0];
    // The folder was reported once at loading; the refused save adds no second line, so the count
    // below stays at 1.
    store.setInt("lewel", 10);
    EXPECT_FALSE(store.flush()) << "nothing is written in place of a folder";
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.damaged-1"));
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
}

TEST_F(PreferenceStoreFileTest, FailedFlushReportsOnceKeepsValuesAndRecovers) {
    // A regular file stands where the store needs a folder, so the folder cannot be made and each
    // save fails until the file is removed.
    const fs::path blocker = folder_ / "blocker";
    writeBytes(blocker, "a file where the folder should be");
    LogLines log;
    PreferenceStore store(blocker / "prefs.json", log.sink());
    store.setInt("ilesmierci", 1);
    EXPECT_FALSE(store.flush());
    // A new value after the first failure must be kept and still count as unsaved, without a
    // second log line.
    store.setInt("ilesmierci", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("ilesmierci"), 2);
    EXPECT_TRUE(store.hasUnflushedWrites());
    ASSERT_EQ(log.lines.size(), 1u) << "a full disk must not flood the log\n" << log.all();
    EXPECT_NE(log.lines[0].find((blocker / "prefs.json").string()), std::string::npos) << log.lines[0];

    fs::remove(blocker);
    // No value is set again before this flush: the pending 2 alone must be enough to make the
    // folder and write the file.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(blocker / "prefs.json").getInt("ilesmierci"), 2);
}

TEST_F(PreferenceStoreFileTest, StringsThatAreNotUtf8StillSave) {
    LogLines log;
    {
        PreferenceStore store(path_, log.sink());
        // The byte FF cannot occur in UTF-8, and the JSON library's dump throws on such text
        // unless told otherwise. One bad string must not block the save of the other values. Only
        // the key's presence is checked afterwards, not its text.
        store.setString("jump", "bad \xFF byte");
        store.setInt("lewel", 7);
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(path_, log.sink());
    EXPECT_EQ(reopened.getInt("lewel"), 7);
    EXPECT_TRUE(reopened.hasKey("jump"));
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(PreferenceStoreFileTest, EachDamagedCopyIsKeptUnderItsOwnName) {
    writeBytes(path_, "first damage");
    {
        // Opening the store is what moves the damaged file aside; no value is set. The second time
        // the name ending in 1 is taken, so the next number is used and the first copy stays as it
        // was.
        PreferenceStore store(path_, [](const std::string&) {});
    }
    writeBytes(path_, "second damage");
    {
        PreferenceStore store(path_, [](const std::string&) {});
    }
    EXPECT_EQ(readBytes(folder_ / "prefs.json.damaged-1"), "first damage");
    EXPECT_EQ(readBytes(folder_ / "prefs.json.damaged-2"), "second damage");
}

TEST_F(PreferenceStoreFileTest, DamagedMainAndBackupAreBothKeptAndTheStoreStartsEmpty) {
    writeBytes(path_, "{\"version\": 1,");
    writeBytes(backup_, "");
    LogLines log;
    PreferenceStore store(path_, log.sink());
    EXPECT_FALSE(store.hasKey("lewel"));
    ASSERT_EQ(log.lines.size(), 2u) << "one line per damaged file\n" << log.all();
    // The backup's path begins with the main path, so the trailing space is what tells the two
    // apart: in the backup's line ".bak" follows instead.
    EXPECT_NE(log.lines[0].find(path_.string() + " "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find(backup_.string()), std::string::npos) << log.lines[1];
    EXPECT_EQ(readBytes(folder_ / "prefs.json.damaged-1"), "{\"version\": 1,");
    // Checked by existence because the backup was empty, and readBytes gives an empty string for a
    // missing file as well.
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.bak.damaged-1"));
}

TEST_F(PreferenceStoreFileTest, DamagedBackupAloneIsKeptAsideAndTheStoreStartsEmpty) {
    writeBytes(backup_, "not json");
    LogLines log;
    PreferenceStore store(path_, log.sink());
    EXPECT_FALSE(store.hasKey("lewel"));
    // A missing main file is no problem in itself, so the one line is about the backup.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find(backup_.string()), std::string::npos) << log.lines[0];
    EXPECT_EQ(readBytes(folder_ / "prefs.json.bak.damaged-1"), "not json");
}

/// One kind of damage: the bytes of the file and a phrase its log line must contain.
struct DamagedFile {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string bytes;
    const char* expectedPhrase;
};

// GoogleTest finds this by argument type and uses it to show the parameter in its output, so it
// has to stay in the namespace of DamagedFile. It prints the short name instead of the raw bytes.
void PrintTo(const DamagedFile& damage, std::ostream* out) {
    *out << damage.name;
}

// Holds "lewel" 3 and a "jump" key. The damage test expects 17 or 0 for "lewel", so a 3 would show
// that part of a damaged file was used.
std::string goodFileText() {
    return R"({"version": 1, "integers": {"lewel": 3, "lit1": 1}, "strings": {"jump": "Space"}})";
}

std::vector<DamagedFile> damagedFiles() {
    const std::string good = goodFileText();
    std::string padded = good;
    // Adds the spaces just after the opening brace, where JSON allows them. The text stays valid
    // and exceeds the limit by the length of the good text, so size is its one fault.
    padded.insert(1, PreferenceStore::kMaxFileBytes, ' ');
    // The garbage case passes its length, 12, because the text starts with a null byte and would
    // otherwise end there. The out-of-range number is 2 to the power of 32, which would turn into
    // 0 if cut to 32 bits; it must be reported instead.
    return {
        {"Empty", "", "is empty"},
        {"Truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"LastByteMissing", good.substr(0, good.size() - 1), "not valid JSON"},
        {"GarbageBytes", std::string("\x00\xFF\x13\x89garbage\x7F", 12), "not valid JSON"},
        {"TopLevelArray", "[1, 2, 3]", "JSON object"},
        {"NoVersion", R"({"integers": {}, "strings": {}})", "no \"version\""},
        {"LaterVersion", R"({"version": 2, "integers": {}, "strings": {}})", "version 2"},
        {"VersionAsText", R"({"version": "1", "integers": {}, "strings": {}})", "version \"1\""},
        {"IntegerAsText", R"({"version": 1, "integers": {"lewel": "3"}, "strings": {}})", "\"lewel\""},
        {"FractionalInteger", R"({"version": 1, "integers": {"fx": 1.5}, "strings": {}})", "\"fx\""},
        {"IntegerOutOfRange", R"({"version": 1, "integers": {"ilesmierci": 4294967296}, "strings": {}})",
         "int range"},
        {"StringAsNumber", R"({"version": 1, "integers": {}, "strings": {"jump": 32}})", "\"jump\""},
        {"IntegersNotAnObject", R"({"version": 1, "integers": [1], "strings": {}})", "\"integers\""},
        {"StringsMissing", R"({"version": 1, "integers": {}})", "\"strings\""},
        {"KeyOfBothKinds", R"({"version": 1, "integers": {"use": 1}, "strings": {"use": "Z"}})",
         "both as an integer and as a string"},
        {"TooLarge", padded, "larger than"},
    };
}

class DamagedPreferenceFileTest : public PreferenceStoreFileTest,
                                  public ::testing::WithParamInterface<std::tuple<DamagedFile, bool>> {};

// Follows one damaged file through its whole course: loading reports it and moves it aside, values
// come from the backup or start empty, and the next flush writes a good main file that reopens
// without a report.
TEST_P(DamagedPreferenceFileTest, IsKeptAsideReportedOnceAndReplacedByBackupOrEmpty) {
    const auto& [damage, haveBackup] = GetParam();
    if (haveBackup) {
        writeGoodFile(backup_, 17, "Up");
    }
    writeBytes(path_, damage.bytes);

    LogLines log;
    PreferenceStore store(path_, log.sink());

    EXPECT_EQ(store.getInt("lewel"), haveBackup ? 17 : 0);
    // "jump" is in the good backup and in several of the damaged texts, so without a backup its
    // presence would mean that a rejected file was partly loaded.
    EXPECT_EQ(store.hasKey("jump"), haveBackup) << "nothing of the damaged file may leak in";
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    const std::string& line = log.lines[0];
    EXPECT_NE(line.find(path_.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(damage.expectedPhrase), std::string::npos) << line;
    EXPECT_NE(line.find(haveBackup ? "using the backup" : "starting with empty"), std::string::npos) << line;

    const fs::path aside = folder_ / "prefs.json.damaged-1";
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_EQ(readBytes(aside), damage.bytes) << "the damaged file is kept byte for byte";
    // The damaged file was moved, not copied, so the main path stays free until the flush below.
    EXPECT_FALSE(fs::exists(path_));

    // Only one new key is set, yet the reopened store must also give 17 when there was a backup:
    // the flush writes the restored values along with the new one.
    store.setInt("ilebaterii", 1);
    ASSERT_TRUE(store.flush());
    LogLines reopenLog;
    PreferenceStore reopened(path_, reopenLog.sink());
    EXPECT_EQ(reopened.getInt("ilebaterii"), 1);
    EXPECT_EQ(reopened.getInt("lewel"), haveBackup ? 17 : 0);
    EXPECT_TRUE(reopenLog.lines.empty()) << reopenLog.all();
}

// Pairs each damaged text with both backup settings: 16 texts make 32 tests, with names such as
// EmptyWithBackup and EmptyNoBackup.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedPreferenceFileTest,
                         ::testing::Combine(::testing::ValuesIn(damagedFiles()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<DamagedPreferenceFileTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithBackup" : "NoBackup");
                         });

/// Sets or clears an environment variable for one scope, restoring it afterwards.
class ScopedEnv {
public:
    // A missing value clears the variable, which differs from setting it to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old text is copied before the change, because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time when it ended, perhaps over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor clears it again.
    std::optional<std::string> old_;
};

TEST(PreferenceStoreTest, DefaultPathFollowsOverrideThenDataHomeThenHome) {
    struct Case {
        std::optional<std::string> prefs, dataHome, home;
        std::string expected;
    };
    // The first row sets all three, and the override wins as a complete file path. An empty
    // override counts as none, and a relative data folder is passed over in favour of the home
    // folder. The other two sources are folders, to which the rest of the path is added.
    const std::vector<Case> cases = {
        {"/tmp/run/p.json", "/data", "/home/a", "/tmp/run/p.json"},
        {std::nullopt, "/data", "/home/a", "/data/deeplight/prefs.json"},
        {"", "/data", "/home/a", "/data/deeplight/prefs.json"},
        {std::nullopt, std::nullopt, "/home/a", "/home/a/.local/share/deeplight/prefs.json"},
        {std::nullopt, "relative/data", "/home/a", "/home/a/.local/share/deeplight/prefs.json"},
    };
    for (const Case& c : cases) {
        // The three guards end with each pass, so no case sees the variables of the one before.
        ScopedEnv prefs("DEEPLIGHT_PREFS", c.prefs);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::defaultPath(), fs::path(c.expected))
            << "DEEPLIGHT_PREFS=" << c.prefs.value_or("<unset>")
            << " XDG_DATA_HOME=" << c.dataHome.value_or("<unset>");
    }
}

}  // namespace
}  // namespace deeplight
