#include "platform/PreferenceStore.h"

#include "platform/DurableFile.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

namespace deeplight {

namespace {

constexpr const char* kVersionField = "version";
constexpr const char* kIntegersField = "integers";
constexpr const char* kStringsField = "strings";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kAsideTag = "damaged";
constexpr int kJsonIndent = 2;

bool fitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX;
    }
    return false;
}

std::string validateSection(const nlohmann::json& root, const char* field, bool wantIntegers) {
    const auto section = root.find(field);
    if (section == root.end() || !section->is_object()) {
        return std::string("has no \"") + field + "\" object";
    }
    for (const auto& [key, value] : section->items()) {
        const bool ok = wantIntegers ? fitsInt(value) : value.is_string();
        if (!ok) {
            return std::string("holds ") + describeJsonValue(value) + " under " + describeJsonValue(key) + " in \"" + field +
                   "\", which is not " + (wantIntegers ? "a whole number in int range" : "a string");
        }
    }
    return {};
}

/// Stores `value` under `key` as a T, replacing a value of the other kind.
/// Returns whether that changed what the map held: writing the value already
/// there leaves no work for flush().
template <class T, class Map, class Given>
bool storeAs(Map& values, std::string_view key, const Given& value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), T(value));
        return true;
    }
    const T* held = std::get_if<T>(&found->second);
    if (held != nullptr && *held == value) {
        return false;
    }
    found->second = T(value);
    return true;
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return ".";
}

}  // namespace

struct PreferenceStore::LoadedFile {
    enum class Status { kLoaded, kMissing, kBad, kNotAFile };
    Status status = Status::kMissing;
    ValueMap values;
    std::string problem;  ///< why a kBad file cannot be used, as a phrase after its name
};

PreferenceStore::PreferenceStore(LogSink log) : log_(std::move(log)) {}

PreferenceStore::PreferenceStore(std::filesystem::path file, LogSink log)
    : path_(std::move(file)), log_(std::move(log)) {
    load();
}

PreferenceStore::~PreferenceStore() {
    try {
        flush();
    } catch (...) {
        // A throwing log sink must not turn the orderly end into a crash.
    }
}

