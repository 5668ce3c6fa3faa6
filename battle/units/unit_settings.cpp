/*
 * Fills a unit kind's settings in two steps: Visit reads plain values and asset names from data,
 * then Resolve turns the sound and vibration names into loaded objects. Resolve depends on the
 * names, so it has to run after Visit. Template, mesh and image names are left as strings.
 */
#include "battle/units/unit_settings.h"

#include "battle/units/settings_assets.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/taptic_settings.h"

namespace Bowfolk {

// The strings are the keys the data uses, so renaming one cuts existing assets off from that
// field, and their case varies, as in TargetsOnCastle.
void UnitSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("health", health);
    v.Field("damage", damage);
    v.Field("ragdollBlendTime", ragdollBlendTime);
    v.Field("colorDuration", colorDuration);
    v.Field("maxArrows", maxArrows);
    v.Field("deathDoorArrowsCount", deathDoorArrowsCount);
    v.Field("hitChance", hitChance);
    v.Field("separateTop", separateTop);
    v.Field("separateBack", separateBack);
    v.Field("skeletonMesh", skeletonMesh);
    v.Field("electricUnitAngles", electricUnitAngles);
    // For sounds and vibrations the key lacks the Name suffix of its member: "deathSFX" fills
    // deathSFXName, while the deathSFX pointer stays null until Resolve.
    v.Field("deathSFX", deathSFXName);
    v.Field("getHitSFX", getHitSFXName);
    v.Field("unFreezeSFX", unFreezeSFXName);
    v.Field("powerModifier", powerModifier);
    v.Field("arrowPrefab", arrowPrefab);
    v.Field("doubledArrowPrefab", doubledArrowPrefab);
    v.Field("shootSFX", shootSFXName);
    v.Field("shootFireSFX", shootFireSFXName);
    v.Field("loadingFireSFX", loadingFireSFXName);
    v.Field("shootTaptics", shootTapticsName);
    // As a mask, 8 means layer 3, not layer 8.
    v.Field("groundLayer", groundLayer);
    v.Field("moveSFX", moveSFXName);
    v.Field("moveTaptics", moveTapticsName);
    v.Field("TargetsOnCastle", TargetsOnCastle);
    v.Field("damagePerLevel", damagePerLevel);
    // A fraction of the base health added per level: 0.05 at level 10 turns 10 health into 15
    // before any boost.
    v.Field("healthPerLevel", healthPerLevel);
    v.Field("powerWeight", powerWeight);
    v.Field("helmetImage", helmetImage);
}

// A new sound or vibration needs both its name in Visit and a line here, or its pointer stays
// null.
void UnitSettings::Resolve(Engine::World& world) {
    deathSFX = LoadSettingsSound(world, deathSFXName);
    getHitSFX = LoadSettingsSound(world, getHitSFXName);
    unFreezeSFX = LoadSettingsSound(world, unFreezeSFXName);
    shootSFX = LoadSettingsSound(world, shootSFXName);
    shootFireSFX = LoadSettingsSound(world, shootFireSFXName);
    loadingFireSFX = LoadSettingsSound(world, loadingFireSFXName);
    moveSFX = LoadSettingsSound(world, moveSFXName);
    shootTaptics = LoadSettingsTaptic(world, shootTapticsName, "UnitSettings");
    moveTaptics = LoadSettingsTaptic(world, moveTapticsName, "UnitSettings");
}

}  // namespace Bowfolk
