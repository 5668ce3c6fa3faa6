#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/fwd.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class AssetStore;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
class OffersConfig;
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Bowfolk::Save {
class AdsSave;
class StarterPackSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {

// One offer popup the proposal controller may open: its template, whether it may be the
// start-game popup, the levels it is forced on, and when it is ready and allowed. The kind is
// named by the asset's "$type".
class ProposalPopupSettings {
public:
    static constexpr std::string_view kTypeName = "ProposalPopupSettings";

    virtual ~ProposalPopupSettings() = default;

    // The offer popup's screen template.
    std::string popup;
    bool defaultOnStartGame = false;
    // Level ids (0-based) on which the popup is forced.
    std::vector<int32_t> ForceOnLevels;

    virtual bool IsReadyOnLevel(int32_t currentLevel) const;
    virtual bool Allowed(int32_t currentLevel) const;
    virtual bool IsForcedOnLevel(int32_t levelID) const;

    virtual std::string_view TypeName() const { return kTypeName; }
    // Takes the saves and configs the kind reads; the controller calls it when it wakes.
    virtual void Inject(Engine::Injector& injector);
    virtual void Visit(Engine::FieldVisitor& v);
};

// The no-ads offer, from the configured level on and until no-ads is bought.
class NoAdsProposalPopupSettings final : public ProposalPopupSettings {
public:
    static constexpr std::string_view kTypeName = "NoAdsProposalPopupSettings";

    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave;
    std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offersConfig;
    // Kept for older assets; the level now comes from the offers config.
    int32_t level = 0;

    bool IsReadyOnLevel(int32_t currentLevel) const override;
    bool Allowed(int32_t currentLevel) const override;
    std::string_view TypeName() const override { return kTypeName; }
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    int32_t StartLevel() const;
};

// Shared by the two starter packs: ready from the starter pack's unlock level.
class StarterPackProposalPopupSettings : public ProposalPopupSettings {
public:
    std::shared_ptr<Thornvale::Bowfolk::Save::StarterPackSave> starterPackSave;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> featuresConfig;

    bool IsReadyOnLevel(int32_t currentLevel) const override;
    bool Allowed(int32_t currentLevel) const override;
    void Inject(Engine::Injector& injector) override;

protected:
    virtual bool TierBought() const = 0;
    int32_t UnlockLevel() const;
};

// The regular starter pack, until it is bought.
class StarterPackRegularProposalPopupSettings final : public StarterPackProposalPopupSettings {
public:
    static constexpr std::string_view kTypeName = "StarterPackRegularProposalPopupSettings";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    bool TierBought() const override;
};

// The premium starter pack, until it is bought.
class StarterPackPremiumProposalPopupSettings final : public StarterPackProposalPopupSettings {
public:
    static constexpr std::string_view kTypeName = "StarterPackPremiumProposalPopupSettings";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    bool TierBought() const override;
};

// A new, empty popup settings of the named kind; null for a name no kind has.
std::shared_ptr<ProposalPopupSettings> CreateProposalPopupSettings(std::string_view typeName);
// Reads a popup settings asset by name; null (after one error line) when it is missing, broken
// or of an unknown kind.
std::shared_ptr<ProposalPopupSettings> LoadProposalPopupSettings(const Engine::AssetStore& store,
                                                                 std::string_view name);

}  // namespace Bowfolk
