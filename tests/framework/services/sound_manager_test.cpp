/*
 * Exercises the sound manager from the saved volumes down to the single voice. A request goes to
 * the manager, which keeps one pool per sound; the pool decides whether the streak gate lets it
 * play and then uses a free voice or adds one. Most tests build a Rig, whose seeded world makes
 * the random draws repeatable and whose virtual clock moves only when frames are run. Requests
 * made without a frame between them therefore fall at the same moment, and tests call Wait or Step
 * when a clip has to run out. Results are read from the pools, the mixer parameters and the
 * recording audio backend.
 */
#include "framework/services/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "framework/services/sound_and_haptics_components.h"
#include "framework/services/sound_object.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/framework/services/sound_test_support.h"

namespace {

using Bowfolk::SoundData;
using Bowfolk::SoundManager;
using Bowfolk::SoundObject;

// Holds the world with the mixer and settings that its managers share, so a test can change a
// saved volume through the rig after the manager exists.
struct Rig {
    explicit Rig(int32_t seed = 7) : world(Seeded(seed)) {}
    // The seed has to be in the options when the world is constructed, hence a static helper that
    // the initialiser list can call.
    static Engine::WorldOptions Seeded(int32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        return options;
    }

    Engine::World world;
    std::shared_ptr<Engine::AudioMixer> mixer = SoundTest::Mixer();
    std::shared_ptr<SoundTest::FakeSoundSettings> settings = std::make_shared<SoundTest::FakeSoundSettings>();

    // A manager as a scene installer hands it over: settings and group in place before Awake.
    SoundManager* Manager(const char* name = "SoundManager", Engine::Scene* scene = nullptr) {
        Engine::GameObjectOptions options;
        options.deferLifecycle = true;
        options.scene = scene;
        auto* go = world.CreateGameObject(name, std::move(options));
        auto* manager = go->AddComponent<SoundManager>();
        manager->SetSettingsSave(settings);
        manager->SetSfxGroup(mixer->FindGroup("Effects"));
        // The object was created with its lifecycle deferred, so Awake has not run until this
        // call. Releasing it before the two setters would let Awake look for saved volumes and a
        // group that are not there yet.
        world.ReleaseLifecycle(*go);
        return manager;
    }

    // Frames until the engine time has passed `seconds` more.
    void Wait(float seconds) {
        // The loop also runs while the time equals this target, so it ends strictly past it and
        // even Wait(0) advances one frame.
        const float until = world.time().time() + seconds;
        while (world.time().time() <= until) world.Frame();
    }
};

// Whether one request played.
bool Request(SoundManager& manager, const std::shared_ptr<SoundData>& sound) {
    // The pool does not exist before a sound's first request, which counts as zero plays.
    // Afterwards it is used without a check, so this helper is only for sounds whose request
    // creates a pool, never for null.
    SoundObject* pool = manager.PoolOf(*sound);
    const int64_t before = pool ? pool->playCount() : 0;
    manager.PlaySound(sound);
    return manager.PoolOf(*sound)->playCount() > before;
}

TEST(SoundManagerMixer, LevelsScaleLinearlyInDecibelsBetweenSilenceAndTheFullLevel) {
    struct Case {
        float full, saved, expected;
    };
    // The saved value moves the level along a straight line from -80 dB to the full level: -10 dB
    // at 0.5 gives -80 + 70 * 0.5 = -45, and 6 dB at 0.25 gives -80 + 86 * 0.25 = -58.5. Saved
    // values outside 0 to 1 act as the nearer end, so 1.5 gives the full level and -0.5 gives
    // silence.
    const Case cases[] = {
        {0.0f, 0.5f, -40.0f},  {0.0f, 1.0f, 0.0f},     {0.0f, 0.0f, -80.0f},   {0.0f, 1.5f, 0.0f},
        {0.0f, -0.5f, -80.0f}, {-10.0f, 0.5f, -45.0f}, {-10.0f, 1.0f, -10.0f}, {6.0f, 0.25f, -58.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SoundManager::MixerLevel(c.full, c.saved), c.expected)
            << c.full << " dB at " << c.saved;
}

TEST(SoundManagerMixer, TheSavedVolumesReachTheirParametersWhenCreatedAndOnSoundControl) {
    Rig rig;
    rig.settings->sfx = 0.5f;
    rig.settings->music = 1.0f;
    rig.settings->ambient = 0.0f;
    SoundManager* manager = rig.Manager();  // full levels 0 dB: Awake applied them already
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "sfxVol"), -40.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "musicVol"), 0.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "ambientVol"), -80.0f);

    // The settings popup switches music off and effects on, then asks again.
    manager->SetFullLevels(-2.0f, -5.0f, -3.0f);
    // Changing the saved values alone is not what the test relies on; SoundControl is called to
    // carry them to the mixer. A saved 1 gives the new full level of -2 dB, while a saved 0 gives
    // -80 dB whatever the full level is.
    rig.settings->sfx = 1.0f;
    rig.settings->music = 0.0f;
    rig.settings->ambient = 0.0f;
    manager->SoundControl();
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "sfxVol"), -2.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "musicVol"), -80.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(*rig.mixer, "ambientVol"), -80.0f);
}

