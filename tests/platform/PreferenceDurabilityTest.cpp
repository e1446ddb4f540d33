// Kills a process in the middle of saving preferences, again and again, and checks
// that the file left behind always holds one complete save: the one before the
// kill or the one in progress, never a mix and never nothing.
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace deeplight {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr unsigned kSeed = 20240611;
/// Longest wait before a kill; a save with its fsyncs takes a few milliseconds on a
/// disk, so the kills land before, inside and between saves.
constexpr int kMaxDelayMicros = 6000;
constexpr int kCounterKeys = 58;  // with "generation" and "mixed", about 60 keys
constexpr int kExitLogged = 3;
constexpr int kExitFlushFailed = 4;

std::string counterKey(int index) {
    return "counter" + std::to_string(index);
}

/// Sets every key from one generation number. "mixed" changes kind between
/// generations, so a half-applied save would also show as a wrong kind.
void writeGeneration(PreferenceStore& store, int generation) {
    store.setInt("generation", generation);
    for (int i = 0; i < kCounterKeys; ++i) {
        store.setInt(counterKey(i), generation);
    }
    if (generation % 2 == 0) {
        store.setInt("mixed", generation);
    } else {
        store.setString("mixed", "generation " + std::to_string(generation));
    }
}

/// Empty when the store holds one whole generation, else what is wrong.
std::string checkWholeGeneration(const PreferenceStore& store) {
    if (!store.hasKey("generation")) {
        return "the store is empty";
    }
    const int generation = store.getInt("generation");
    for (int i = 0; i < kCounterKeys; ++i) {
        if (store.getInt(counterKey(i)) != generation) {
            return counterKey(i) + " = " + std::to_string(store.getInt(counterKey(i))) + " in generation " +
                   std::to_string(generation);
        }
    }
    const bool mixedOk = generation % 2 == 0
                             ? store.getInt("mixed") == generation && store.getString("mixed", "") == ""
                             : store.getString("mixed", "") == "generation " + std::to_string(generation);
    return mixedOk ? "" : "\"mixed\" does not match generation " + std::to_string(generation);
}

/// The child: loads, tells the parent it is ready, then saves new generations until killed.
[[noreturn]] void flushForever(const fs::path& path, int readyFd) {
    PreferenceStore store(path, [](const std::string&) { ::_exit(kExitLogged); });
    int generation = store.getInt("generation");
    const char ready = 'r';
    if (::write(readyFd, &ready, 1) != 1) {
        ::_exit(kExitFlushFailed);
    }
    for (;;) {
        writeGeneration(store, ++generation);
        if (!store.flush()) {
            ::_exit(kExitFlushFailed);
        }
    }
}

/// Starts a flushing child and returns once it has loaded the store, so that the
/// delay before the kill falls into its saves rather than its start-up.
pid_t startFlusher(const fs::path& path) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        flushForever(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    while (child > 0 && ::read(pipeFds[0], &ready, 1) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    return child;
}

TEST(PreferenceDurabilityTest, KilledSaveLeavesTheOldOrTheNewValuesWhole) {
    std::string pattern = (fs::path(::testing::TempDir()) / "deeplight-durability-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path path = folder / "prefs.json";
    {
        PreferenceStore first(path);
        writeGeneration(first, 0);
        ASSERT_TRUE(first.flush());
    }

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);
    int lastGeneration = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = startFlusher(path);
        ASSERT_GT(child, 0) << "cannot start the flushing process";
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the flusher stopped by itself with exit code " << WEXITSTATUS(status) << " (" << kExitLogged
            << ": it logged a problem, " << kExitFlushFailed << ": a flush failed)";

        std::string logged;
        PreferenceStore reopened(path, [&logged](const std::string& line) { logged += line + "\n"; });
        ASSERT_EQ(logged, "") << "after kill " << kill;
        ASSERT_EQ(checkWholeGeneration(reopened), "") << "after kill " << kill;
        const int generation = reopened.getInt("generation");
        ASSERT_GE(generation, lastGeneration) << "a completed save was lost after kill " << kill;
        lastGeneration = generation;

        fs::path backup = path;
        backup += ".bak";
        if (fs::exists(backup)) {
            PreferenceStore previous(backup, [&logged](const std::string& line) { logged += line + "\n"; });
            ASSERT_EQ(logged, "") << "backup after kill " << kill;
            ASSERT_EQ(checkWholeGeneration(previous), "") << "backup after kill " << kill;
            ASSERT_LE(previous.getInt("generation"), generation) << "after kill " << kill;
        }
    }
    ::testing::Test::RecordProperty("generations_saved", lastGeneration);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace deeplight
