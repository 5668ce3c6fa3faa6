#include "battle/units/unit_settings.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/taptic_settings.h"

namespace Bowfolk {

namespace {

std::shared_ptr<Thornvale::Sound::SoundData> LoadSound(Engine::World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    return world.GetOrCreateSystem<Thornvale::Sound::SoundDataLibrary>().Load(name);
}

std::shared_ptr<const Thornvale::Taptic::TapticSettings> LoadTaptic(Engine::World& world,
                                                                    const std::string& name) {
    if (name.empty()) return nullptr;
    const Engine::JsonAsset asset = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[UnitSettings] {}: {}", asset.file, asset.error);
        return nullptr;
    }
    auto taptic = std::make_shared<Thornvale::Taptic::TapticSettings>();
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    taptic->Visit(reader);
    return taptic;
}

}  // namespace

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
    v.Field("groundLayer", groundLayer);
    v.Field("moveSFX", moveSFXName);
    v.Field("moveTaptics", moveTapticsName);
    v.Field("TargetsOnCastle", TargetsOnCastle);
    v.Field("damagePerLevel", damagePerLevel);
    v.Field("healthPerLevel", healthPerLevel);
    v.Field("powerWeight", powerWeight);
    v.Field("helmetImage", helmetImage);
}

void UnitSettings::Resolve(Engine::World& world) {
    deathSFX = LoadSound(world, deathSFXName);
    getHitSFX = LoadSound(world, getHitSFXName);
    unFreezeSFX = LoadSound(world, unFreezeSFXName);
    shootSFX = LoadSound(world, shootSFXName);
    shootFireSFX = LoadSound(world, shootFireSFXName);
    loadingFireSFX = LoadSound(world, loadingFireSFXName);
    moveSFX = LoadSound(world, moveSFXName);
    shootTaptics = LoadTaptic(world, shootTapticsName);
    moveTaptics = LoadTaptic(world, moveTapticsName);
}

}  // namespace Bowfolk
