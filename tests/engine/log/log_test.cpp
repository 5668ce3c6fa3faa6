#include "engine/log/log.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::TempDirectory;

// The console stays quiet while a test writes hundreds of lines.
class QuietConsole {
public:
    QuietConsole() { Log::SetConsoleEnabled(false); }
    ~QuietConsole() {
        Log::CloseFile();
        Log::SetConsoleEnabled(true);
    }
};

// The log file rotates at its limit and keeps only so many old files, all private to the user.
TEST(LogFile, RotatesAtItsLimitAndKeepsAFewFiles) {
    TempDirectory dir;
    const QuietConsole quiet;
    const auto file = dir / "bowfolk.log";
    ASSERT_TRUE(Log::OpenFile(file.string(), {.maxBytes = 2000, .keptFiles = 2}));
    for (int i = 0; i < 200; ++i) Log::Info("[LogTest] line {} {}", i, std::string(40, 'x'));
    Log::CloseFile();

    for (const char* name : {"bowfolk.log", "bowfolk.1.log", "bowfolk.2.log"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(dir / name));
        EXPECT_LE(std::filesystem::file_size(dir / name), 2000u);
        EXPECT_EQ(std::filesystem::status(dir / name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "bowfolk.3.log"));
    EXPECT_NE(ReadFile(file).find("[LogTest] line 199 "), std::string::npos) << "the newest lines stay";
}

// A pipe or a link where the log file goes is one error line and no file log, never a wait.
TEST(LogFile, RefusesAPipeOrALinkInTheFilesPlace) {
    TempDirectory dir;
    const QuietConsole quiet;
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    Testing::WriteFile(dir / "elsewhere", "");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "link.log");
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"pipe.log", "it is not a regular file"}, Case{"link.log", "it is a symbolic link"}}) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        const std::string path = (dir / c.name).string();
        EXPECT_FALSE(Log::OpenFile(path));
        EXPECT_EQ(capture.Lines(LogLevel::Error),
                  std::vector<std::string>{fmt::format("[Log] Cannot open log file {}: {}", path, c.reason)});
        Log::Warning("[LogTest] not for the file");
    }
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "");
}

}  // namespace
}  // namespace Engine
