#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace deeplight {

/// Named integers and strings that outlive scenes and runs of the game: progress,
/// statistics, settings and key bindings.
///
/// Reads and writes work on memory only; flush() makes the current values durable
/// (see docs/preferences.md for the file and its recovery). A key holds either an
/// integer or a string: writing one kind replaces a value of the other kind under
/// the same name, and reading a key as the kind it does not hold gives the read's
/// default. Keys are never deleted. Not thread-safe: the game loop owns the store.
///
/// Nothing here throws to the caller, and a bad or missing file never stops the
/// game: problems are reported once through the log sink.
class PreferenceStore {
public:
    /// Receives one complete line per event worth telling the player's log.
    using LogSink = std::function<void(const std::string&)>;

    /// Version written to and accepted from the file.
    static constexpr int kFileVersion = 1;
    /// Files larger than this are taken as damaged; a real one holds about 60 keys.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// A store kept in memory only: flush() succeeds without touching storage.
    /// Used by tests and by runs that must not change the player's settings.
    explicit PreferenceStore(LogSink log = {});

    /// Loads the store from `file` (see docs/preferences.md for recovery from a
    /// damaged file). A missing file gives an empty store and no log line.
    /// `log` defaults to standard error.
    explicit PreferenceStore(std::filesystem::path file, LogSink log = {});

    /// Flushes writes not yet durable: the application's orderly end.
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = delete;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    /// The integer stored under `key`; 0 when absent or holding a string.
    /// Allocates nothing, so it is safe to call every frame.
    int getInt(std::string_view key) const;

    /// Stores `value` under `key`, replacing a string of that name.
    void setInt(std::string_view key, int value);

    /// The string stored under `key`; `def` when absent or holding an integer.
    std::string getString(std::string_view key, std::string_view def) const;

    /// Stores `value` under `key`, replacing an integer of that name.
    void setString(std::string_view key, std::string_view value);

    /// Whether `key` holds a value of either kind.
    bool hasKey(std::string_view key) const;
    /// Keys held (a key written for the first time makes its entry: tools
    /// tell that event from steady play).
    std::size_t keyCount() const { return values_.size(); }

    /// Makes every write so far durable. Skips the write when nothing changed since
    /// the last successful flush. Returns false (and logs once per run of failures)
    /// when the file could not be written; the values stay in memory.
    bool flush();

    /// The file this store loads from and flushes to; empty for a memory-only store.
    const std::filesystem::path& path() const { return path_; }

    /// Whether some write is not yet durable (a later flush() has work to do).
    bool hasUnflushedWrites() const { return dirty_; }

    /// Where the game keeps its preferences: $DEEPLIGHT_PREFS when set, else
    /// $XDG_DATA_HOME/deeplight/prefs.json, else ~/.local/share/deeplight/prefs.json.
    /// The folder is created by the first flush, not here.
    static std::filesystem::path defaultPath();

private:
    using Value = std::variant<int, std::string>;

    /// Lets a std::string_view (or a literal) look up a std::string key without
    /// building a temporary string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    /// What loading one file gave.
    struct LoadedFile;

    void load();
    static LoadedFile loadFile(const std::filesystem::path& file);
    static std::string parse(const std::string& text, ValueMap& values);
    void recover(const LoadedFile& main, LoadedFile& backup);
    std::string moveAside(const std::filesystem::path& file, bool& stayed) const;
    bool clearDamagedFiles(std::string& error);
    std::string serialize() const;
    void writeLog(const std::string& line) const;
    std::filesystem::path backupPath() const;

    std::filesystem::path path_;
    LogSink log_;
    ValueMap values_;
    bool dirty_ = false;
    /// The file under path_ is one this store loaded or wrote, so a flush may keep
    /// it as the backup; a damaged or unreadable file must never become the backup.
    bool fileIsGood_ = false;
    bool lastFlushFailed_ = false;
    /// A damaged main file or backup could not be moved aside and still sits
    /// under its name: no save may replace it.
    bool damagedMainInPlace_ = false;
    bool damagedBackupInPlace_ = false;
    /// The path names a folder, a device or a pipe: nothing is read or written there.
    bool notAFile_ = false;
};

}  // namespace deeplight