TEST(SoundManagerMixer, HalfTheEffectsVolumeIsHeardFortyDecibelsDown) {
    Rig rig;
    rig.settings->sfx = 0.5f;
    SoundManager* manager = rig.Manager();
    auto click = SoundTest::Sound("Click", 500);
    manager->PlaySound(click);
    rig.world.Frame();
    auto* record = rig.world.GetOrCreateSystem<Engine::AudioSystem>().nullBackend();
    const auto played = record->RecordsOf("ClickClip");
    ASSERT_EQ(played.size(), 1u);
    // The sound keeps its default volume, so only the group's gain is left in the start volume:
    // 10^(-40 / 20) = 0.01, the figure that the next line checks independently of DecibelsToGain.
    EXPECT_NEAR(played.front()->startVolume, Engine::AudioMixer::DecibelsToGain(-40.0f), 1e-6f);
    EXPECT_NEAR(played.front()->startVolume, 0.01f, 1e-6f);
}

TEST(SoundManagerMixer, TheShippedSceneSetupReadsTheShippedMixer) {
    Engine::World world;
    // The component types are registered before the template is parsed, because the text refers to
    // SoundManager by its type name and the registry is where the parser looks it up.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterSoundAndHapticsComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    std::string error;
    const auto parsed = Engine::ObjectTemplate::ParseText(
        Engine::ComponentRegistry::Of(world),
        R"({"name": "Sound", "components": [{"type": "SoundManager", "fields": {
              "sfxGroup": {"mixer": "Settings/AudioMixer", "group": "Effects"},
              "startMasterVol": 1, "sfxVol": 0, "musicVol": -4, "ambientVol": 0}}]})",
        Engine::ObjectTemplate::Kind::Template, "test", error);
    ASSERT_TRUE(parsed) << error;
    const auto roots = parsed->Build(world, {}, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    // As in the rig, the built object's lifecycle is released by hand, and only then are the
    // levels read from the mixer.
    world.ReleaseLifecycle(*roots.front());
    auto* manager = roots.front()->GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->sfxGroup());
    // The template names the group just Effects; the path shows that it was found under Master in
    // the loaded mixer.
    EXPECT_EQ(manager->sfxGroup()->path(), "Master/Effects");
    EXPECT_FLOAT_EQ(manager->musicVol(), -4.0f);
    // No settings save yet: every switch reads as on, so each parameter gets its full level.
    Engine::AudioMixer& mixer = manager->sfxGroup()->audioMixer();
    EXPECT_FLOAT_EQ(SoundTest::Parameter(mixer, "sfxVol"), 0.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(mixer, "musicVol"), -4.0f);
    EXPECT_FLOAT_EQ(SoundTest::Parameter(mixer, "ambientVol"), 0.0f);
}

TEST(SoundManagerStreak, WithTheDefaultsASoundPlaysOnceUntilItsClipHasEnded) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    auto hit = SoundTest::Sound("Hit", 100);
    EXPECT_TRUE(Request(*manager, hit));
    EXPECT_FALSE(Request(*manager, hit));
    rig.world.Step(3);  // 50 ms: still due to sound
    EXPECT_FALSE(Request(*manager, hit));
    // Together with the three frames above this goes well past the 100 ms clip, so the streak is
    // over and the next request opens a new one.
    rig.Wait(0.1f);
    EXPECT_TRUE(Request(*manager, hit));
    // One and not two: the count started again with the new streak.
    EXPECT_EQ(manager->PoolOf(*hit)->currentCount(), 1);
}

