/*
 * Controls how one map island looks by swapping flag materials and figures and by scaling or
 * toggling dots, clouds, ship and chest. Seize plays the change of side over time, while FastSeize
 * and RevertSeize make their own changes without a delay before the callback. Visit loads the flag
 * materials, so it has to read the fields before flags can change. Scene references are tested at
 * each use, so an island lacking a part skips that step.
 */
#include "meta/islands/island.h"

#include "economy/chests/island_chest_component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "engine/random/random.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "meta/islands/location_unit.h"

namespace Bowfolk {

namespace {
// How far the figures take to drop, and when the seizure reports its end.
constexpr float kDropSeconds = 0.9f;
// Shorter than the drop time handed to the figures: the callback comes 0.2 seconds before that
// time is up, so it must not count on the drop being finished.
constexpr float kSeizeCallbackSeconds = 0.7f;
}  // namespace

void Island::Visit(Engine::FieldVisitor& v) {
    v.Field("camOffset", camOffset_);
    v.Field("trajectory", trajectory_);
    v.Field("clouds", clouds_);
    v.Field("units", units_);
    v.Field("flags", flags_);
    v.Field("smokePrefab", smokePrefab_);
    v.Field("flagMaterial", flagMaterialName_);
    v.Field("flagRedMaterial", flagRedMaterialName_);
    v.Field("ship", ship_);
    v.Field("chest", chest_);
    v.Field("insteadChest", insteadChest_);
    // Materials are looked up only when reading; writing needs just their names. An empty name
    // gives a null material, which leaves the flags as they are.
    if (v.IsReading()) {
        auto& assets = world().GetOrCreateSystem<Engine::RenderAssets>();
        flagMaterial_ = flagMaterialName_.empty() ? nullptr : assets.LoadMaterial(flagMaterialName_);
        flagRedMaterial_ = flagRedMaterialName_.empty() ? nullptr : assets.LoadMaterial(flagRedMaterialName_);
    }
}

// The test matters on an island without a chest, where ChestVisibility(false) would still switch
// on the object meant to replace it.
void Island::Awake() {
    // A new island copy keeps its chest closed away until the map shows it.
    if (chest_.Get()) ChestVisibility(false);
}

void Island::PutFlags(const std::shared_ptr<Engine::Material>& material) {
    if (!material) return;
    for (const auto& flag : flags_)
        if (Engine::Renderer* renderer = flag.Get()) renderer->SetSharedMaterial(material);
}

void Island::Seize(const std::string& unitPrefab, UnitType unitType,
                   const std::shared_ptr<Engine::Material>& material, Engine::Transform* cameraTransform,
                   Callback callback) {
    ChestVisibility(true);
    for (const auto& flag : flags_) {
        Engine::Renderer* renderer = flag.Get();
        if (!renderer) continue;
        if (!smokePrefab_.empty()) {
            Engine::InstantiateOptions options;
            // The smoke becomes a child of the flag, so it follows that flag's transform.
            options.parent = &renderer->transform();
            world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(smokePrefab_, options);
        }
        // Flags take the island's own material; the `material` argument is meant for the figures.
        if (flagMaterial_) renderer->SetSharedMaterial(flagMaterial_);
    }
    for (const auto& ref : units_)
        if (LocationUnit* unit = ref.Get())
            unit->Replace(unitPrefab, unitType, material, &transform(), cameraTransform, kDropSeconds);
    // Linked to the island's object so the delay does not outlive it; if the island is destroyed
    // first, the callback does not run.
    Engine::Tweens::DelayedCall(
        world(), kSeizeCallbackSeconds,
        [callback = std::move(callback)] {
            if (callback) callback();
        },
        false)
        .SetLink(gameObject());
}

void Island::FastSeize(const std::string& unitPrefab, UnitType unitType,
                       const std::shared_ptr<Engine::Material>& material, Engine::Transform* cameraTransform,
                       Callback callback) {
    // With no prefab name nothing on the island changes, yet the callback still runs. Unlike
    // Seize, this path does not touch the chest, so a caller that wants it shown calls
    // ChestVisibility itself.
    if (!unitPrefab.empty()) {
        if (Engine::GameObject* moored = ship_.Get()) moored->SetActive(false);
        PutFlags(flagMaterial_);
        for (const auto& ref : units_)
            if (LocationUnit* unit = ref.Get())
                unit->FastReplace(unitPrefab, unitType, material, cameraTransform);
    }
    if (callback) callback();
}

// Brings back the red flags and reverts the figures, but leaves the chest as it was and the ship
// hidden.
void Island::RevertSeize(Callback callback) {
    if (Engine::GameObject* moored = ship_.Get()) moored->SetActive(false);
    PutFlags(flagRedMaterial_);
    for (const auto& ref : units_)
        if (LocationUnit* unit = ref.Get()) unit->RevertReplace();
    if (callback) callback();
}

// The dots are expected to be at scale zero, as HidePoints leaves them; dots already at full size
// would show no growth.
void Island::ShowTrajectory(Callback callback) {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::PathCreator* route = trajectory_.Get()) {
        Engine::Transform& routeTransform = route->transform();
        // Each append waits for the one before it: eight dots take 0.8 seconds, and the pause
        // below brings the callback to 0.9.
        for (int i = 0; i < routeTransform.childCount(); ++i)
            if (Engine::Transform* dot = routeTransform.GetChild(i))
                sequence.Append(Engine::Tweens::Scale(*dot, 1.0f, 0.1f).SetEase(Engine::Ease::OutBack));
    }
    // Also runs without a route, so the callback then still comes after a short delay.
    sequence.AppendInterval(0.1f);
    sequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
    sequence.SetLink(gameObject());
}