int PreferenceStore::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : 0;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    dirty_ |= storeAs<int>(values_, key, value);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::string(def);
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(def);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    dirty_ |= storeAs<std::string>(values_, key, value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::flush() {
    if (!dirty_) {
        return true;
    }
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (notAFile_) {
        return false;  // told once at start: the values stay in memory for the run
    }
    std::string error;
    if (!clearDamagedFiles(error)) {
        if (!lastFlushFailed_) {
            writeLog("Could not save preferences to " + path_.string() + ": " + error +
                     "; the damaged file is kept and the values stay in memory.");
        }
        lastFlushFailed_ = true;
        return false;
    }
    const std::filesystem::path backup = backupPath();
    const bool keepBackup = fileIsGood_ && !damagedBackupInPlace_;
    if (!DurableFile::replace(path_, serialize(), keepBackup ? &backup : nullptr, error)) {
        if (!lastFlushFailed_) {
            writeLog("Could not save preferences to " + path_.string() + ": " + error +
                     "; the values stay in memory and the next save tries again.");
        }
        lastFlushFailed_ = true;
        return false;
    }
    if (lastFlushFailed_) {
        writeLog("Saved preferences to " + path_.string() + " again.");
    }
    lastFlushFailed_ = false;
    dirty_ = false;
    fileIsGood_ = true;
    return true;
}

std::filesystem::path PreferenceStore::defaultPath() {
    if (const char* overridden = std::getenv("DEEPLIGHT_PREFS");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    // Relative XDG folders are to be ignored, as the base-directory rules say.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "deeplight" / "prefs.json";
    }
    return homeFolder() / ".local" / "share" / "deeplight" / "prefs.json";
}

/// A damaged file that could not be moved aside at start (a read-only folder)
/// must not be lost to a save: it is moved aside now, or the save waits.
bool PreferenceStore::clearDamagedFiles(std::string& error) {
    if (damagedMainInPlace_) {
        const auto aside = DurableFile::moveAside(path_, kAsideTag, error);
        if (!aside) {
            return false;
        }
        damagedMainInPlace_ = false;
        writeLog("Preferences file " + path_.string() + " was damaged; moved it aside to " + aside->string() + ".");
    }
    if (damagedBackupInPlace_) {
        std::string ignored;  // without a backup kept, the damaged one is not touched
        if (const auto aside = DurableFile::moveAside(backupPath(), kAsideTag, ignored)) {
            damagedBackupInPlace_ = false;
            writeLog("Preferences backup " + backupPath().string() + " was damaged; moved it aside to " +
                     aside->string() + ".");
        }
    }
    return true;
}

void PreferenceStore::load() {
    const LoadedFile main = loadFile(path_);
    if (main.status == LoadedFile::Status::kLoaded) {
        values_ = main.values;
        fileIsGood_ = true;
        return;
    }
    if (main.status == LoadedFile::Status::kNotAFile) {
        // A folder or a device named by mistake is never renamed or written over.
        notAFile_ = true;
        LoadedFile backup = loadFile(backupPath());
        const bool backupUsable = backup.status == LoadedFile::Status::kLoaded;
        if (backupUsable) values_ = std::move(backup.values);
        writeLog("Preferences path " + main.problem + "; it is left alone and preferences are kept in memory for " +
                 "this run" + (backupUsable ? ", starting from the backup " + backupPath().string() : "") + ".");
        return;
    }
    LoadedFile backup = loadFile(backupPath());
    recover(main, backup);
}

/// The main file is missing or bad: report it, keep it aside, and fall back to the
/// backup, or to an empty store when the backup cannot be used either.
void PreferenceStore::recover(const LoadedFile& main, LoadedFile& backup) {
    using Status = LoadedFile::Status;
    const std::string backupName = backupPath().string();
    const bool backupUsable = backup.status == Status::kLoaded;
    if (main.status == Status::kBad) {
        const std::string next = backupUsable ? "using the backup " + backupName
                                 : backup.status == Status::kMissing
                                     ? "no backup, starting with empty preferences"
                                     : "trying the backup " + backupName;
        writeLog("Preferences file " + path_.string() + " " + main.problem + "; " +
                 moveAside(path_, damagedMainInPlace_) + "; " + next + ".");
    } else if (backupUsable) {
        writeLog("Preferences file " + path_.string() + " is missing; restored from the backup " +
                 backupName + ".");
    }
    if (backup.status == Status::kNotAFile) {
        damagedBackupInPlace_ = true;  // never replaced: saves keep no backup
        writeLog("Preferences backup path " + backup.problem + "; it is left alone and no backup is kept.");
    }
    if (backup.status == Status::kBad) {
        writeLog("Preferences backup " + backupName + " " + backup.problem + "; " +
                 moveAside(backupPath(), damagedBackupInPlace_) + "; starting with empty preferences.");
    }
    if (backupUsable) {
        values_ = std::move(backup.values);
        dirty_ = true;  // the next flush writes a good main file again
    }
}

PreferenceStore::LoadedFile PreferenceStore::loadFile(const std::filesystem::path& file) {
    LoadedFile result;
    DurableFile::ReadResult read = DurableFile::read(file, kMaxFileBytes);
    if (read.status == DurableFile::ReadStatus::kMissing) {
        return result;
    }
    result.status = LoadedFile::Status::kBad;
    if (read.status == DurableFile::ReadStatus::kNotAFile) {
        result.status = LoadedFile::Status::kNotAFile;
        result.problem = read.error;
        return result;
    }
    if (read.status == DurableFile::ReadStatus::kUnreadable) {
        result.problem = "cannot be read (" + read.error + ")";
    } else if (!read.complete) {
        result.problem = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        result.problem = parse(read.contents, result.values);
    }
    if (result.problem.empty()) {
        result.status = LoadedFile::Status::kLoaded;
    }
    return result;
}

/// Fills `values` from the file's text; returns what is wrong with it, or nothing.
/// The whole file is checked before anything is taken from it, so a damaged file
/// never gives half of its values.
std::string PreferenceStore::parse(const std::string& text, ValueMap& values) {
    if (text.empty()) {
        return "is empty";
    }
    nlohmann::json root;
    if (std::string reason; !parseJson(text, root, reason)) {
        return "is not valid JSON (" + reason + ")";
    }
    if (!root.is_object()) {
        return "does not hold a JSON object";
    }
    const auto version = root.find(kVersionField);
    if (version == root.end()) {
        return std::string("has no \"") + kVersionField + "\" field";
    }
    if (!version->is_number_integer() || version->get<std::int64_t>() != kFileVersion) {
        return "has version " + describeJsonValue(*version) + ", but this game reads version " +
               std::to_string(kFileVersion);
    }
    for (const auto& [field, wantIntegers] :
         {std::pair{kIntegersField, true}, std::pair{kStringsField, false}}) {
        if (std::string problem = validateSection(root, field, wantIntegers); !problem.empty()) {
            return problem;
        }
    }
    for (const auto& [key, value] : root[kIntegersField].items()) {
        values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
    for (const auto& [key, value] : root[kStringsField].items()) {
        if (!values.emplace(key, value.get<std::string>()).second) {
            values.clear();
            return "holds " + describeJsonValue(key) + " both as an integer and as a string";
        }
    }
    return {};
}

/// Renames a damaged file out of the way and says where it went; `stayed` tells
/// whether it is still under its own name.
std::string PreferenceStore::moveAside(const std::filesystem::path& file, bool& stayed) const {
    std::string error;
    const auto aside = DurableFile::moveAside(file, kAsideTag, error);
    stayed = !aside;
    return aside ? "moved it aside to " + aside->string()
                 : "could not move it aside (" + error + "), so it is kept where it is and not saved over";
}

std::string PreferenceStore::serialize() const {
    // Sorted keys keep the file stable from one save to the next, which makes it
    // readable and easy to compare.
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    nlohmann::ordered_json integers = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (const auto* entry : entries) {
        if (const int* number = std::get_if<int>(&entry->second)) {
            integers[entry->first] = *number;
        } else {
            strings[entry->first] = std::get<std::string>(entry->second);
        }
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root[kVersionField] = kFileVersion;
    root[kIntegersField] = std::move(integers);
    root[kStringsField] = std::move(strings);
    // Bytes that are not UTF-8 are replaced rather than refused: a save must not fail.
    return root.dump(kJsonIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void PreferenceStore::writeLog(const std::string& line) const {
    if (log_) {
        log_(line);
    } else {
        std::cerr << "deeplight: " << line << '\n';
    }
}

std::filesystem::path PreferenceStore::backupPath() const {
    std::filesystem::path backup = path_;
    backup += kBackupSuffix;
    return backup;
}

}  // namespace deeplight
