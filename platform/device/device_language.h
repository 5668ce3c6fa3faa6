#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device/device_stand_in_settings.h"
#include "platform/device/i_device_language.h"

namespace Engine {
class AssetStore;
}

namespace Platform {

// The phone's locale on this machine: the stand-in settings' language, else the environment's
// (LC_ALL, then LC_MESSAGES, then LANG). A code is taken only when it is ASCII letters with at
// most one separator and at most 8 characters; anything else is English with one warning. A
// Hebrew locale is reported as "iw", as the phone's system reports it.
class DeviceLanguage final : public IDeviceLanguage {
public:
    struct Environment {
        std::string lcAll;
        std::string lcMessages;
        std::string lang;
        static Environment OfProcess();
    };

    DeviceLanguage(const DeviceStandInSettings& settings, const Environment& environment);

    // The settings asset overridden by device.json in `dataDirectory` (when there is one); a
    // broken asset or file is one warning and changes nothing.
    static DeviceStandInSettings LoadSettings(const Engine::AssetStore& store,
                                              const std::filesystem::path& dataDirectory);

    std::string Language() const override { return language_; }
    std::string Region() const override { return region_; }
    // "de-AT", or "de" without a region.
    std::string Tag() const;
    // Where the locale came from: "settings", "environment" or "default".
    const std::string& Source() const { return source_; }

    // Appends the one line of this run to the trace file (usually <data dir>/trace/device.jsonl).
    void Trace(const std::filesystem::path& file) const;

private:
    bool Accept(std::string_view code, std::string_view from);

    std::string language_ = "en";
    std::string region_ = "US";
    std::string source_ = "default";
};

}  // namespace Platform
