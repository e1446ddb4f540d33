#include "app/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace deeplight {
namespace {

constexpr std::string_view kScheme = "https://";

bool hasBadCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;  // controls and spaces
    });
}

}  // namespace

std::string LinkOpener::checkLink(std::string_view url) {
    if (url.size() > kMaxLinkLength) return "the link is longer than 2048 characters";
    if (url.substr(0, kScheme.size()) != kScheme) return "only https:// links are opened";
    if (hasBadCharacter(url)) return "the link holds spaces or control characters";
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '-' || host.find('@') != std::string_view::npos)
        return "the link has no plain host name";
    return "";
}

bool LinkOpener::open(std::string_view url, std::string& error) {
    reapFinished();
    error = checkLink(url);
    if (!error.empty()) return false;
    std::string program = program_;
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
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
        return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
    });
}

}  // namespace deeplight
