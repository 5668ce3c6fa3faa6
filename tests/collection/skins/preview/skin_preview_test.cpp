// The skins look's pedestal and model over the shipped units, arrows and trails: one pedestal per
// showing, chosen by the land; the model the picked skin's kind asks for; the celebration of a
// bought skin; and a preview with no pedestal to place.
#include "collection/skins/preview/skin_preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/units/unit.h"
#include "battle/units/unit_data_library.h"
#include "collection/skins/preview/skin_preview_pedestal.h"
#include "collection/skins/preview/skin_preview_pedestal_collection.h"
#include "collection/skins/skins_components.h"
#include "collection/skins/trails/projectile_trail_static_preview.h"
#include "collection/skins/trails/skinnable_projectile_trail.h"
#include "engine/animation/particle_system.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json.h"
#include "framework/ui/world_ui_registration.h"
#include "tests/collection/skins/skins_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace SkinsTesting;
using Bowfolk::SkinnableProjectileTrail;

// One row of the table: the land's number, how many pedestals the list holds, and the name that
// must come back.
struct PedestalCase {
    int pack;
    size_t pedestals;
    std::string expected;
};

TEST(SkinPreviewPedestalCollection, EachLandTakesItsPedestalAndTheListRepeats) {
    // The land's number wraps round the list: 4 of 3 leaves 1, so P1. A number below zero wraps
    // from the end, so -1 gives P2, where a plain remainder in C++ would give -1 and point outside
    // the list. An empty list gives an empty name instead of dividing by zero.
    const PedestalCase cases[] = {
        {0, 3, "P0"}, {2, 3, "P2"}, {4, 3, "P1"}, {-1, 3, "P2"}, {7, 1, "P0"}, {3, 0, ""},
    };
    for (const PedestalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " of " << c.pedestals);
        SkinPreviewPedestalCollection collection;
        for (size_t i = 0; i < c.pedestals; ++i) collection.Pedestals.push_back("P" + std::to_string(i));
        EXPECT_EQ(collection.GetPedestal(c.pack), c.expected);
    }
}

// The shipped archer and trails, two colours, a castle at x = 5 and three pedestals.
struct PreviewStage {
    // Builds the stage in the order its parts depend on each other: component types and the asset
    // folder first, then the skins, then the service over them, and the preview last.
    PreviewStage() {
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        Bowfolk::RegisterWorldUiComponents(registry);
        Bowfolk::RegisterSkinsComponents(registry);
        // Set before the archetype and the material below are loaded, since both are looked up
        // under this folder.
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());

        rig.Armament({.id = "Archer", .isDefault = true});
        // The default armament gets the shipped archer, which is the unit a colour skin is shown
        // on.
        rig.settings->ArmamentSkins()[0]->archetype =
            world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerArcher");
        rig.Color({.id = "BlueSkin", .isDefault = true});
        rig.Color({.id = "MintSkin"});
        mint = world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial("Materials/PlayerArrow");
        // Index 1 is MintSkin, the second colour added. BlueSkin is left without a material of its
        // own.
        rig.settings->ColorSkins()[1]->material = mint;
        rig.Trail({.id = "DefaultProjectileTrail", .isDefault = true});
        rig.Trail({.id = "FrostProjectileTrail"});
        // Again the second entry; the default trail gets no template here, so the two trails can
        // be told apart by name.
        rig.settings->ProjectileTrailSkins()[1]->projectileTrailPrefab =
            "Templates/Trails/FrostProjectileTrail";
        // The service starts only once the settings above are complete.
        rig.Start();

        castle = world.CreateGameObject("Castle");
        // Away from the origin, so a preview that was never moved to the castle would show up as x
        // = 0.
        castle->transform().SetPosition({5, 0, 0});
        // The order decides which land gets which: index 0 is Meadow, 1 Highlands, 2 Marsh.
        pedestals->Pedestals = {"Templates/SkinPedestals/Meadow", "Templates/SkinPedestals/Highlands",
                                "Templates/SkinPedestals/Marsh"};

        Engine::GameObject* root = world.CreateGameObject("SkinPreview");
        vfx = world.CreateGameObject("BoughtVfx")->AddComponent<Engine::ParticleSystem>();
        vfx->transform().SetParent(&root->transform());
        // Made awake, so it started at once; the scene's effect waits for a purchase.
        vfx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        preview = root->AddComponent<SkinPreview>();
        preview->SetBoughtVfx(vfx);
        SkinPreview::Services s;
        s.service = rig.service;
        // Both functions capture this stage and read its fields when they are called. A test can
        // therefore change the pack after construction, but the stage must not be copied or moved.
        s.castle = [this] { return castle; };
        s.pack = [this] { return pack; };
        s.pedestals = pedestals;
        preview->Use(std::move(s));
    }

    // Declared first, so it is destroyed last, after the rig and the material that were filled
    // from it.
    Engine::World world;
    SkinsRig rig;
    std::shared_ptr<Engine::Material> mint;
    std::shared_ptr<SkinPreviewPedestalCollection> pedestals =
        std::make_shared<SkinPreviewPedestalCollection>();
    Engine::GameObject* castle = nullptr;
    Engine::ParticleSystem* vfx = nullptr;
    SkinPreview* preview = nullptr;
    int pack = 0;
};

