/*
 * Drives the music controller through loading, cross-fades, requests made too early, stopping and
 * failed loads. A Rig holds a world with the needed components registered and gives out
 * controllers that load their four tracks over several frames, so a test first runs the world
 * until the controller is initialized. Results are read mainly from the volumes and playing state
 * of the audio sources, and twice from the null backend's records.
 */
#include "framework/services/music_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/services/sound_and_haptics_components.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::MusicController;
using Track = MusicController::Track;

// This order is the index shared by the whole file: the shipped keys, the clip names and the lists
// that Volumes returns follow it. In {0, 1, 0, 0} the track that sounds is GamePlay.
constexpr Track kTracks[] = {Track::Menu, Track::GamePlay, Track::SlingshotMenu, Track::SlingshotGamePlay};
constexpr const char* kShippedKeys[] = {"Music/MenuTrack", "Music/GamePlayTrack", "Music/SlingshotMenuTrack",
                                        "Music/SlingshotGamePlayTrack"};

// One world set up for a single test case. The asset root and both component registrations are in
// place before a template is instantiated, since templates name their components by type.
struct Rig {
    explicit Rig(const std::filesystem::path& assets = TestSupport::DataSource()) {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterSoundAndHapticsComponents(Engine::ComponentRegistry::Of(world));
    }

    // A controller whose track keys are in place before it wakes, as its template gives them.
    MusicController* Controller(const std::vector<std::string>& keys = {std::begin(kShippedKeys),
                                                                        std::end(kShippedKeys)}) {
        Engine::GameObjectOptions options;
        // Holding back the lifecycle keeps the controller from waking inside AddComponent, when it
        // would have no keys yet. ReleaseLifecycle below lets it wake once they are set.
        options.deferLifecycle = true;
        auto* go = world.CreateGameObject("MusicController", std::move(options));
        auto* controller = go->AddComponent<MusicController>();
        // The key's position selects the track, so a caller may pass at most four keys.
        for (size_t i = 0; i < keys.size(); ++i) controller->SetTrackKey(kTracks[i], keys[i]);
        world.ReleaseLifecycle(*go);
        return controller;
    }

    // Gives loading at most 60 frames. The fatal assertion leaves only this helper, not the
    // calling test, which carries on after a failure here.
    void UntilInitialized(MusicController& controller) {
        ASSERT_TRUE(world.RunUntil([&] { return controller.initialized(); }, 60));
    }

    std::vector<float> Volumes(const MusicController& controller) const {
        std::vector<float> out;
        // A track without a source reads as -1, which matches none of the expected volumes, so a
        // missing track cannot pass for a silent one.
        for (Track t : kTracks) out.push_back(controller.source(t) ? controller.source(t)->volume() : -1.0f);
        return out;
    }

    Engine::World world;
};

TEST(MusicController, TheShippedTemplateLoadsItsFourLoopingTracksOneAfterAnother) {
    Rig rig;
    Engine::GameObject* root =
        rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("MusicController");
    ASSERT_NE(root, nullptr);
    auto* controller = root->GetComponent<MusicController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->initialized());
    EXPECT_EQ(controller->menuSource(), nullptr);
    // Each track is awaited before the next is asked for, each completing on a later frame.
    rig.world.Step(3);
    EXPECT_FALSE(controller->initialized());
    rig.UntilInitialized(*controller);

    const char* clips[] = {"Music/Menu", "Music/Battle", "Music/SlingshotMenu", "Music/SlingshotGameplay"};
    for (size_t i = 0; i < 4; ++i) {
        Engine::AudioSource* voice = controller->source(kTracks[i]);
        ASSERT_NE(voice, nullptr) << i;
        // The voice sits on a child object directly below the controller, so destroying the root
        // takes the tracks with it.
        EXPECT_EQ(&voice->transform().parent()->gameObject(), root);
        ASSERT_TRUE(voice->clip()) << i;
        EXPECT_EQ(voice->clip()->name(), clips[i]);
        EXPECT_TRUE(voice->clip()->isPlayable()) << clips[i];
        EXPECT_TRUE(voice->loop());
        ASSERT_TRUE(voice->outputAudioMixerGroup());
        EXPECT_EQ(voice->outputAudioMixerGroup()->path(), "Master/Music");
        EXPECT_FALSE(voice->isPlaying());
    }
    // One reference is held while the track lives. The count at the end of the test must be back
    // at 0, which shows that destroying the controller lets go of its asset.
    EXPECT_EQ(rig.world.GetOrCreateSystem<Engine::AssetStore>().ReferenceCount("Music/MenuTrack"), 1);

    Engine::Task<void> play = controller->Play();
    // With the tracks already loaded there is nothing to wait for, so the task is complete on
    // return, before another frame runs.
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->isPlaying());
    rig.world.Frame();
    auto* record = rig.world.GetOrCreateSystem<Engine::AudioSystem>().nullBackend();
    // All four voices play, including those at volume 0, so a later change of music only has to
    // move volumes.
    ASSERT_EQ(record->Playing().size(), 4u);
    for (const auto* voice : record->Playing()) EXPECT_TRUE(voice->loop);

    rig.world.Destroy(root);
    rig.world.Frame();
    EXPECT_EQ(rig.world.GetOrCreateSystem<Engine::AssetStore>().ReferenceCount("Music/MenuTrack"), 0);
}

