/*
 * Checks which vibrations the haptics device keeps, which it turns away, and what each call leaves
 * in the trace and the log. Every Vibrate call is traced, but only those carried out are added to
 * vibrations(); the others get a result member that says why. Losing the trace file must not stop
 * the device.
 */
#include "platform/device/haptics_device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Platform::HapticsDevice;
using Platform::HapticsVibration;

// Returns the lines unparsed, so the tests compare the exact JSON text. A file that can't be
// opened gives an empty vector.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HapticsDevice, KeepsAndTracesEveryVibration) {
    TestSupport::TempAssetDir dir;
    const auto trace = dir.path() / "trace" / "haptics.jsonl";
    HapticsDevice device;
    device.SetTraceFile(trace);
    device.Vibrate(50, 127);
    device.Vibrate(120, 255);
    EXPECT_EQ(device.vibrations(), (std::vector<HapticsVibration>{{50, 127}, {120, 255}}));
    EXPECT_EQ(Lines(trace),
              (std::vector<std::string>{R"({"call":"Vibrate","milliseconds":50,"amplitude":127})",
                                        R"({"call":"Vibrate","milliseconds":120,"amplitude":255})"}));
}

TEST(HapticsDevice, RefusesWhatThePhoneWouldRejectAndIgnoresCallsWithoutAVibrator) {
    TestSupport::TempAssetDir dir;
    const auto trace = dir.path() / "trace" / "haptics.jsonl";
    HapticsDevice device;
    device.SetTraceFile(trace);
    Engine::LogCapture log;
    struct Case {
        int64_t milliseconds;
        int amplitude;
    };
    // Each case breaks one limit: a duration of zero or less, an amplitude of 0, or 256, one above
    // the 255 accepted in the test before.
    for (const Case c : {Case{0, 100}, Case{-5, 100}, Case{30, 0}, Case{30, 256}})
        device.Vibrate(c.milliseconds, c.amplitude);
    EXPECT_TRUE(device.vibrations().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "[HapticsDevice] Refused a vibration of 30 ms at amplitude 256"));

    device.SetHasVibrator(false);
    EXPECT_FALSE(device.HasVibrator());
    // A valid vibration, so the missing vibrator is the only reason it isn't kept.
    device.Vibrate(40, 10);
    EXPECT_TRUE(device.vibrations().empty());
    const auto lines = Lines(trace);
    // Four refusals and the one call without a vibrator.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), R"({"call":"Vibrate","milliseconds":0,"amplitude":100,"result":"refused"})");
    EXPECT_EQ(lines.back(), R"({"call":"Vibrate","milliseconds":40,"amplitude":10,"result":"no vibrator"})");
}

TEST(HapticsDevice, ATraceThatCannotBeWrittenIsOneErrorAndTheDeviceGoesOn) {
    TestSupport::TempAssetDir dir;
    // A regular file takes the place of the parent folder, so the trace can't be opened beneath
    // it.
    dir.Write("blocker", "a file where the trace folder should be");
    HapticsDevice device;
    Engine::LogCapture log;
    device.SetTraceFile(dir.path() / "blocker" / "haptics.jsonl");
    device.Vibrate(20, 50);
    device.Vibrate(20, 50);
    // Two calls fail to trace but log one error between them, so a broken path doesn't flood the
    // log, and both vibrations are still kept.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(device.vibrations().size(), 2u);
}

}  // namespace