TEST(SoundManagerStreak, TwoAlwaysPlayThenHalfTheRequestsUntilFourHavePlayed) {
    const int32_t seed = 20240601;
    Rig rig(seed);
    SoundManager* manager = rig.Manager();
    auto arrow = SoundTest::Sound("Arrow", 1000, {2, 4}, 0.5f);

    // The pool's generator is seeded from the engine's shared one; it draws the gate's chance
    // and, for each play, the clip, the volume and the pitch.
    Engine::Random shared(seed);
    // The mirror takes the first number of a second generator with the world's seed, so it follows
    // the pool only while nothing else has drawn from the shared generator before the pool is
    // created.
    Engine::Random mirror(static_cast<int32_t>(shared.NextUInt()));
    // The draws must come in the pool's order. The clip draw is needed although there is a single
    // clip to choose from, since skipping it would shift the numbers that follow.
    auto playDraws = [&] {
        mirror.Range(0, 1);
        mirror.NextUInt();
        mirror.NextUInt();
    };
    std::vector<bool> expected, actual;
    int played = 0;
    // No frame runs in this loop, so the one-second clip cannot end and the 40 requests belong to
    // one streak.
    for (int request = 0; request < 40; ++request) {
        bool plays;
        // A chance is drawn only for requests between the guarantee and the upper count. With
        // counts {2, 4} the first two play without a draw, the third and fourth plays each have to
        // win one, and a lost request costs one draw but none for clip, volume or pitch. Drawing
        // in another branch would put the mirror out of step.
        if (played < 2) {
            plays = true;
        } else if (played >= 4) {
            plays = false;
        } else {
            plays = Bowfolk::NextUnitDouble(mirror) < 0.5;
        }
        if (plays) {
            playDraws();
            ++played;
        }
        expected.push_back(plays);
        actual.push_back(Request(*manager, arrow));
    }
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(actual[0] && actual[1]);
    EXPECT_EQ(std::count(actual.begin(), actual.end(), true), 4);
    // The four plays overlap, so none could take over another's voice.
    EXPECT_EQ(manager->PoolOf(*arrow)->voiceCount(), 4u);
}

TEST(SoundManagerStreak, PastTheGuaranteeEachRequestPlaysAboutHalfTheTime) {
    Rig rig(99);
    SoundManager* manager = rig.Manager();
    auto arrow = SoundTest::Sound("Arrow", 50, {2, 4}, 0.5f);
    int gatedRequests = 0, gatedPlays = 0;
    for (int streak = 0; streak < 150; ++streak) {
        int played = 0;
        // Sixty requests leave 58 tries for the two gated plays, so a streak that falls short of
        // four is practically impossible at one half.
        for (int request = 0; request < 60; ++request) {
            const bool plays = Request(*manager, arrow);
            if (request < 2) {
                // The streak and request numbers are printed because a failure here usually
                // depends on what earlier streaks left behind.
                EXPECT_TRUE(plays) << "streak " << streak << " request " << request;
            } else if (played < 4) {
                // The play that reaches the upper count is still counted, as the played total is
                // raised only after this check; later requests are left out because they have no
                // chance to play.
                ++gatedRequests;
                gatedPlays += plays ? 1 : 0;
            } else {
                EXPECT_FALSE(plays) << "streak " << streak << " request " << request;
            }
            played += plays ? 1 : 0;
        }
        EXPECT_EQ(played, 4) << "streak " << streak;
        // The wait goes past the 50 ms clip, so the next round starts a new streak with its own
        // guarantee.
        rig.Wait(0.05f);
    }
    // Two gated plays per streak out of about four requests.
    EXPECT_EQ(gatedPlays, 300);
    // About 600 gated requests give a standard deviation near 0.02, so the tolerance is some four
    // times that, and the fixed seed makes the outcome the same on each run.
    EXPECT_NEAR(static_cast<double>(gatedPlays) / gatedRequests, 0.5, 0.08);
}

