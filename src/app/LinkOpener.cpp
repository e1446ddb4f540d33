/*
 * Checks a link, starts the helper program with it and keeps the process id until the helper has
 * ended. Each open first collects finished helpers, so the list does not grow with every link.
 */
#include "app/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/system/SystemServices.h"

extern char** environ;

namespace deeplight {

std::string LinkOpener::checkLink(std::string_view url) {
    std::string reason;
    return SystemServices::isOpenableLink(url, reason) ? std::string() : reason;
}

bool LinkOpener::open(std::string_view url, std::string& error) {
    reapFinished();
    error = checkLink(url);
    if (!error.empty()) return false;
    std::string program = program_;
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // The result is the error number itself, which is why strerror takes rc and not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    running_.push_back(pid);
    return true;
}

void LinkOpener::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so only those ids are kept.
        return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
    });
}

}  // namespace deeplight
