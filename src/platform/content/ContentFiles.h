#pragma once
// Reads content files from disk, or from in-memory stand-ins (tests and the
// fuzzer put a file's contents in place of the real one).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace deeplight {

class ContentFiles {
public:
    /// Reads the whole file; false with a message naming it.
    bool read(const std::filesystem::path& file, std::string& out, std::string& error) const;
    bool exists(const std::filesystem::path& file) const;
    /// Files of `dir` (not its subfolders) whose extension is `extension`
    /// (".json"), sorted by name; stand-ins included.
    std::vector<std::filesystem::path> list(const std::filesystem::path& dir, std::string_view extension) const;

    /// How messages show a path (the library shows it from the content folder).
    void setDisplay(std::function<std::string(const std::filesystem::path&)> display) { display_ = std::move(display); }

    /// The file parsed as JSON (messages name it as `shownFile`), or nullptr
    /// with a message. A file is read and parsed once and kept, so that
    /// loading a level again (after every death) touches neither the disk nor
    /// the parser; forgetParsed() and new stand-ins drop what is kept.
    std::shared_ptr<const nlohmann::json> readJson(const std::filesystem::path& file, const std::string& shownFile,
                                                   std::string& error) const;
    /// Forgets every parsed file (the designer's reload reads them again).
    void forgetParsed();
    /// Off: readJson() reads and parses the file every time (tests compare
    /// both ways).
    void setKeepParsed(bool on) {
        keepParsed_ = on;
        if (!on) forgetParsed();
    }

    /// What a loader made once from part of a kept document (a map layer's
    /// objects with their templates folded in), or nullptr. It is kept with
    /// the document and dropped with it, so a level loaded again builds from
    /// it without reading the description again.
    std::shared_ptr<void> prepared(const void* part) const;
    /// Keeps `made` for `part` of `doc` (which it keeps alive); nothing while
    /// parsed files are not kept.
    void keepPrepared(const void* part, std::shared_ptr<const nlohmann::json> doc, std::shared_ptr<void> made) const;

    /// Makes `contents` stand for `file` until clearStandIns().
    void setStandIn(const std::filesystem::path& file, std::string contents);
    void clearStandIns();

    /// Largest file read, in bytes: a guard against reading a huge file by mistake.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

private:
    static std::string key(const std::filesystem::path& file);
    std::map<std::string, std::string, std::less<>> standIns_;
    mutable std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> parsed_;
    struct Prepared {
        std::shared_ptr<const nlohmann::json> doc;  // keeps the part's address from being reused
        std::shared_ptr<void> made;
    };
    mutable std::map<const void*, Prepared> prepared_;
    bool keepParsed_ = true;
    std::function<std::string(const std::filesystem::path&)> display_;
};

}  // namespace deeplight