TEST(SoundManagerStreak, AnUpperCountBelowTheGuaranteeStillPlaysTheGuarantee) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    // The guarantee is 3 and the upper count 1. The guarantee wins, and from the fourth request on
    // the upper count refuses, even with a probability of 1.
    auto boom = SoundTest::Sound("Boom", 500, {3, 1}, 1.0f);
    EXPECT_TRUE(Request(*manager, boom));
    EXPECT_TRUE(Request(*manager, boom));
    EXPECT_TRUE(Request(*manager, boom));
    EXPECT_FALSE(Request(*manager, boom));
    EXPECT_FALSE(Request(*manager, boom));
}

TEST(SoundManagerStreak, ALoopingSoundIsNotRestartedWhilePlayingButPlaysAtOnceAfterStopSound) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    // The counts of five would allow more plays, so the refusal below comes from the loop still
    // playing and not from the streak gate.
    auto wind = SoundTest::Sound("Wind", 200, {5, 5});
    wind->loop = true;
    EXPECT_TRUE(Request(*manager, wind));
    rig.world.Step(30);  // half a second: the loop goes on past its clip's length
    SoundObject* pool = manager->PoolOf(*wind);
    ASSERT_TRUE(pool->IsPlaying());
    EXPECT_FALSE(Request(*manager, wind));
    EXPECT_EQ(pool->voiceCount(), 1u);

    // Stopping clears the count and the timer as well as the voice, which is why the next request
    // plays without a frame in between.
    manager->StopSound(wind);
    EXPECT_FALSE(pool->IsPlaying());
    EXPECT_EQ(pool->currentCount(), 0);
    EXPECT_FLOAT_EQ(pool->nextSoundTimer(), 0.0f);
    EXPECT_TRUE(Request(*manager, wind));
    EXPECT_TRUE(pool->IsPlaying());
}

TEST(SoundManagerVoices, APoolGrowsToTheLargestOverlapAndThenReusesItsVoices) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    auto coin = SoundTest::Sound("Coin", 100, {3, 3});
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Request(*manager, coin)) << round << "/" << i;
        rig.world.Frame();
        // Longer than the 100 ms clip, so all three voices are free again when the next round asks
        // for them.
        rig.Wait(0.12f);
    }
    SoundObject* pool = manager->PoolOf(*coin);
    EXPECT_EQ(pool->voiceCount(), 3u);
    EXPECT_EQ(pool->transform().childCount(), 3);
    EXPECT_EQ(pool->gameObject().name(), "Coin");
    EXPECT_EQ(pool->transform().parent(), &manager->transform());
    // Nine plays were recorded on three voices, which shows that later rounds reused them and did
    // not drop requests.
    EXPECT_EQ(rig.world.GetOrCreateSystem<Engine::AudioSystem>().nullBackend()->RecordsOf("CoinClip").size(),
              9u);
}

TEST(SoundManagerVoices, EachPlayDrawsItsVolumeAndPitchAndAPositionalSoundPlaysWhereAsked) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    // A guarantee of 20 lets all 20 calls through, and as no frame runs between them each play
    // needs a voice of its own.
    auto hit = SoundTest::Sound("Hit", 300, {20, 20});
    hit->clips.push_back(SoundTest::Clip("HitOther", 300));
    hit->randomVolume = {0.25f, 0.75f};
    hit->randomPitch = {0.5f, 1.5f};
    hit->sound3d = true;
    // The x coordinate numbers the plays, so the loop below can check that child i is the voice of
    // play i.
    for (int i = 0; i < 20; ++i) manager->PlaySound(hit, {static_cast<float>(i), 2.0f, 0.0f});

    SoundObject* pool = manager->PoolOf(*hit);
    ASSERT_EQ(pool->voiceCount(), 20u);
    // Single draws may coincide, so it is enough that one voice differs from the first in volume
    // and one in clip.
    bool volumesDiffer = false, bothClips = false;
    std::string firstClip;
    for (int i = 0; i < pool->transform().childCount(); ++i) {
        auto* voice = pool->transform().GetChild(i)->gameObject().GetComponent<Engine::AudioSource>();
        ASSERT_NE(voice, nullptr);
        EXPECT_GE(voice->volume(), 0.25f);
        EXPECT_LE(voice->volume(), 0.75f);
        EXPECT_GE(voice->pitch(), 0.5f);
        EXPECT_LE(voice->pitch(), 1.5f);
        EXPECT_FLOAT_EQ(voice->spatialBlend(), 1.0f);
        EXPECT_EQ(voice->rolloffMode(), Engine::AudioRolloffMode::Linear);
        EXPECT_EQ(voice->outputAudioMixerGroup(), rig.mixer->FindGroup("Effects"));
        EXPECT_FLOAT_EQ(voice->transform().position().x, static_cast<float>(i));
        EXPECT_EQ(voice->gameObject().name(), voice->clip()->name());
        if (i == 0) firstClip = voice->clip()->name();
        bothClips |= voice->clip()->name() != firstClip;
        volumesDiffer |=
            voice->volume() !=
            pool->transform().GetChild(0)->gameObject().GetComponent<Engine::AudioSource>()->volume();
    }
    EXPECT_TRUE(volumesDiffer);
    EXPECT_TRUE(bothClips);
}

