#pragma once
#include <cstdint>
#include <string>

namespace Bowfolk {

// Which advertisements a disabling source switches off (flags): Ads is interstitials and
// banners, Rewarded the rewarded ones. A source's scope is 1, 2 or 3.
enum class AdDisableScope : uint32_t { None = 0, Ads = 1, Rewarded = 2 };

// The sources that switch advertisements off, by id; a scope stays off while any source holds it.
class IAdDisabler {
public:
    static constexpr uint32_t AllScopes = 3;

    virtual ~IAdDisabler() = default;
    // Adds, replaces or removes one source and stores the result when it changed. False, after
    // an error line, for a blank source id or a scope that is not 1, 2 or 3; nothing changes.
    virtual bool SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) = 0;
    // Some source's scope holds every flag of `scope`.
    virtual bool IsDisabled(AdDisableScope scope) const = 0;

    bool ShouldDisableAds() const { return IsDisabled(AdDisableScope::Ads); }
    bool ShouldDisableRewardedAds() const { return IsDisabled(AdDisableScope::Rewarded); }
};

}  // namespace Bowfolk