TEST(SkinPreview, ShowingTwicePlacesOnePedestalAtTheCastle) {
    PreviewStage stage;
    stage.pack = 4;
    // Picked before the look is shown, so Show itself has to build the model. The other tests pick
    // afterwards and reach the preview through the service.
    stage.rig.service->SelectSkin(stage.rig.Skin("MintSkin"));
    stage.preview->Show();
    ASSERT_TRUE(stage.preview->IsShown());
    Bowfolk::SkinPreviewPedestal* pedestal = stage.preview->pedestal();
    ASSERT_NE(pedestal, nullptr);
    EXPECT_EQ(pedestal->gameObject().name(), "HighlandsSkinPedestal") << "pack 4 of three pedestals";
    // The preview moves its own object to the castle, and the pedestal comes along with it.
    EXPECT_FLOAT_EQ(stage.preview->transform().position().x, 5.0f);
    // The focus is the pedestal's spawn marker, the spot where the model stands, and not the
    // preview's own position.
    const Engine::Vector3 focus = stage.preview->FocusPoint();
    EXPECT_FLOAT_EQ(focus.x, pedestal->SpawnMarker().position().x);
    EXPECT_FLOAT_EQ(focus.y, pedestal->SpawnMarker().position().y);

    Engine::GameObject* first = stage.preview->currentPreviewable();
    stage.preview->Show();
    EXPECT_EQ(stage.preview->pedestal(), pedestal);
    EXPECT_NE(stage.preview->currentPreviewable(), first) << "the second call rebuilds the model only";
    // Counted among the children instead of through pedestal(), so a second pedestal left behind
    // by the second call would be noticed.
    EXPECT_EQ(stage.preview->gameObject().GetComponentsInChildren<Bowfolk::SkinPreviewPedestal>(true).size(),
              1u);
}

// A colour has no model of its own. The preview builds the unit of the active armament skin for
// it, and hangs that unit under the pedestal's spawn marker.
TEST(SkinPreview, AColourIsShownOnTheActiveArmamentsUnit) {
    PreviewStage stage;
    stage.preview->Show();
    stage.rig.service->SelectSkin(stage.rig.Skin("MintSkin"));
    Engine::GameObject* model = stage.preview->currentPreviewable();
    ASSERT_NE(model, nullptr);
    auto* unit = model->GetComponent<Bowfolk::Unit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(&model->transform().parent()->gameObject(),
              &stage.preview->pedestal()->SpawnMarker().gameObject());
}

TEST(SkinPreview, ATrailSkinIsShownOnTheActiveArmamentsArrowFrozenInFlight) {
    PreviewStage stage;
    stage.preview->Show();
    // Selecting only picks the skin for looking at; the default trail is still the active one.
    // That is why the name checked below tells the two apart.
    stage.rig.service->SelectSkin(stage.rig.Skin("FrostProjectileTrail"));
    Engine::GameObject* model = stage.preview->currentPreviewable();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Arrow");
    auto* skinnable = model->GetComponentInChildren<SkinnableProjectileTrail>(true);
    ASSERT_NE(skinnable, nullptr);
    ASSERT_NE(skinnable->activeTrail(), nullptr);
    EXPECT_EQ(skinnable->activeTrail()->gameObject().name(), "FrostProjectileTrail")
        << "the picked trail, not the equipped one";
    ASSERT_NE(skinnable->activeTrail()->staticPreview(), nullptr);
    EXPECT_TRUE(skinnable->activeTrail()->staticPreview()->IsPlaying());
    // No frame has been run since the pick, so these 12 points were laid out by the static preview
    // and not left behind by a moving arrow.
    EXPECT_EQ(skinnable->activeTrail()->trailRenderer()->positionCount(), 12);
}

TEST(SkinPreview, NoPickChangesNothingAndHidingClearsPedestalAndModel) {
    PreviewStage stage;
    stage.preview->Hide();  // never shown: nothing to do
    EXPECT_FALSE(stage.preview->IsShown());

    stage.preview->Show();
    // Showing the look without a picked skin places the pedestal but builds no model.
    EXPECT_EQ(stage.preview->currentPreviewable(), nullptr);
    stage.rig.service->SelectSkin(stage.rig.Skin("BlueSkin"));
    // These handles turn false once their object is gone, so they can be asked after the objects
    // are destroyed, which a bare pointer could not.
    Engine::Ref<Engine::GameObject> model = stage.preview->currentPreviewable();
    ASSERT_TRUE(model);
    Engine::Ref<Bowfolk::SkinPreviewPedestal> pedestal = stage.preview->pedestal();

    stage.preview->Hide();
    EXPECT_FALSE(stage.preview->IsShown());
    EXPECT_EQ(stage.preview->pedestal(), nullptr);
    EXPECT_EQ(stage.preview->currentPreviewable(), nullptr);
    // The preview forgets both objects at once in Hide; whether the objects themselves are gone is
    // checked after a frame.
    stage.world.Frame();
    EXPECT_FALSE(model);
    EXPECT_FALSE(pedestal);
    // A pick while hidden builds nothing.
    stage.rig.service->SelectSkin(stage.rig.Skin("MintSkin"));
    EXPECT_EQ(stage.preview->currentPreviewable(), nullptr);
}