TEST(MusicController, TheApplicationContainerMakesOneFromTheReadyMadeObjectOnFirstInjection) {
    Rig rig;
    Engine::DiContainer container;
    container.SetWorld(rig.world, &rig.world.dontDestroyOnLoadScene());
    container.Bind<Engine::ITemplateInstantiator>().FromInstance(
        std::make_shared<Bowfolk::WorldTemplateInstantiator>(rig.world));
    container.Bind<MusicController>().FromComponentInNewPrefab("MusicController").AsSingle();
    auto controller = container.Resolve<MusicController>();
    ASSERT_TRUE(controller);
    // AsSingle makes the second request return the object created by the first instead of
    // instantiating the template again.
    EXPECT_EQ(container.Resolve<MusicController>(), controller);
    // Living in the scene given to SetWorld, the controller is kept apart from the scenes that
    // come and go.
    EXPECT_EQ(controller->gameObject().scene(), &rig.world.dontDestroyOnLoadScene());
    rig.UntilInitialized(*controller);
    controller->PlayMenuMusic();
    EXPECT_TRUE(controller->isPlaying());
}

TEST(MusicController, ACrossFadeMovesEveryTrackOverHalfASecond) {
    Rig rig;
    MusicController* controller = rig.Controller();
    rig.UntilInitialized(*controller);
    controller->Play().Forget();
    ASSERT_EQ(rig.Volumes(*controller), (std::vector<float>{1, 0, 0, 0}));  // as the track objects start

    controller->PlayGamePlayMusic();
    std::vector<float> battle, menu;
    for (int frame = 0; frame < 40; ++frame) {
        // One sample per frame: index 0 holds the volumes after the first frame of the fade, and
        // 40 samples leave room beyond its expected 30 frames.
        rig.world.Frame();
        menu.push_back(controller->menuSource()->volume());
        battle.push_back(controller->gamePlaySource()->volume());
    }
    // Neither track may turn back on the way: the incoming one never drops and the outgoing one
    // never rises.
    for (size_t i = 1; i < battle.size(); ++i) {
        EXPECT_GE(battle[i], battle[i - 1]) << i;
        EXPECT_LE(menu[i], menu[i - 1]) << i;
    }
    // Half a second at 60 frames a second, the default ease ahead of a straight line.
    const auto reached = std::find(battle.begin(), battle.end(), 1.0f) - battle.begin();
    // 30 frames end at index 29, and the range allows for a frame or so of rounding. Had the
    // volume never reached exactly 1, the index would be 40 and the upper bound would fail.
    EXPECT_GE(reached, 28);
    EXPECT_LE(reached, 31);
    // Index 14 is the 15th frame, 0.25 seconds in. A straight line would stand at about 0.5 there,
    // so a larger value shows the ease.
    EXPECT_GT(battle[14], 0.5f);
    EXPECT_LT(battle[14], 1.0f);
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{0, 1, 0, 0}));

    controller->PlaySlingshotGamePlayMusic();
    // 35 frames are the 30 of the fade and five to spare, so the volumes can be compared exactly.
    rig.world.Step(35);
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{0, 0, 0, 1}));
    controller->PlaySlingshotMenuMusic();
    rig.world.Step(35);
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{0, 0, 1, 0}));
    controller->PlayMenuMusic();
    rig.world.Step(35);
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{1, 0, 0, 0}));
    // Tracks that were faded out are still running at volume 0; a fade does not stop them.
    for (Track t : kTracks) EXPECT_TRUE(controller->source(t)->isPlaying());
}

