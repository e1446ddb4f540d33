// Opening the community link: only plain https links reach the browser
// helper, and it gets the link as one argument, never through a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/LinkOpener.h"

namespace deeplight {
namespace {

// checkLink returns an empty string for an accepted link and a reason otherwise, so empty() is
// compared with allowed.
TEST(LinkOpenerTest, OnlyPlainHttpsLinksPass) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // Several rows differ from an accepted link in one detail. Port 8443 passes while 99999
    // exceeds the highest port, 65535; %20 passes while %zz is not hexadecimal and %4 is cut
    // short; an & is fine in a query but not in a host name.
    const Case cases[] = {
        {"https://example.com/invite/abc", true},
        {"https://example.com", true},
        {"https://example.com?x=1#y", true},
        {"http://example.com", false},
        {"HTTPS://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example", false},
        {"https://-flag", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"https://example.com/;rm -rf ~", false},
        {"https://x;rm", false},
        {"https://evil/`id`", false},
        {"https://evil/$(id)", false},
        {"https://x|sh", false},
        {"https://x&y", false},
        {"https://example.com/a;b", false},
        {"https://example.com/it's", false},
        {"https://exa_mple.com", false},
        {"https://.example.com", false},
        {"https://example..com", false},
        {"https://example-.com", false},
        {"https://example.com:", false},
        {"https://example.com:99999", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://example.com:8443/a-b_c.d~e/%20?q=1&r=a+b#top", true},
        {"https://xn--80ak6aa92e.com/", true},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::checkLink(c.url).empty(), c.allowed) << c.url;
    }
    // Each character here is allowed, so only the length, 20 + 3000 = 3020 characters, can be the
    // reason for refusal.
    EXPECT_FALSE(LinkOpener::checkLink("https://example.com/" + std::string(3000, 'a')).empty());
}

/// A stand-in browser helper that writes its arguments, one per line.
std::filesystem::path writeFakeHelper(const std::filesystem::path& dir) {
    // "$@" keeps each argument whole and each is printed on its own line, so a link split into
    // several arguments would leave only its first piece on line one.
    const auto script = dir / "fake-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args").string()
                          << "\"\n";
    // A file made by ofstream has no execute permission, and the helper could not be started
    // without it.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

TEST(LinkOpenerTest, TheHelperGetsTheLinkAsOneArgument) {
    const auto dir = std::filesystem::temp_directory_path() / ("deeplight_link_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    LinkOpener opener(writeFakeHelper(dir).string());
    // Decoded, the link holds $(touch pwned), quotes and backquotes, and its bare & would cut a
    // shell command in two. Any decoding or splitting changes the recorded line, and running the
    // command would create the file "pwned" checked for below.
    const std::string link = "https://example.com/x?a=%24%28touch%20pwned%29&b=%27q%27#%60id%60";
    std::string error;
    ASSERT_TRUE(opener.open(link, error)) << error;
    std::string line;
    // Waits at most 500 times 10 ms, about five seconds. It tests the line and not the file's
    // existence, because the shell creates the file before it writes to it.
    for (int i = 0; i < 500 && line.empty(); ++i) {  // waits for the helper to run, not for a time
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::getline(in, line);
    }
    EXPECT_EQ(line, link);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}

TEST(LinkOpenerTest, RefusedLinksStartNothing) {
    LinkOpener opener("/nonexistent/helper");
    std::string error;
    EXPECT_FALSE(opener.open("http://example.com", error));
    EXPECT_NE(error.find("https://"), std::string::npos);
    EXPECT_FALSE(opener.open("https://example.com", error));  // a missing helper is reported, not fatal
    EXPECT_NE(error.find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace deeplight
