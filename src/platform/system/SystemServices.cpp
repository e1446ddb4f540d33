/*
 * Decides which web links may leave the game. openLink() runs a link through isOpenableLink(),
 * which checks length, scheme, stray characters, host and tail in that order and stops at the
 * first failure with a reason. A refused link is reported to the message sink, and an accepted one
 * goes to the front end's openCheckedLink(), whose result is returned.
 */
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
        // Plain char may be signed, and bytes from 0x80 up would then be negative and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || u == 0x7f) c = '?';
    }
    // Tested on the full length, so a 121-character link shows 120 characters and the dots.
    if (url.size() > kQuotedLength) out += "...";
    return "\"" + out + "\"";
}

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// Letters, digits, hyphens and dots, in labels that neither start nor end
/// with a hyphen, then an optional ":port".
bool isPlainHost(std::string_view host) {
    constexpr std::size_t kMaxPortDigits = 5;
    constexpr long kMaxPort = 65535;
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        // The digit limit also keeps the sum below from overflowing: 65536 gets through here and
        // fails against kMaxPort.
        if (port.empty() || port.size() > kMaxPortDigits) return false;
        long number = 0;
        for (const char c : port) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number > kMaxPort) return false;
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    std::size_t labelStart = 0;
    // Runs one step past the end so that the last label is checked too; "a..b" and "a.b." fail on
    // an empty label.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!isAsciiAlnum(host[i]) && host[i] != '-') return false;
            continue;
        }
        const std::string_view label = host.substr(labelStart, i - labelStart);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        labelStart = i + 1;
    }
    return true;
}

/// Path, query and fragment in the encoded form: unreserved characters, the
/// separators a link needs, and %XX for everything else. Quotes, semicolons,
/// pipes, dollars, backquotes and brackets never pass.
bool isEncodedTail(std::string_view tail) {
    constexpr std::string_view kAllowed = "-._~/?#=&+,:@";
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '%') {
            // Both hex digits must exist before they are read: "/%2F" passes, "/%2" does not.
            if (i + 2 >= tail.size() || !isHex(tail[i + 1]) || !isHex(tail[i + 2])) return false;
            i += 2;
        } else if (!isAsciiAlnum(c) && kAllowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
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
    // Without a separator hostEnd is npos, the host takes the whole rest and the tail is empty,
    // which passes.
    const std::string_view host = rest.substr(0, hostEnd);
    if (!isPlainHost(host)) {
        reason = "the link has no plain host name (letters, digits, hyphens and dots, and a port)";
        return false;
    }
    if (!isEncodedTail(rest.substr(host.size()))) {
        reason = "the link's path holds a character that must be written %XX";
        return false;
    }
    return true;
}

bool SystemServices::openLink(std::string_view url) {
    std::string reason;
    if (!isOpenableLink(url, reason)) {
        // Calling an empty std::function would throw, so the message is dropped when no sink is
        // set.
        if (sink_) sink_("link " + quoted(url) + " refused: " + reason);
        return false;
    }
    return openCheckedLink(std::string(url));
}

}  // namespace deeplight
