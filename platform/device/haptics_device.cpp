/*
 * Checks each requested vibration, keeps the ones that count as played in memory, and traces every
 * outcome while a trace file is set.
 */
#include "platform/device/haptics_device.h"

#include <fmt/format.h>

#include <string>

#include "engine/log/log.h"

namespace Platform {

void HapticsDevice::Vibrate(int64_t milliseconds, int amplitude) {
    // The phone throws on these; the stand-in says so once per call and carries on.
    if (milliseconds <= 0 || amplitude < kMinAmplitude || amplitude > kMaxAmplitude) {
        Engine::Log::Error(
            "[HapticsDevice] Refused a vibration of {} ms at amplitude {}: the length must be "
            "above 0 and the amplitude within {}..{}",
            milliseconds, amplitude, kMinAmplitude, kMaxAmplitude);
        Trace(milliseconds, amplitude, "refused");
        return;
    }
    // Tested after the ranges, so 50 ms at amplitude 0 is traced as "refused" even on a device
    // without a vibrator.
    if (!hasVibrator_) {
        Trace(milliseconds, amplitude, "no vibrator");
        return;
    }
    vibrations_.push_back({milliseconds, amplitude});
    Trace(milliseconds, amplitude, nullptr);
}

void HapticsDevice::SetTraceFile(std::filesystem::path file) {
    trace_ = std::make_unique<Engine::TraceFile>(std::move(file));
}

// A null `result` marks a played vibration and leaves that member out. The text goes into the JSON
// unescaped, so it must hold no quotes or backslashes.
void HapticsDevice::Trace(int64_t milliseconds, int amplitude, const char* result) {
    if (!trace_) return;
    const std::string line =
        result ? fmt::format(R"({{"call":"Vibrate","milliseconds":{},"amplitude":{},"result":"{}"}})",
                             milliseconds, amplitude, result)
               : fmt::format(R"({{"call":"Vibrate","milliseconds":{},"amplitude":{}}})", milliseconds,
                             amplitude);
    if (Engine::IoResult written = trace_->AppendLine(line); !written) {
        // Said once; the device goes on without a trace.
        Engine::Log::Error("[HapticsDevice] {}", written.error());
        // Without the trace object later calls return at the first test, until SetTraceFile makes
        // a new one.
        trace_.reset();
    }
}

}  // namespace Platform
