#pragma once
#include <cstddef>
#include <string>

namespace Platform {

// What AppMetrica is activated with.
struct AppMetricaConfig {
    std::string apiKey;
    bool crashReporting = true;
    int32_t sessionTimeout = 300;
    bool locationTracking = false;
    bool logs = true;
    bool firstActivationAsUpdate = false;
    bool dataSendingEnabled = true;
};

// The AppMetrica SDK as the game calls it. Main thread only.
class IAppMetrica {
public:
    // Longest event name AppMetrica takes; longer ones are the caller's to drop.
    static constexpr size_t kMaxEventNameLength = 256;

    virtual ~IAppMetrica() = default;
    virtual void Activate(const AppMetricaConfig& config) = 0;
    virtual bool IsActivated() = 0;
    virtual std::string LibraryVersion() const = 0;
    virtual void ReportEvent(const std::string& eventName) = 0;
    // `json`: the parameters as one JSON object's text.
    virtual void ReportEvent(const std::string& eventName, const std::string& json) = 0;
    // Sends the events the SDK holds now, instead of at its next batch.
    virtual void SendEventsBuffer() = 0;
};

}  // namespace Platform
