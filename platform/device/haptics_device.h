#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/io/trace_file.h"
#include "platform/device/i_haptics_device.h"

namespace Platform {

// One vibration the device was asked for.
struct HapticsVibration {
    int64_t milliseconds = 0;
    int amplitude = 0;
    bool operator==(const HapticsVibration&) const = default;
};

// Stands in for the phone's vibrator on this machine: nothing shakes, and every vibration
// played is kept in memory and, with a trace file, appended to it as one JSON line
// ({"call":"Vibrate","milliseconds":50,"amplitude":127}). A device set to have no vibrator
// ignores the calls, as a phone without one does (traced with "result":"no vibrator").
class HapticsDevice final : public IHapticsDevice {
public:
    // Android's limits for a one-shot vibration's amplitude.
    static constexpr int kMinAmplitude = 1;
    static constexpr int kMaxAmplitude = 255;

    bool HasVibrator() const override { return hasVibrator_; }
    void Vibrate(int64_t milliseconds, int amplitude) override;

    void SetHasVibrator(bool value) { hasVibrator_ = value; }
    // The vibrations played, oldest first.
    const std::vector<HapticsVibration>& vibrations() const { return vibrations_; }
    void ClearVibrations() { vibrations_.clear(); }

    // Usually <data dir>/trace/haptics.jsonl; its folder is made when missing, and it rotates as
    // the log does.
    void SetTraceFile(std::filesystem::path file);

private:
    void Trace(int64_t milliseconds, int amplitude, const char* result);

    bool hasVibrator_ = true;
    std::vector<HapticsVibration> vibrations_;
    std::unique_ptr<Engine::TraceFile> trace_;
};

}  // namespace Platform
