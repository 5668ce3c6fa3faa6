#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "meta/proposals/proposal_popup_settings.h"

namespace Thornvale::Bowfolk::Save {
class HeroesSave;
class HeroInfo;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {

// The rotation entries that propose one hero's popup; `heroType` names the hero by save name.
class HeroProposalSettingsBase : public ProposalPopupSettings {
public:
    std::string heroType;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // The hero's record; null (so nothing is proposed) without a save or a record.
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record() const;
    bool HeroBought() const;
};

// A hero proposed once its balloon has been shown, or from `level` on when `ignoreBalloon` is
// set, until it is bought.
class HeroProposalPopupSettings final : public HeroProposalSettingsBase {
public:
    static constexpr std::string_view kTypeName = "HeroProposalPopupSettings";

    bool ignoreBalloon = false;
    int32_t level = 0;

    bool IsReadyOnLevel(int32_t currentLevel) const override;
    bool Allowed(int32_t currentLevel) const override;
    std::string_view TypeName() const override { return kTypeName; }
    void Visit(Engine::FieldVisitor& v) override;

private:
    bool BalloonShown() const;
};

// Merlin or Odysseus, proposed from the offers config's level on (and forced on that level) until
// bought; the asset's own `level` and `ForceOnLevels` are kept for older assets and not read.
class OffersConfigHeroProposalSettings : public HeroProposalSettingsBase {
public:
    std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offersConfig;
    int32_t level = 0;

    bool IsReadyOnLevel(int32_t currentLevel) const override;
    bool Allowed(int32_t currentLevel) const override;
    bool IsForcedOnLevel(int32_t levelID) const override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    virtual int32_t StartLevel(const Thornvale::Bowfolk::OffersConfig& config) const = 0;

private:
    int32_t StartLevel() const;
};

class MerlinProposalPopupSettings final : public OffersConfigHeroProposalSettings {
public:
    static constexpr std::string_view kTypeName = "MerlinProposalPopupSettings";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    int32_t StartLevel(const Thornvale::Bowfolk::OffersConfig& config) const override;
};

class OdysseusProposalPopupSettings final : public OffersConfigHeroProposalSettings {
public:
    static constexpr std::string_view kTypeName = "OdysseusProposalPopupSettings";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    int32_t StartLevel(const Thornvale::Bowfolk::OffersConfig& config) const override;
};

}  // namespace Bowfolk
