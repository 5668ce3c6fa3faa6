#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/io/prefs.h"
#include "framework/boot/i_late_initializable.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Thornvale::Bowfolk::Save {
class AdsSave;
}

namespace Bowfolk {

// Every reason the game has for not showing ads, by source id, kept in the preferences as one
// JSON object so a purchase that removes ads lasts across runs. Older builds' flags, and this
// game's own earlier key, are carried over once.
class AdDisabler final : public IAdDisabler, public Thornvale::Core::ILateInitializable {
public:
    static constexpr std::string_view StateKey = "local:AdDisablerSources";
    static constexpr std::string_view LegacyAdsKey = "local:ShouldDisableAds";
    static constexpr std::string_view LegacyRewardedKey = "local:ShouldDisableRewardedAds";
    static constexpr std::string_view LegacySourceId = "LegacyAdDisabler";
    // Where the sources were kept before they took the shared key.
    static constexpr std::string_view EarlierStateKey = "AdDisableReasons";
    // The no-ads item's source.
    static constexpr std::string_view PermanentNoAdsSourceId = "PermanentNoAds";

    // Restores the sources (running the migration when the key is missing). `adsSave`, when
    // given, lets late initialisation restore a paid no-ads source that the stored text lost.
    explicit AdDisabler(std::shared_ptr<Engine::Prefs> prefs,
                        std::shared_ptr<const Thornvale::Bowfolk::Save::AdsSave> adsSave = nullptr);
    explicit AdDisabler(Engine::Injector& injector);

    bool SetDisabled(const std::string& sourceId, AdDisableScope scope, bool disabled) override;
    bool IsDisabled(AdDisableScope scope) const override;

    // A player who bought no-ads keeps it even when the stored sources were unreadable.
    void LateInitialize() override;

    const std::map<std::string, uint32_t>& sources() const { return sources_; }

private:
    void Restore();
    std::map<std::string, uint32_t> Migrate();
    void Store();

    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<const Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::map<std::string, uint32_t> sources_;
};

}  // namespace Bowfolk
