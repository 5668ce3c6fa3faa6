/*
 * Drives UrlOpener with a fake in place of the function that starts a process, so no browser is
 * opened. An address is first checked, then either handed to the desktop's opener or, without a
 * display, only traced; the return value, the recorded arguments and the trace line together show
 * which way it went. The final test covers how a display is detected and has to change the process
 * environment for it.
 */
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Platform::UrlOpener;

// A file that cannot be opened gives an empty list, so a check on the number of lines also catches
// a trace that was never written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Records what would have been started; nothing is.
struct FakeSpawn {
    std::vector<std::vector<std::string>> started;
    // Stands for the process id handed back to the opener: 0 passes as a successful start, -1 as a
    // failed one.
    pid_t result = 0;
    // The returned function keeps a pointer to this object, so the FakeSpawn must stay in place
    // and outlive the opener. In return, a change to result takes effect on the next call.
    UrlOpener::Spawn Function() {
        return [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return result;
        };
    }
};

TEST(UrlOpener, RefusesEveryAddressThatIsNotHttpsAndSaysSo) {
    // Besides other schemes, the list has https without a host in three forms, a scheme that
    // merely begins with https, and addresses holding a space or a line break.
    const char* refused[] = {"",
                             "http://play.example.com/app",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https:",
                             "https://",
                             "https:///no-host",
                             "httpsx://example.com",
                             "https://example.com/a b",
                             "https://example.com/\nrm -rf"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        TestSupport::TempAssetDir dir;
        FakeSpawn spawn;
        // A display is said to be present, so a missing one cannot be the reason that nothing is
        // started.
        UrlOpener opener(true, spawn.Function());
        opener.SetTraceFile(dir.path() / "trace" / "url_opener.jsonl");
        Engine::LogCapture log;
        EXPECT_FALSE(opener.OpenURL(url));
        EXPECT_TRUE(spawn.started.empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[UrlOpener] Refused"));
        const std::vector<std::string> lines = Lines(dir.path() / "trace" / "url_opener.jsonl");
        // For the address with a line break, a single line also means that the trace escapes the
        // break.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(R"("result":"refused")"), std::string::npos) << lines[0];
    }
}

TEST(UrlOpener, HandsAnHttpsAddressToTheDesktopOpenerAsOneArgument) {
    TestSupport::TempAssetDir dir;
    FakeSpawn spawn;
    UrlOpener opener(true, spawn.Function());
    opener.SetTraceFile(dir.path() / "trace" / "url_opener.jsonl");
    // The characters &, ; and $( would mean something to a shell. The address has to arrive
    // unchanged as one element of the argument list.
    const std::string url = "https://play.example.com/store?id=bowfolk&hl=en;$(reboot)";
    EXPECT_TRUE(opener.OpenURL(url));
    EXPECT_EQ(spawn.started, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    EXPECT_EQ(Lines(dir.path() / "trace" / "url_opener.jsonl"),
              std::vector<std::string>{R"({"call":"OpenURL","url":")" + url + R"(","result":"opened"})"});

    // A failed start is reported as such.
    spawn.result = -1;
    EXPECT_FALSE(opener.OpenURL("https://example.com"));
    // An address stays in requests() even when its opener failed to start.
    EXPECT_EQ(opener.requests(), (std::vector<std::string>{url, "https://example.com"}));
    EXPECT_NE(Lines(dir.path() / "trace" / "url_opener.jsonl").back().find(R"("result":"failed")"),
              std::string::npos);
}

TEST(UrlOpener, WithoutADisplayAnAddressIsOnlyTraced) {
    TestSupport::TempAssetDir dir;
    FakeSpawn spawn;
    UrlOpener opener(false, spawn.Function());
    opener.SetTraceFile(dir.path() / "trace" / "url_opener.jsonl");
    // Returns true although nothing is started: without a display, only the trace tells this
    // outcome from an opened address.
    EXPECT_TRUE(opener.OpenURL("https://example.com/app"));
    EXPECT_TRUE(spawn.started.empty());
    EXPECT_EQ(Lines(dir.path() / "trace" / "url_opener.jsonl"),
              std::vector<std::string>{R"({"call":"OpenURL","url":"https://example.com/app","result":"no display"})"});
}

TEST(UrlOpener, ADisplayNeedsAWindowedRunAndADesktopSession) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Copies, because the setenv calls below may invalidate what getenv returned. Afterwards the
    // pointers only serve to tell an unset variable from an empty one.
    const std::string keptDisplay = display ? display : "";
    const std::string keptWayland = wayland ? wayland : "";
    struct Case {
        const char* display;
        const char* wayland;
        bool headless;
        bool available;
    };
    // An empty variable counts as no session, either variable is enough on its own, and a headless
    // run has no display even with both set.
    const Case cases[] = {
        {"", "", false, false}, {":0", "", false, true}, {"", "wayland-0", false, true}, {":0", "wayland-0", true, false},
    };
    for (const Case& c : cases) {
        setenv("DISPLAY", c.display, 1);
        setenv("WAYLAND_DISPLAY", c.wayland, 1);
        EXPECT_EQ(UrlOpener::DisplayAvailable(c.headless), c.available)
            << c.display << " / " << c.wayland << (c.headless ? " headless" : "");
    }
    // The environment belongs to the whole process, so later tests would see the changes. A
    // variable that was unset is removed again rather than left empty.
    if (display) setenv("DISPLAY", keptDisplay.c_str(), 1); else unsetenv("DISPLAY");
    if (wayland) setenv("WAYLAND_DISPLAY", keptWayland.c_str(), 1); else unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
