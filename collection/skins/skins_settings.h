#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "collection/contracts/skins/skin_setups.h"
#include "persistence/settings/settings.h"

namespace Engine {
class World;
}
namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {

// The skin catalogue ("Settings/SkinsSettings"): the setups of each kind in the order the screens
// show them (the first of a kind is worn when nothing else is chosen), and how often the popup may
// offer an unlocked skin the player has not bought.
class SkinsSettings final : public Thornvale::Settings::TypedSettings<SkinsSettings> {
public:
    static constexpr std::string_view kTypeName = "SkinsSettings";
    static constexpr int32_t kDefaultNextUnlockedPopUpInterval = 3;

    int32_t NextUnlockedPopUpInterval() const { return nextUnlockedPopUpInterval_; }
    void SetNextUnlockedPopUpInterval(int32_t value) { nextUnlockedPopUpInterval_ = value; }

    // Setups stay shared with the skins made from them; they are only changed by Prepare.
    std::vector<std::shared_ptr<Skins::ArmamentSkinSetup>>& ArmamentSkins() { return armamentSkins_; }
    const std::vector<std::shared_ptr<Skins::ArmamentSkinSetup>>& ArmamentSkins() const {
        return armamentSkins_;
    }
    std::vector<std::shared_ptr<Skins::ProjectileTrailSkinSetup>>& ProjectileTrailSkins() {
        return trailSkins_;
    }
    const std::vector<std::shared_ptr<Skins::ProjectileTrailSkinSetup>>& ProjectileTrailSkins() const {
        return trailSkins_;
    }
    std::vector<std::shared_ptr<Skins::ColorSkinSetup>>& ColorSkins() { return colorSkins_; }
    const std::vector<std::shared_ptr<Skins::ColorSkinSetup>>& ColorSkins() const { return colorSkins_; }

    // Once per loaded asset: loads each armament's unit data and each colour's material by name
    // from the world (a name that does not load is the loader's one error line and leaves the
    // skin without it), and logs one error line for each setup that cannot be sold (see
    // SetupProblem). Later calls do nothing.
    void Prepare(Engine::World* world, const Thornvale::Wallet::CurrencyFactory* currencies);
    bool prepared() const { return prepared_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    int32_t nextUnlockedPopUpInterval_ = kDefaultNextUnlockedPopUpInterval;
    std::vector<std::shared_ptr<Skins::ArmamentSkinSetup>> armamentSkins_;
    std::vector<std::shared_ptr<Skins::ProjectileTrailSkinSetup>> trailSkins_;
    std::vector<std::shared_ptr<Skins::ColorSkinSetup>> colorSkins_;
    bool prepared_ = false;
};

}  // namespace Bowfolk
