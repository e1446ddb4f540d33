#include "platform/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deeplight {

namespace {

constexpr int kFileMode = 0644;
constexpr int kMaxAsideSlots = 100000;  // far beyond any real count; only bounds the loop
constexpr std::size_t kReadChunkBytes = 64 * 1024;

std::string describeErrno(const std::string& what, const std::filesystem::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

/// Closes a descriptor on every way out of a scope.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;

    int get() const { return fd_; }

    /// Closes now so that a failing close (delayed write error) can be reported.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool fsyncRetrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

/// Writes and syncs the temporary file; its name only becomes visible as the real
/// file through the rename that follows.
bool writeTemporary(const std::filesystem::path& temp, std::string_view contents, std::string& error) {
    FdGuard fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
    if (fd.get() < 0) {
        error = describeErrno("cannot create", temp, errno);
        return false;
    }
    if (!writeAll(fd.get(), contents)) {
        error = describeErrno("cannot write", temp, errno);
        return false;
    }
    if (!fsyncRetrying(fd.get())) {
        error = describeErrno("cannot sync", temp, errno);
        return false;
    }
    if (!fd.close()) {
        error = describeErrno("cannot close", temp, errno);
        return false;
    }
    return true;
}

/// Makes `backup` a copy of the current `file`. A hard link under a temporary name
/// renamed over the backup keeps `file` in place all along; where the file system
/// has no hard links the file itself is renamed, and a reader that finds no main
/// file falls back to the backup.
bool keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error) {
    const std::filesystem::path backupTemp = withSuffix(backup, ".tmp");
    ::unlink(backupTemp.c_str());  // a leftover of an interrupted flush
    if (::link(file.c_str(), backupTemp.c_str()) == 0) {
        if (::rename(backupTemp.c_str(), backup.c_str()) != 0) {
            error = describeErrno("cannot rename backup to", backup, errno);
            ::unlink(backupTemp.c_str());
            return false;
        }
        return true;
    }
    const int linkError = errno;
    if (linkError == ENOENT) {
        return true;  // no previous file: nothing to keep
    }
    if (::rename(file.c_str(), backup.c_str()) != 0) {
        error = describeErrno("cannot keep backup", backup, errno);
        return false;
    }
    return true;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "an unusual entry";
}

bool ensureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    const bool created = std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    if (created) {
        // The new folder's own name must reach storage too, or a crash could lose
        // the folder along with the file in it.
        std::string ignored;
        DurableFile::syncFolder(folderOf(folder), ignored);
    }
    return true;
}

}  // namespace

DurableFile::ReadResult DurableFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Not blocking: opening a pipe with no writer would wait for one forever.
    FdGuard fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        const int err = errno;
        // A path through a plain file (ENOTDIR) cannot hold the file either.
        const bool missing = err == ENOENT || err == ENOTDIR;
        result.status = missing ? ReadStatus::kMissing : ReadStatus::kUnreadable;
        if (!missing) {
            result.error = describeErrno("cannot open", file, err);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = ReadStatus::kUnreadable;
        result.error = describeErrno("cannot look at", file, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::kNotAFile;
        result.error = file.string() + " is " + kindOf(info.st_mode) + ", not a file";
        return result;
    }
    result.status = ReadStatus::kOk;
    char buffer[kReadChunkBytes];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = ReadStatus::kUnreadable;
            result.error = describeErrno("cannot read", file, errno);
            result.contents.clear();
            return result;
        }
        if (got == 0) {
            return result;
        }
        const std::size_t room = maxBytes - result.contents.size();
        const auto count = static_cast<std::size_t>(got);
        result.contents.append(buffer, count < room ? count : room);
        if (count > room) {
            result.complete = false;
            return result;
        }
    }
}

bool DurableFile::replace(const std::filesystem::path& file, std::string_view contents,
                          const std::filesystem::path* backup, std::string& error) {
    const std::filesystem::path folder = folderOf(file);
    if (!ensureFolder(folder, error)) {
        return false;
    }
    const std::filesystem::path temp = withSuffix(file, ".tmp");
    if (!writeTemporary(temp, contents, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (backup != nullptr && !keepBackup(file, *backup, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = describeErrno("cannot rename temporary file over", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return syncFolder(folder, error);
}

std::optional<std::filesystem::path> DurableFile::moveAside(const std::filesystem::path& file,
                                                            std::string_view tag, std::string& error) {
    struct stat own {};
    if (::lstat(file.c_str(), &own) == 0 && !S_ISREG(own.st_mode) && !S_ISLNK(own.st_mode)) {
        error = "cannot move aside " + file.string() + ": it is " + kindOf(own.st_mode) + ", not a file";
        return std::nullopt;
    }
    const std::string prefix = "." + std::string(tag) + "-";
    for (int slot = 1; slot <= kMaxAsideSlots; ++slot) {
        std::filesystem::path candidate = withSuffix(file, prefix + std::to_string(slot));
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) {
            continue;  // an earlier damaged copy: keep it
        }
        if (::rename(file.c_str(), candidate.c_str()) != 0) {
            error = describeErrno("cannot move aside", file, errno);
            return std::nullopt;
        }
        return candidate;
    }
    error = "cannot move aside " + file.string() + ": too many earlier copies";
    return std::nullopt;
}

bool DurableFile::syncFolder(const std::filesystem::path& folder, std::string& error) {
    FdGuard fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = describeErrno("cannot open folder", folder, errno);
        return false;
    }
    if (!fsyncRetrying(fd.get())) {
        error = describeErrno("cannot sync folder", folder, errno);
        return false;
    }
    return true;
}

}  // namespace deeplight
