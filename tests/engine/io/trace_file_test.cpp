/*
 * Checks that TraceFile appends lines to a private file, moves full files along a numbered chain,
 * and refuses to write where a pipe or a symbolic link stands. Both tests look at the result
 * through the file system and not through TraceFile's own state.
 */
#include "engine/io/trace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::TempDirectory;

TEST(TraceFile, AppendsLinesAndRotatesAtItsLimit) {
    TempDirectory dir;
    TraceFile trace(dir / "trace" / "ads.jsonl", {.maxBytes = 100, .keptFiles = 2});
    EXPECT_EQ(trace.RotatedPath(2), dir / "trace" / "ads.2.jsonl");
    // Starting at 10 keeps each number at two digits, so each line is 8 characters and a newline.
    // Eleven make 99 bytes, and a twelfth would make 108 and pass the limit.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(trace.AppendLine(R"({"n":)" + std::to_string(10 + i) + "}").ok());

    // Eleven lines of 9 bytes fit in 100: the files hold n = 32..39, 21..31 and 10..20.
    EXPECT_EQ(ReadFile(trace.file()).substr(0, 9), "{\"n\":32}\n");
    EXPECT_EQ(ReadFile(trace.RotatedPath(1)).substr(0, 9), "{\"n\":21}\n");
    EXPECT_EQ(ReadFile(trace.RotatedPath(2)).substr(0, 9), "{\"n\":10}\n");
    EXPECT_FALSE(std::filesystem::exists(trace.RotatedPath(3)));
    for (size_t i = 0; i <= 2; ++i) EXPECT_LE(std::filesystem::file_size(trace.RotatedPath(i)), 100u);
    EXPECT_EQ(std::filesystem::status(trace.file()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::status(dir / "trace").permissions(), std::filesystem::perms::owner_all);
}

TEST(TraceFile, RefusesAPipeOrALinkInItsPlace) {
    TempDirectory dir;
    // Nothing reads from this pipe, so an ordinary blocking open for writing would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.jsonl").c_str(), 0600), 0);
    Testing::WriteFile(dir / "elsewhere", "");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "link.jsonl");
    for (const char* name : {"pipe.jsonl", "link.jsonl"}) {
        SCOPED_TRACE(name);
        TraceFile trace(dir / name);
        EXPECT_FALSE(trace.AppendLine("{}").ok());
    }
    // Still empty, so the refused append did not write through the link to its target.
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "");
}

}  // namespace
}  // namespace Engine
