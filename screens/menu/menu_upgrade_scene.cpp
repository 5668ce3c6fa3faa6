/*
 * Answers the upgrade buttons' questions about the battle and passes their upgrade steps on to the
 * level. Level calls walk from the provider to the level, then to its skin or castle, and stop at
 * the first missing link with an empty answer or no action; unit places and placed archers come
 * from the player's controller and service. Template strength takes a longer path: tier to
 * template name, template JSON to settings name, settings asset to numbers. ResolveUpgradeScene
 * chooses between this scene and one already bound in the container.
 */
#include "screens/menu/menu_upgrade_scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include "battle/level/level.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "engine/assets/asset_store.h"

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/serialization/json.h"
#include "framework/commands/provider.h"

namespace Bowfolk {

namespace {

// The scene of a battle level. The level, its side and the spawner are looked up at each call:
// a retry builds a new level under the same menu's services.
class LevelUpgradeScene final : public IMenuUpgradeScene {
public:
    LevelUpgradeScene(Engine::Injector& injector, Engine::World& world) : world_(&world) {
        levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
        // Player and spawner are kept as Refs and tested for null at each use, unlike the provider
        // and service, which are held by shared pointer.
        if (auto player = injector.TryGet<PlayerController>())
            player_ = Engine::Ref<PlayerController>(player.get());
        if (auto spawner = injector.TryGet<CastleUnitSpawner>())
            spawner_ = Engine::Ref<CastleUnitSpawner>(spawner.get());
        bowfolk_ = injector.TryGet<PlayerBowfolkService>();
    }

    int UnitPlaces() const override {
        const PlayerController* player = player_.Get();
        return player ? player->GetUnitMaxCount() : 0;
    }
    int PlacedArchers() const override { return bowfolk_ ? bowfolk_->GetAbstractUnitsCount() : 0; }
    int CastleModuleCount() const override {
        const Castle* castle = PlayerCastle();
        // Minus one tells a missing castle apart from a castle with zero modules.
        return castle ? castle->TotalModuleCount() : -1;
    }
    int ExtraPlacesAfterStep(int step) const override {
        const Castle* castle = PlayerCastle();
        const CastleUnitSpawner* spawner = spawner_.Get();
        if (!castle || !spawner) return -1;
        // Both counts come from the same spawner rule, so the difference is the step's gain alone:
        // 7 places after the step against 5 now gives 2.
        const int after = spawner->GetUnitsCount(castle->GetModulesAfterStep(step), nullptr);
        return after - spawner->GetUnitsCount(castle, nullptr);
    }
    int LevelId() const override { return level() ? level()->LevelId() : 0; }
    int LevelInPack() const override { return level() ? level()->LevelInPack() : 0; }
    int PackId() const override { return level() ? level()->PackId() : 0; }

    std::string SkinIcon(int tier) const override {
        const UnitArchetype* skin = level() ? level()->Skin() : nullptr;
        return skin ? skin->GetIcon(tier) : std::string();
    }
    bool HasTierTemplate(int tier) const override { return !TierTemplate(tier).empty(); }
    float TierStrength(int tier) const override {
        const std::string name = TierTemplate(tier);
        if (name.empty()) return 0.0f;
        const auto settings = TemplateSettings(name);
        // A tier with 40 health and 12 damage gives 52; a named template whose settings cannot be
        // found gives 0, just like a tier without a template.
        return settings ? settings->health + settings->damage : 0.0f;
    }
    int TierTemplateCount() const override {
        const UnitArchetype* skin = level() ? level()->Skin() : nullptr;
        return skin ? static_cast<int>(skin->levelPrefabs.size()) : 0;
    }

    void UpdateArmy() override {
        if (Level* l = level()) l->UpdateArmy();
    }
    void UpdateCastle() override {
        if (Level* l = level()) l->UpdateCastle();
    }
    void UpdateGear() override {
        if (Level* l = level()) l->UpdateGear();
    }
    void UpdateKillReward(int amount) override {
        if (Level* l = level()) l->UpdateKillReward(amount);
    }
    void RefreshUnitSkin() override {
        if (Level* l = level()) l->RefreshUnitSkin();
    }
    // The player side has no level-up effect of its own yet; the castle's upgrade sparkle over
    // the archers stands in for it.
    void PlayLevelUpVfx() override {
        if (Castle* castle = PlayerCastle()) castle->PlayUpgradeParticle();
    }

private:
    Level* level() const { return levels_ ? levels_->instance() : nullptr; }
    Castle* PlayerCastle() const {
        // Each link is tested in turn, so callers have a single null to handle for no level, no
        // content or no castle.
        const Level* l = level();
        const LevelContent* content = l ? l->PlayerContent() : nullptr;
        return content ? content->Castle() : nullptr;
    }
    std::string TierTemplate(int tier) const {
        const UnitArchetype* skin = level() ? level()->Skin() : nullptr;
        return skin ? skin->GetPrefab(tier) : std::string();
    }
    // The settings asset a unit template's fighting component names ("settings").
    std::shared_ptr<const UnitSettings> TemplateSettings(const std::string& templateName) const {
        const auto document = world_->GetOrCreateSystem<Engine::AssetStore>().LoadJson(templateName);
        // A template that fails to load or has another shape ends as null here, before its
        // components are read.
        if (!document || !document->is_object() || !document->contains("components")) return nullptr;
        for (const auto& component : (*document)["components"]) {
            // The key test must come first: operator[] on a const JSON object has undefined
            // behaviour for a missing key.
            if (!component.is_object() || !component.contains("fields")) continue;
            const auto& fields = component["fields"];
            // The first component with a text settings field decides; later ones are not looked
            // at, even if the library finds nothing under that name.
            if (fields.is_object() && fields.contains("settings") && fields["settings"].is_string())
                return world_->GetOrCreateSystem<UnitDataLibrary>().Settings(
                    fields["settings"].get<std::string>());
        }
        return nullptr;
    }

    // Not owned: the world must outlive this scene.
    Engine::World* world_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    Engine::Ref<PlayerController> player_;
    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<PlayerBowfolkService> bowfolk_;
};

}  // namespace

std::shared_ptr<IMenuUpgradeScene> MakeLevelUpgradeScene(Engine::Injector& injector, Engine::World& world) {
    return std::make_shared<LevelUpgradeScene>(injector, world);
}

std::shared_ptr<IMenuUpgradeScene> ResolveUpgradeScene(Engine::Injector& injector, Engine::World& world) {
    // A bound scene wins, and no level scene is then built.
    if (auto bound = injector.TryGet<IMenuUpgradeScene>()) return bound;
    return MakeLevelUpgradeScene(injector, world);
}

}  // namespace Bowfolk
