#include "platform/system/SystemServices.h"

namespace deeplight {

namespace {
constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxLinkLength = 2048;
constexpr std::size_t kQuotedLength = 120;

// A refused link is quoted in the log: cut short, without control characters.
std::string quoted(std::string_view url) {
    std::string out(url.substr(0, kQuotedLength));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || u == 0x7f) c = '?';
    }
    if (url.size() > kQuotedLength) out += "...";
    return "\"" + out + "\"";
}
}  // namespace

bool SystemServices::isOpenableLink(std::string_view url, std::string& reason) {
    if (url.size() > kMaxLinkLength) {
        reason = "the link is longer than " + std::to_string(kMaxLinkLength) + " characters";
        return false;
    }
    if (!url.starts_with(kScheme)) {
        reason = "only https:// links are opened";
        return false;
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) {
            reason = "the link holds a space or a control character";
            return false;
        }
    }
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '-' || host.find('@') != std::string_view::npos) {
        reason = "the link has no plain host name";
        return false;
    }
    return true;
}

bool SystemServices::openLink(std::string_view url) {
    std::string reason;
    if (!isOpenableLink(url, reason)) {
        if (sink_) sink_("link " + quoted(url) + " refused: " + reason);
        return false;
    }
    return openCheckedLink(std::string(url));
}

}  // namespace deeplight
