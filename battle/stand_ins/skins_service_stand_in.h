#pragma once
#include <memory>
#include <utility>

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/i_skins_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"

namespace Bowfolk {

// The armament every player starts with: the plain player archer.
class PlayerArcherArmamentSkin final : public ArmamentSkin {
public:
    static constexpr const char* kArchetype = "Units/PlayerArcher";

    explicit PlayerArcherArmamentSkin(std::shared_ptr<const UnitArchetype> archetype)
        : archetype_(std::move(archetype)) {}
    const UnitArchetype* Archetype() const override { return archetype_.get(); }

private:
    std::shared_ptr<const UnitArchetype> archetype_;
};

// The skins of a player who owns none but the starting armament, until the collection's skins
// service is bound: the plain player archer, no colour skin, and no change ever raised.
class SkinsServiceStandIn final : public ISkinsService {
public:
    void Inject(Engine::Injector& injector) {
        if (Engine::World* world = injector.container().world())
            armament_ = std::make_unique<PlayerArcherArmamentSkin>(
                world->GetOrCreateSystem<UnitDataLibrary>().Archetype(PlayerArcherArmamentSkin::kArchetype));
    }

    // Null outside a world, or when the archer's data does not load (the library says why).
    const ArmamentSkin* ActiveArmamentSkin() const override {
        return armament_ && armament_->Archetype() ? armament_.get() : nullptr;
    }
    const ColorSkin* ActiveColorSkin() const override { return nullptr; }
    Engine::Event<>& ActiveArmamentSkinChangedEvent() override { return armamentChanged_; }
    Engine::Event<>& ActiveColorSkinChangedEvent() override { return colorChanged_; }

private:
    std::unique_ptr<PlayerArcherArmamentSkin> armament_;
    Engine::Event<> armamentChanged_;
    Engine::Event<> colorChanged_;
};

}  // namespace Bowfolk
