// The frame-time trace of --frame-times: one line a frame with its number, game time, wall time,
// the frame thread's CPU time and the active scene.
#include "app/frame_times.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(FrameTimes, EveryFrameIsOneLineWithItsWallAndCpuTimeAndScene) {
    Engine::Testing::TempDirectory dir("bowfolk-frames");
    const std::filesystem::path file = dir / "frames.jsonl";
    {
        Engine::World world;
        Bowfolk::FrameTimes trace(world, file);
        ASSERT_TRUE(trace.ok());
        // A frame with work on the frame thread and frames with none.
        volatile double sink = 0.0;
        int frame = 0;
        const Engine::Connection busy = world.AddHook(Engine::FramePhase::Update, 0, [&] {
            if (++frame == 2)
                for (int i = 0; i < 2'000'000; ++i) sink = sink + static_cast<double>(i);
        });
        world.Step(3);
    }
    const std::vector<nlohmann::json> lines = AppTestSupport::ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& line = lines[i];
        EXPECT_EQ(line["frame"], static_cast<int>(i) + 1);
        EXPECT_NEAR(line["time"].get<double>(), (static_cast<double>(i) + 1) / 60.0, 1e-4);
        EXPECT_GE(line["wallMs"].get<double>(), 0.0);
        EXPECT_GE(line["cpuMs"].get<double>(), 0.0);
        EXPECT_GE(line["pageFaults"].get<long>(), 0);
        EXPECT_TRUE(line["scene"].is_string());
    }
    // The frame that worked spent CPU time on the frame thread; the count of it is not a timing.
    EXPECT_GT(lines[1]["cpuMs"].get<double>(), 0.0);
}

TEST(FrameTimes, AFileThatCannotBeWrittenIsOneErrorLineAndNoTrace) {
    Engine::Testing::TempDirectory dir("bowfolk-frames");
    const std::filesystem::path file = dir / "missing" / "frames.jsonl";
    Engine::LogCapture capture;
    Engine::World world;
    Bowfolk::FrameTimes trace(world, file);
    EXPECT_FALSE(trace.ok());
    world.Step(2);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[FrameTimes] Cannot write the frame-time trace " + file.string()});
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
