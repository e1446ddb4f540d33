// What the preference store does when its path is not an ordinary file, or
// when a damaged file cannot be moved out of the way.
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace deeplight {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    // Stream buffer iterators skip no whitespace, so the bytes come back exactly. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "deeplight-prefpath-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so the pattern must be writable
        // and holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // One test takes away write permission, and a folder without it does not let its entries
        // be removed, so the rights come back first.
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    PreferenceStore::LogSink sink() {
        // The sink points at the fixture, so a store using it must end before the fixture does;
        // stores local to a test body do.
        return [this](const std::string& line) { log_.push_back(line); };
    }
    fs::path folder_;
    std::vector<std::string> log_;
};

TEST_F(PreferencePathTest, AFolderADeviceOrAPipeIsNeverRenamedWrittenOrWaitedOn) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path dir = folder_ / "dir";
    fs::create_directory(dir);
    struct Case {
        fs::path path;
        const char* kind;
    };
    for (const Case& c : {Case{dir, "a folder"}, Case{"/dev/null", "a device"}, Case{pipe, "a pipe"}}) {
        // The log is shared by the cases, and each one expects exactly one line of its own.
        log_.clear();
        const auto started = std::chrono::steady_clock::now();
        {
            // The inner scope puts the store's destructor inside the timed part. A write is still
            // pending then, so the save on destruction must neither wait on the pipe nor add a
            // second log line.
            PreferenceStore store(c.path, sink());
            store.setInt("lewel", 31);
            EXPECT_EQ(store.getInt("lewel"), 31) << "the store still works in memory";
            EXPECT_FALSE(store.flush()) << c.path;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.path;
        ASSERT_EQ(log_.size(), 1u) << c.path;
        EXPECT_NE(log_[0].find(c.kind), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find("kept in memory"), std::string::npos) << log_[0];
        EXPECT_FALSE(fs::exists(fs::path(c.path.string() + ".damaged-1"))) << c.path;
        EXPECT_FALSE(fs::exists(fs::path(c.path.string() + ".tmp"))) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A name so long that the ".damaged-1" copy cannot be made, while the ".tmp" a
// save writes still can: the damaged file must survive every save.
TEST_F(PreferencePathTest, ADamagedFileThatCouldNotBeMovedAsideIsNeverSavedOver) {
    // Common file systems allow 255 bytes in a name: 250 plus ".tmp" is 254 and fits, while 250
    // plus ".damaged-1" is 260 and does not.
    const fs::path file = folder_ / std::string(250, 'p');
    const std::string damaged = "{\"version\": 1, \"integers\": {\"lewel\": 30}";  // cut short
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file, std::ios::binary) << damaged;
    PreferenceStore store(file, sink());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("not saved over"), std::string::npos) << log_[0];
    store.setInt("lewel", 31);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readBytes(file), damaged);
    EXPECT_EQ(log_.size(), 2u) << "one line for the first failed save, none for the next";
}

TEST_F(PreferencePathTest, ADamagedFileIsMovedAsideByTheFirstSaveOnceTheFolderIsWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    const fs::path file = folder_ / "prefs.json";
    std::ofstream(file, std::ios::binary) << "garbage";
    // Reading and entering the folder still work, so the store can see the damage, but nothing can
    // be renamed or created there.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceStore store(file, sink());
    store.setInt("lewel", 31);
    EXPECT_FALSE(store.flush());
    fs::permissions(folder_, fs::perms::owner_all);
    // The same store tries again without a new write: the pending value survived the failed save,
    // and the garbage is moved aside before the new file takes its place.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readBytes(folder_ / "prefs.json.damaged-1"), "garbage");
    EXPECT_EQ(PreferenceStore(file).getInt("lewel"), 31);
}

}  // namespace
}  // namespace deeplight
