#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace deeplight {

/// Whole-file reads and crash-safe whole-file replacement on POSIX file systems.
///
/// A replacement goes through a temporary file in the same folder, so a crash or a
/// kill at any moment leaves either the complete old contents or the complete new
/// ones under the file's name, never a mix. Nothing here throws; failures come back
/// as false (or an empty optional) with a message naming the file and the reason.
class DurableFile {
public:
    /// Outcome of reading a whole file.
    enum class ReadStatus {
        kOk,          ///< the file was read; see ReadResult::complete
        kMissing,     ///< no file of that name
        kUnreadable,  ///< the file exists but could not be read (see ReadResult::error)
        kNotAFile,    ///< the name holds a folder, a device, a pipe or a socket, left unopened or unread
    };

    /// What read() found.
    struct ReadResult {
        ReadStatus status = ReadStatus::kMissing;  ///< whether the file was there and readable
        std::string contents;                      ///< the bytes read (at most maxBytes of them)
        bool complete = true;                      ///< false when the file is longer than maxBytes
        std::string error;                         ///< reason when status is kUnreadable
    };

    DurableFile() = delete;

    /// Reads a whole regular file, keeping at most `maxBytes` of it. Anything else
    /// under the name is never read (a pipe would block, a device never end).
    static ReadResult read(const std::filesystem::path& file, std::size_t maxBytes);

    /// Replaces `file` by `contents` durably: writes "<file>.tmp" in the same folder,
    /// syncs it, renames it over `file` and syncs the folder. The folder is created
    /// when missing. When `backup` is given and `file` exists, the old file becomes
    /// `backup` first, without any moment at which `file` is missing on systems with
    /// hard links. Returns false and fills `error` on failure; the old file stays.
    static bool replace(const std::filesystem::path& file, std::string_view contents,
                        const std::filesystem::path* backup, std::string& error);

    /// Renames `file` to "<file>.<tag>-<n>" with the smallest n not yet taken, so
    /// that earlier copies are never overwritten. Only a regular file (or a link) is
    /// moved: a folder or a device keeps its name. Returns the new name, or nothing
    /// with `error` filled.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                          std::string_view tag, std::string& error);

    /// Flushes a folder's entry list (renames, new names) to storage.
    static bool syncFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace deeplight
