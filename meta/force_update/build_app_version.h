#pragma once
#include <string>
#include <utility>

#include "meta/force_update/i_app_version.h"

namespace Thornvale::ForceUpdate {

// The version this build was made as (the project's version); what the desktop build reports.
class BuildAppVersion final : public IAppVersion {
public:
    std::string Current() const override;
};

// A version given once, for a test or a tool that plays an older or newer install.
class FixedAppVersion final : public IAppVersion {
public:
    explicit FixedAppVersion(std::string version) : version_(std::move(version)) {}
    std::string Current() const override { return version_; }
    void Set(std::string version) { version_ = std::move(version); }

private:
    std::string version_;
};

}  // namespace Thornvale::ForceUpdate