TEST(SoundManagerFailures, MissingSoundsAndPoolsWithoutDataOrClipsPlayNothing) {
    Rig rig;
    SoundManager* manager = rig.Manager();
    Engine::LogCapture log;
    manager->PlaySound(nullptr);
    manager->StopSound(nullptr);
    // Stopping a sound that has no pool must not create one, as the child count below shows.
    manager->StopSound(SoundTest::Sound("NeverPlayed", 100));
    EXPECT_EQ(manager->transform().childCount(), 0);

    // A clip list with a clip that was never set.
    auto broken = SoundTest::Sound("Broken", 100, {4, 4});
    broken->clips = {nullptr};
    manager->PlaySound(broken);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SoundData ERROR:Clip not set"));
    // A play that fails does not use up the streak: count and timer stay at zero and no voice is
    // made.
    EXPECT_EQ(manager->PoolOf(*broken)->currentCount(), 0);
    EXPECT_FLOAT_EQ(manager->PoolOf(*broken)->nextSoundTimer(), 0.0f);
    EXPECT_EQ(manager->PoolOf(*broken)->voiceCount(), 0u);

    // No clips at all: silent, and nothing logged.
    log.Clear();
    auto empty = SoundTest::Sound("Empty", 100);
    empty->clips.clear();
    manager->PlaySound(empty);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // The pool exists even though the sound has no clips, so the count can be read from it.
    EXPECT_EQ(manager->PoolOf(*empty)->currentCount(), 0);

    // A pool set up without its data asset.
    auto* orphan = rig.world.CreateGameObject("Orphan")->AddComponent<SoundObject>();
    // Setup accepts the missing data without complaint being expected here; the error is looked
    // for after AddSound, which must return without counting a play.
    orphan->Setup(nullptr, nullptr);
    orphan->AddSound({});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SoundData ERROR:SoundData not set"));
    EXPECT_EQ(orphan->currentCount(), 0);
    EXPECT_EQ(orphan->voiceCount(), 0u);
}

TEST(SoundManagerInstance, TheLastInitialisedManagerIsTheInstanceUntilItsSceneUnloads) {
    Rig rig;
    EXPECT_EQ(SoundManager::Instance(rig.world), nullptr);
    Engine::Scene& islands = rig.world.CreateScene("Islands", 2);
    SoundManager* first = rig.Manager("IslandsSound", &islands);
    first->Initialize();
    EXPECT_EQ(SoundManager::Instance(rig.world), first);

    Engine::Scene& main = rig.world.CreateScene("Main", 3);
    SoundManager* second = rig.Manager("MainSound", &main);
    EXPECT_EQ(SoundManager::Instance(rig.world), first);  // created, not yet initialised
    second->Initialize();
    EXPECT_EQ(SoundManager::Instance(rig.world), second);

    // Unloading the first manager's scene must leave the instance alone, because the second
    // manager has taken it over.
    rig.world.UnloadScene(islands);
    EXPECT_EQ(SoundManager::Instance(rig.world), second);
    rig.world.UnloadScene(main);
    EXPECT_EQ(SoundManager::Instance(rig.world), nullptr);
}

}  // namespace