TEST(MusicController, RequestsBeforeLoadingStartAllFourTracksAndTheLaterOneEndsAudible) {
    Rig rig;
    MusicController* controller = rig.Controller();
    // Both requests are made while no track exists, so they have to wait. The order of the calls
    // decides the outcome: GamePlay was asked for last and ends at volume 1.
    controller->PlayMenuMusic();
    controller->PlayGamePlayMusic();
    EXPECT_FALSE(controller->isPlaying());
    rig.UntilInitialized(*controller);
    rig.world.Frame();  // the waiting requests check once a frame
    EXPECT_TRUE(controller->isPlaying());
    for (Track t : kTracks) EXPECT_TRUE(controller->source(t)->isPlaying());
    rig.world.Step(35);
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{0, 1, 0, 0}));
}

TEST(MusicController, StopMusicSilencesTheMainGamesTracksAtOnceAndLeavesTheSlingshotsAlone) {
    Rig rig;
    MusicController* controller = rig.Controller();
    controller->PlaySlingshotMenuMusic();
    rig.UntilInitialized(*controller);
    // Covers the frame on which the waiting request notices the loaded tracks as well as the 30
    // frames of its fade.
    rig.world.Step(40);
    controller->menuSource()->SetVolume(0.6f);  // as if a menu fade were under way
    controller->StopMusic();
    // No frame has run since StopMusic, so the menu went from 0.6 to 0 inside the call, without a
    // fade.
    EXPECT_EQ(rig.Volumes(*controller), (std::vector<float>{0, 0, 1, 0}));
    // The controller still counts as playing because a slingshot track is.
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_TRUE(controller->slingshotMenuSource()->isPlaying());

    // Asked before loading, it waits for the tracks and then silences them.
    Rig early;
    MusicController* waiting = early.Controller();
    waiting->StopMusic();
    early.UntilInitialized(*waiting);
    early.world.Frame();
    // The menu track starts at volume 1, so its 0 here proves that the waiting stop did run.
    EXPECT_EQ(early.Volumes(*waiting), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_FALSE(waiting->isPlaying());
}

TEST(MusicController, ATrackThatFailsToLoadIsLoggedOnceAndEveryRequestEndsWithoutEffect) {
    TestSupport::TempAssetDir dir;
    // A minimal template that loads correctly. Its source does not play on awake, so a sound could
    // only come from a request to the controller.
    const std::string track =
        R"({"name": "Track", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]})";
    dir.Write("Tracks/Menu.json", track);
    dir.Write("Tracks/Battle.json", track);
    dir.Write("Tracks/Silent.json", R"({"name": "Track"})");
    dir.Write("Tracks/Broken.json", R"({"name": "Track", "children": "not a list"})");
    struct Case {
        const char* what;
        std::string third;
        const char* fragment;
    };
    // Each case breaks only the third track. The two before it load properly, which shows that one
    // failure is enough to fail the whole controller.
    const Case cases[] = {
        {"a missing asset", "Tracks/Missing", "'Tracks/Missing' could not be loaded"},
        {"an object without a voice", "Tracks/Silent", "has no AudioSource"},
        {"a malformed template", "Tracks/Broken", "'Tracks/Broken' could not be loaded"},
        {"no key", "", "'slingshotMenuSourcePrefab' could not be loaded: no track object is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;
        Rig rig(dir.path());
        MusicController* controller =
            rig.Controller({"Tracks/Menu", "Tracks/Battle", c.third, "Tracks/Menu"});
        // These three requests are made before loading has failed, so they are already waiting
        // when it does and must be released by it.
        controller->PlayMenuMusic();
        controller->StopMusic();
        Engine::Task<void> play = controller->Play();
        rig.world.Step(30);

        EXPECT_TRUE(controller->loadFailed());
        EXPECT_FALSE(controller->initialized());
        EXPECT_FALSE(controller->isPlaying());
        // The waiting Play ends as a success rather than as an error, so a caller that awaits it
        // goes on without music.
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        // The menu template itself was fine, yet its source is not exposed: the tracks become
        // available together or not at all.
        EXPECT_EQ(controller->menuSource(), nullptr);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, c.fragment));
        // Remembered so that the check after the later requests can prove that they add no further
        // errors.
        const size_t errors = log.Count(Engine::LogLevel::Error);
        EXPECT_GE(errors, 1u);

        // Later requests end at once, quietly.
        controller->PlayGamePlayMusic();
        EXPECT_TRUE(controller->Play().IsCompletedSuccessfully());
        controller->StopMusic();
        rig.world.Step(30);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), errors);
        EXPECT_TRUE(rig.world.GetOrCreateSystem<Engine::AudioSystem>().nullBackend()->records().empty());
    }
}

}  // namespace
