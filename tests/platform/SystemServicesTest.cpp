// System services through the recording back end: quitting, the display's
// fullscreen flag, the cursor and web links.
#include <gtest/gtest.h>

#include "platform/system/RecordingBackend.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Runs the engine's system services against a back end that records each request, so tests can
// compare what was asked for with what the services report afterwards. The fixture installs that
// back end; the last test builds its own engine to see which one it gets by default.
class SystemServicesTest : public test::SceneFixture {
protected:
    // The base fixture is constructed before this initializer runs, so engine() can be used here.
    SystemServicesTest() : backend(RecordingBackend::install(engine())) {}
    RecordingBackend& backend;
};

TEST_F(SystemServicesTest, QuitFullscreenAndCursorAreRecorded) {
    SystemServices& system = engine().system();
    EXPECT_FALSE(system.isQuitRequested());
    system.quit();
    EXPECT_TRUE(system.isQuitRequested());
    EXPECT_EQ(backend.quitCalls(), 1);

    system.setFullscreen(!system.isFullscreen());
    EXPECT_TRUE(system.isFullscreen());
    backend.setFullscreenSupported(false);
    system.setFullscreen(false);
    // Both requests are recorded although the display refuses; only the state read back stays
    // false.
    system.setFullscreen(true);
    EXPECT_FALSE(system.isFullscreen()) << "read back from the display, which refused";
    EXPECT_EQ(backend.fullscreenRequests(), (std::vector<bool>{true, false, true}));

    system.setCursorVisible(false);
    system.setCursorVisible(true);
    system.setCursorVisible(false);
    EXPECT_FALSE(system.isCursorVisible());
    EXPECT_EQ(backend.cursorChanges(), (std::vector<bool>{false, true, false}));
}

TEST_F(SystemServicesTest, OnlyPlainHttpsLinksAreOpened) {
    struct Link {
        const char* url;
        bool opened;
    };
    // The refused rows cover other schemes, a missing host, a host that starts with a dash, a user
    // part, a space or line break, upper case and empty text.
    const Link links[] = {
        {"https://discord.gg/abcdef", true},
        {"https://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://-oProxyCommand=x", false},
        {"https://user@evil.example", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"HTTPS://EXAMPLE.COM", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Link& l : links) {
        SCOPED_TRACE(l.url);
        // Cleared for each row, so the count below belongs to this link alone.
        engine().log().clear();
        EXPECT_EQ(engine().system().openLink(l.url), l.opened);
        if (l.opened) expected.push_back(l.url);
        EXPECT_EQ(engine().log().recent().size(), l.opened ? 0u : 1u) << "a refused link is logged once";
    }
    // Opened links must arrive unchanged and in table order.
    EXPECT_EQ(backend.linksOpened(), expected);
    // The form is fine, but at 20 + 3000 = 3020 characters the link is refused for its length.
    EXPECT_FALSE(engine().system().openLink(std::string("https://example.com/") + std::string(3000, 'a')));
}

TEST_F(SystemServicesTest, DefaultServicesOfAnEngineRecordToo) {
    EngineConfig config;
    config.echoLog = false;
    Engine plain(config);
    // The cast gives null if the engine chose another kind of back end.
    auto* recording = dynamic_cast<RecordingBackend*>(&plain.system());
    ASSERT_NE(recording, nullptr) << "a headless engine records its system calls";
    plain.system().setCursorVisible(false);
    EXPECT_EQ(recording->cursorChanges(), std::vector<bool>{false});
}

}  // namespace
}  // namespace deeplight