namespace {
// Dots are hidden by scale and stay active, which lets ShowTrajectory grow the same objects back.
void ScaleDots(Engine::PathCreator* route, float scale) {
    if (!route) return;
    Engine::Transform& routeTransform = route->transform();
    for (int i = 0; i < routeTransform.childCount(); ++i)
        if (Engine::Transform* dot = routeTransform.GetChild(i)) dot->SetLocalScale({scale, scale, scale});
}
}  // namespace

void Island::ShowPoints() {
    ScaleDots(trajectory_.Get(), 1.0f);
}

void Island::HidePoints() {
    ScaleDots(trajectory_.Get(), 0.0f);
}

// Zero is also the scale that Show's tween ends at, so both ways leave the clouds equally hidden.
void Island::HideClouds() {
    for (const auto& cloud : clouds_)
        if (Engine::GameObject* c = cloud.Get()) c->transform().SetLocalScale(Engine::Vector3::zero());
}

void Island::ChestVisibility(bool isVisible) {
    if (Bowfolk::IslandChestComponent* chest = chest_.Get()) chest->gameObject().SetActive(isVisible);
    if (Engine::GameObject* instead = insteadChest_.Get()) instead->SetActive(!isVisible);
}

void Island::ShowShip() {
    if (Engine::GameObject* moored = ship_.Get()) moored->SetActive(true);
}

void Island::Show(Callback callback) {
    Engine::Random& random = world().random();
    const Engine::Vector3 island = transform().position();
    for (const auto& cloud : clouds_) {
        Engine::GameObject* c = cloud.Get();
        if (!c) continue;
        Engine::Transform& t = c->transform();
        // Clouds leave on the side they are already on: with the island at x 10, a cloud at 4 goes
        // left to -30 and one at 15 goes right to 50. A cloud exactly level with it goes right.
        const Engine::Vector3 away =
            island.x - t.position().x > 0.0f ? Engine::Vector3::left() : Engine::Vector3::right();
        // The target is measured from the island, not from the cloud, so clouds also drift to the
        // island's height and depth.
        Engine::Tweens::Move(t, island + away * 40.0f, random.Range(2.5f, 3.0f))
            .SetEase(Engine::Ease::OutQuad);
        // Shrinking lasts at least a second longer than the move, so a cloud goes on fading in
        // size after it has stopped. The random lengths keep the clouds out of step.
        Engine::Tweens::Scale(t, 0.0f, random.Range(4.0f, 6.0f));
    }
    if (callback) callback();
}

// Chest, ship and figures keep their current state. Hiding the dots here prepares them for
// ShowTrajectory.
void Island::Setup() {
    HideClouds();
    HidePoints();
    PutFlags(flagMaterial_);
}

}  // namespace Bowfolk
