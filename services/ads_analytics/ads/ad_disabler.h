#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/prefs.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Bowfolk {

// The reasons to switch advertisements off, by source id, kept in the preferences so a purchase
// that removes ads lasts across runs.
class AdDisabler final : public IAdDisabler {
public:
    static constexpr std::string_view kPrefsKey = "AdDisableReasons";

    // Reads the stored reasons; a text that does not read is one error line and no reasons.
    explicit AdDisabler(std::shared_ptr<Engine::Prefs> prefs);

    bool SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) override;
    bool IsDisabled(AdDisableScope scope) const override;

    const std::map<std::string, uint32_t>& reasons() const { return reasons_; }

private:
    void Store();

    std::shared_ptr<Engine::Prefs> prefs_;
    std::map<std::string, uint32_t> reasons_;
};

}  // namespace Bowfolk
