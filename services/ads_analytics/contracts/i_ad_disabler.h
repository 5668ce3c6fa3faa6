#pragma once
#include <cstdint>
#include <string>

namespace Bowfolk {

// Which advertisements a disabling reason switches off (flags).
enum class AdDisableScope : uint32_t { None = 0, Ads = 1, Rewarded = 2 };

// The reasons to switch advertisements off, by source id; a scope stays off while any source
// disables it.
class IAdDisabler {
public:
    virtual ~IAdDisabler() = default;
    // False, after an error line, for an empty source id or a scope without a valid flag.
    virtual bool SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) = 0;
    virtual bool IsDisabled(AdDisableScope scope) const = 0;
};

}  // namespace Bowfolk
