#pragma once
// Opens a web link in the system's browser: xdg-open started with an argument
// list (posix_spawn, never a shell), and only for https:// links, so a link
// from a settings file can never run a command.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace deeplight {

class LinkOpener {
public:
    /// Why `url` may not be opened, or "" when it may: an https:// link with a
    /// plain host, no spaces or control characters, at most 2048 long. Checked
    /// again here, where the helper starts, whoever checked before.
    static std::string checkLink(std::string_view url);

    explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    /// Collects the helpers that have ended; those still running are left be.
    ~LinkOpener() { reapFinished(); }

    /// Starts the browser helper; false with `error` when the link is refused
    /// or the helper cannot be started. Does not wait for it.
    bool open(std::string_view url, std::string& error);
    /// Collects helpers that have ended (no zombies left behind).
    void reapFinished();

private:
    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace deeplight
