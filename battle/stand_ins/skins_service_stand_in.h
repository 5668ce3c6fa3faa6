/*
 * Builds one bought and unlocked armament skin from the player archer's archetype and answers skin
 * queries from it. Inject fills armaments_, which ActiveArmamentSkin and IsSkinActive read, so
 * before Inject, or after one without a world, no skin is active. Activating and selecting do
 * nothing, so neither changes an answer. The events and the colour and trail lists are real but
 * idle members, because the interface hands them out by reference.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/i_skins_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"

namespace Bowfolk {

// The skins of a player who owns none but the starting armament, until the collection's skins
// service is bound: the plain player archer, no colour or trail skin, and no change ever raised.
class SkinsServiceStandIn final : public Skins::ISkinsService {
public:
    static constexpr const char* kArchetype = "Units/PlayerArcher";

    void Inject(Engine::Injector& injector) {
        Engine::World* world = injector.container().world();
        // The archetype comes from a world system, so without a world armaments_ keeps what it
        // had, which is nothing on a first call.
        if (!world) return;
        auto setup = std::make_shared<Skins::ArmamentSkinSetup>();
        setup->id = "Archer";
        setup->isDefault = true;
        setup->archetypeName = kArchetype;
        // The lookup may yield null; the skin is still built and listed, but ActiveArmamentSkin
        // then returns null.
        setup->archetype = world->GetOrCreateSystem<UnitDataLibrary>().Archetype(kArchetype);
        auto skin = std::make_shared<Skins::ArmamentSkin>();
        skin->Setup(std::move(setup));
        skin->SetBought(true);
        skin->SetUnlocked(true);
        // Assignment replaces the list, so a second Inject still leaves one skin, and raw pointers
        // handed out earlier lose this owner.
        armaments_ = {std::move(skin)};
    }

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<>& ActiveArmamentSkinChangedEvent() override { return armamentChanged_; }
    Engine::Event<>& ActiveProjectileTrailSkinChangedEvent() override { return trailChanged_; }
    Engine::Event<>& ActiveColorSkinChangedEvent() override { return colorChanged_; }
    Engine::Event<>& SelectedSkinChangedEvent() override { return selectedChanged_; }

    Skins::ISkin* SelectedSkin() const override { return nullptr; }
    Skins::ColorSkin* ActiveColorSkin() const override { return nullptr; }
    const std::vector<std::shared_ptr<Skins::ColorSkin>>& ColorSkins() const override { return colors_; }
    // Null outside a world, or when the archer's data does not load (the library says why).
    Skins::ArmamentSkin* ActiveArmamentSkin() const override {
        return !armaments_.empty() && armaments_[0]->Archetype() ? armaments_[0].get() : nullptr;
    }
    const std::vector<std::shared_ptr<Skins::ArmamentSkin>>& ArmamentSkins() const override {
        return armaments_;
    }
    Skins::ProjectileTrailSkin* ActiveProjectileTrailSkin() const override { return nullptr; }
    const std::vector<std::shared_ptr<Skins::ProjectileTrailSkin>>& ProjectileTrailSkins() const override {
        return trails_;
    }

    bool IsSkinActive(const Skins::ISkin* skin) const override {
        // The null test matters when nothing is active: a null skin would otherwise equal the null
        // active skin and count as active.
        return skin && skin == ActiveArmamentSkin();
    }
    void ActivateSkin(Skins::ISkin*) override {}
    void SelectSkin(Skins::ISkin*) override {}
    bool TryGetNewUnlockedSkinForPopup(Skins::ISkin*& skin) const override {
        // Cleared so that a caller's old pointer does not survive a false answer.
        skin = nullptr;
        return false;
    }
    bool TryGetNextUnlockedNotBoughtSkin(Skins::ISkin*& skin) override {
        skin = nullptr;
        return false;
    }
    void MarkNewSkinPopupShown(Skins::ISkin*) override {}
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource>& SkinBoughtEvent() override { return bought_; }

private:
    std::vector<std::shared_ptr<Skins::ColorSkin>> colors_;
    std::vector<std::shared_ptr<Skins::ArmamentSkin>> armaments_;
    std::vector<std::shared_ptr<Skins::ProjectileTrailSkin>> trails_;
    Engine::Event<> updated_, armamentChanged_, trailChanged_, colorChanged_, selectedChanged_;
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource> bought_;
};

}  // namespace Bowfolk