TEST(SkinPreview, BuyingAColourCelebratesButBuyingATrailDoesNot) {
    PreviewStage stage;
    stage.preview->Show();
    stage.rig.service->SelectSkin(stage.rig.Skin("FrostProjectileTrail"));
    // The event is raised by hand, so no money or shop is involved and only the preview's answer
    // to a purchase is tested.
    stage.rig.service->SkinBoughtEvent().Invoke(stage.rig.Skin("FrostProjectileTrail"),
                                                SkinBuySource::Screen);
    EXPECT_FALSE(stage.vfx->isPlaying());

    stage.rig.service->SelectSkin(stage.rig.Skin("MintSkin"));
    Engine::GameObject* model = stage.preview->currentPreviewable();
    ASSERT_NE(model, nullptr);
    stage.rig.service->SkinBoughtEvent().Invoke(stage.rig.Skin("MintSkin"), SkinBuySource::Screen);
    EXPECT_TRUE(stage.vfx->isPlaying());
    // The effect is a child of the preview's root, so it has to be moved to the marker to play
    // around the model.
    EXPECT_FLOAT_EQ(stage.vfx->transform().position().x,
                    stage.preview->pedestal()->SpawnMarker().position().x);
    // The punch swells the model and settles back where it was.
    const float before = model->transform().localScale().x;
    // After 6 steps the punch is under way and the scale differs; after 36 in all it must be back
    // within 0.0001, or repeated purchases would slowly change the model's size.
    stage.world.Step(6);
    EXPECT_NE(model->transform().localScale().x, before);
    stage.world.Step(30);
    EXPECT_NEAR(model->transform().localScale().x, before, 1e-4f);
}

TEST(SkinPreview, WithoutAPedestalTheLookShowsNoModelAndSaysSo) {
    PreviewStage stage;
    // The preview holds this same collection by shared pointer, so emptying it here reaches the
    // preview as well.
    stage.pedestals->Pedestals.clear();
    Engine::LogCapture log;
    stage.preview->Show();
    EXPECT_TRUE(stage.preview->IsShown());
    EXPECT_EQ(stage.preview->pedestal(), nullptr);
    stage.rig.service->SelectSkin(stage.rig.Skin("MintSkin"));
    EXPECT_EQ(stage.preview->currentPreviewable(), nullptr);
    // Both Show and the pick find no pedestal, yet the error is logged once and not once for each
    // call.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Without a marker the focus falls back to the castle's place, x = 5, so the camera still has
    // something to look at.
    EXPECT_FLOAT_EQ(stage.preview->FocusPoint().x, 5.0f);
}

// Reads the shipped files directly and not the stage's list of three, so a land added without its
// pedestal fails here.
TEST(SkinPreview, TheShippedPedestalsStandOnePerLandWithBothMarkers) {
    PreviewStage stage;
    Engine::AssetStore& store = stage.world.GetOrCreateSystem<Engine::AssetStore>();
    const auto collection = store.LoadJson("Settings/SkinPreviewPedestalCollection");
    const auto levels = store.LoadJson("Settings/LevelCollection");
    ASSERT_TRUE(collection && levels);
    const Engine::Json& pedestals = (*collection)["Pedestals"];
    ASSERT_TRUE(pedestals.is_array());
    // Equal sizes mean that no two lands share a pedestal through the wrap-round.
    EXPECT_EQ(pedestals.size(), (*levels)["LevelPacks"].size());
    // Capturing starts after both files are loaded, so the counts at the end cover only the making
    // of the pedestals.
    Engine::LogCapture log;
    for (const Engine::Json& name : pedestals) {
        SCOPED_TRACE(name.dump());
        Engine::GameObject* made = stage.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            name.get<std::string>());
        ASSERT_NE(made, nullptr);
        auto* pedestal = made->GetComponent<Bowfolk::SkinPreviewPedestal>();
        ASSERT_NE(pedestal, nullptr);
        // The spawn marker has to be a transform of its own and not the pedestal's root, and the
        // arrow needs a second marker apart from the unit's.
        EXPECT_NE(&pedestal->SpawnMarker(), &made->transform());
        EXPECT_NE(&pedestal->ArrowSpawnMarker(), &pedestal->SpawnMarker());
        // The arrow hangs above the stand, where the unit's feet do not hide it.
        EXPECT_GT(pedestal->ArrowSpawnMarker().position().y, pedestal->SpawnMarker().position().y);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
