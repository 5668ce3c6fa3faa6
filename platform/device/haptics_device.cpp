#include "platform/device/haptics_device.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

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
    if (!hasVibrator_) {
        Trace(milliseconds, amplitude, "no vibrator");
        return;
    }
    vibrations_.push_back({milliseconds, amplitude});
    Trace(milliseconds, amplitude, nullptr);
}

void HapticsDevice::SetTraceFile(std::filesystem::path file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Engine::Log::Error("[HapticsDevice] Cannot create the trace folder {}: {}",
                           file.parent_path().string(), error.message());
        return;
    }
    traceFile_ = std::move(file);
}

void HapticsDevice::Trace(int64_t milliseconds, int amplitude, const char* result) {
    if (!traceFile_) return;
    std::ofstream out(*traceFile_, std::ios::app);
    if (!out) {
        Engine::Log::Error("[HapticsDevice] Cannot append to the trace file {}", traceFile_->string());
        traceFile_.reset();
        return;
    }
    if (result)
        out << fmt::format(R"({{"call":"Vibrate","milliseconds":{},"amplitude":{},"result":"{}"}})",
                           milliseconds, amplitude, result)
            << '\n';
    else
        out << fmt::format(R"({{"call":"Vibrate","milliseconds":{},"amplitude":{}}})", milliseconds,
                           amplitude)
            << '\n';
}

}  // namespace Platform
