/*
 * Fills, repairs and resolves the tuning of one projectile kind. The settings library calls the
 * steps in a fixed order: Visit reads plain values and asset names, Validate replaces unusable
 * numbers and drops repeated surface rules, and Resolve turns the remaining names into loaded
 * assets. Because resolving comes last, a dropped rule costs no material load.
 */
#include "battle/units/projectiles/arrow_settings.h"

#include <cmath>

#include "battle/units/settings_assets.h"
#include "engine/app/physics_material_library.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/json_reader.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/taptic_settings.h"

namespace Bowfolk {

namespace {

// An empty name is a valid way to leave a look out: it gives null without asking RenderAssets.
std::shared_ptr<Engine::Material> LoadMaterial(Engine::World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    return world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(name);
}

}  // namespace

// The strings are the keys of the data, so changing one cuts off existing assets. Asset references
// are read as names; the pointers and the asset's own name are filled in afterwards.
void ArrowSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("hitMask", hitMask);
    v.Field("ragdollMask", ragdollMask);
    v.Field("defenceMask", defenceMask);
    v.Field("arrowLength", arrowLength);
    v.Field("hitForce", hitForce);
    v.Field("barrageSeparate", barrageSeparate);
    v.Field("interactions", interactions);
    v.Field("torqueRange", torqueRange);
    v.Field("offset", offset);
    v.Field("playerMaterial", playerMaterialName);
    v.Field("playerDoubledMaterial", playerDoubledMaterialName);
    v.Field("aiMaterial", aiMaterialName);
    v.Field("hitUnitSFX", hitUnitSFXName);
    v.Field("hitGroundSFX", hitGroundSFXName);
    v.Field("hitTaptics", hitTapticsName);
    v.Field("hitUnitTaptics", hitUnitTapticsName);
    v.Field("destroyHit", destroyHit);
}

void ArrowSettings::Validate() {
    // A fresh object supplies the fallbacks, so the header's initialisers remain the one place
    // where defaults are set.
    const ArrowSettings defaults;
    std::string bad;
    // With `positive` set, zero and negative values are refused as well as NaN and infinity. An
    // arrowLength of 0 goes back to 1, while a hitForce of -3 is finite and stays.
    auto check = [&](const char* field, float& value, const float fallback, bool positive) {
        if (std::isfinite(value) && (!positive || value > 0.0f)) return;
        if (!bad.empty()) bad += ", ";
        bad += field;
        value = fallback;
    };
    check("arrowLength", arrowLength, defaults.arrowLength, true);
    check("hitForce", hitForce, defaults.hitForce, false);
    check("barrageSeparate", barrageSeparate, defaults.barrageSeparate, false);
    check("torqueRange", torqueRange, defaults.torqueRange, false);
    check("offset", offset, defaults.offset, false);
    if (!bad.empty())
        Engine::Log::Error("[ArrowSettings] '{}' has unusable {}; the defaults stand in", name, bad);

    // Rules are compared by name because their materials are not loaded yet. Kept rules hold their
    // order, and two rules with an empty name count as repeats of each other.
    std::vector<ArrowInteractionSetting> kept;
    for (ArrowInteractionSetting& rule : interactions) {
        bool seen = false;
        for (const ArrowInteractionSetting& earlier : kept)
            seen = seen || earlier.materialName == rule.materialName;
        if (seen) {
            Engine::Log::Warning("[ArrowSettings] '{}' names the material '{}' twice; the first rule stands",
                                 name, rule.materialName);
            continue;
        }
        kept.push_back(std::move(rule));
    }
    interactions = std::move(kept);
}

void ArrowSettings::Resolve(Engine::World& world) {
    for (ArrowInteractionSetting& rule : interactions)
        rule.material =
            rule.materialName.empty()
                ? nullptr
                : world.GetOrCreateSystem<Engine::PhysicsMaterialLibrary>().Load(rule.materialName);
    playerMaterial = LoadMaterial(world, playerMaterialName);
    playerDoubledMaterial = LoadMaterial(world, playerDoubledMaterialName);
    aiMaterial = LoadMaterial(world, aiMaterialName);
    hitUnitSFX = LoadSettingsSound(world, hitUnitSFXName);
    hitGroundSFX = LoadSettingsSound(world, hitGroundSFXName);
    hitTaptics = LoadSettingsTaptic(world, hitTapticsName, "ArrowSettings");
    hitUnitTaptics = LoadSettingsTaptic(world, hitUnitTapticsName, "ArrowSettings");
}

}  // namespace Bowfolk
