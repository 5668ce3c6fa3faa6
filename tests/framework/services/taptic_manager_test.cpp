/*
 * Checks how the haptics manager turns a settings asset into a vibration of whole milliseconds and
 * an amplitude on a scale of 255. Play passes a request through the vibration switch, the asset's
 * cooldown and the drawn length and strength before it reaches the device, and the tests stop it
 * at these points in turn. The device records what it was asked for, so most checks compare that
 * list. Cooldowns run down only as the world's frames advance, which lets several plays share one
 * moment.
 */
#include "framework/services/taptic_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/services/taptic_settings.h"
#include "platform/device/haptics_device.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::IVibrationSettings;
using Bowfolk::TapticManager;
using Bowfolk::TapticSettings;
using Platform::HapticsVibration;

struct FakeVibrationSettings final : IVibrationSettings {
    int32_t taptic = 0;
    int32_t Taptic() const override { return taptic; }
};

struct Rig {
    Engine::World world;
    std::shared_ptr<Platform::HapticsDevice> device = std::make_shared<Platform::HapticsDevice>();
    std::shared_ptr<FakeVibrationSettings> settings = std::make_shared<FakeVibrationSettings>();
    // Declared last because its initialiser calls Manager, which uses the three members above;
    // moved up, it would read them before they are constructed.
    TapticManager* manager = Manager();

    // Initialize is left to the tests, so a manager made here is not yet the world's instance.
    TapticManager* Manager(Engine::Scene* scene = nullptr) {
        Engine::GameObjectOptions options;
        options.scene = scene;
        auto* m = world.CreateGameObject("Taptic", std::move(options))->AddComponent<TapticManager>();
        m->SetDevice(device);
        m->SetSettingsSave(settings);
        return m;
    }
};

// Each range has equal ends, so the random draw has one possible result. Every call makes a new
// asset, and with it a separate cooldown.
std::shared_ptr<const TapticSettings> Settings(float duration, float amplitude, float cooldown) {
    return std::make_shared<TapticSettings>(duration, duration, amplitude, amplitude, cooldown, cooldown);
}

TEST(TapticManager, FiftyMillisecondsAtHalfStrengthIsAmplitude127) {
    Rig rig;
    rig.manager->Play(Settings(0.05f, 0.5f, 0.2f));
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(rig.device->vibrations(), (std::vector<HapticsVibration>{{50, 127}}));
}

TEST(TapticManager, LengthAndStrengthAreDrawnWithinTheirRangesAndTruncated) {
    Rig rig;
    auto settings = std::make_shared<TapticSettings>(0.02f, 0.08f, 0.1f, 0.9f, 0.0f, 0.0f);
    // With no cooldown all 200 plays get through in the same frame.
    for (int i = 0; i < 200; ++i) rig.manager->Play(settings);
    ASSERT_EQ(rig.device->vibrations().size(), 200u);
    bool varied = false;
    for (const HapticsVibration& v : rig.device->vibrations()) {
        // The float nearest to 0.02 lies slightly below it, so truncation may give 19. The
        // amplitude limits are 0.1 * 255 = 25.5 and 0.9 * 255 = 229.5, both cut down.
        EXPECT_GE(v.milliseconds, 19);
        EXPECT_LE(v.milliseconds, 80);
        EXPECT_GE(v.amplitude, 25);
        EXPECT_LE(v.amplitude, 229);
        varied |= v.milliseconds != rig.device->vibrations().front().milliseconds;
    }
    EXPECT_TRUE(varied);
}

TEST(TapticManager, VibrationSwitchedOffPlaysNothingAndKeepsNoEntry) {
    Rig rig;
    rig.settings->taptic = IVibrationSettings::kOff;
    auto settings = Settings(0.05f, 0.5f, 0.2f);
    rig.manager->Play(settings);
    rig.manager->Play(nullptr);
    EXPECT_TRUE(rig.device->vibrations().empty());
    // Neither the switched-off play nor the null one leaves a cooldown entry behind.
    EXPECT_EQ(rig.manager->infoCount(), 0u);

    rig.settings->taptic = 3;  // any other value is on
    rig.manager->Play(settings);
    EXPECT_EQ(rig.device->vibrations().size(), 1u);
}

TEST(TapticManager, CooldownsArePerAssetAndRunDownWithTheFrames) {
    Rig rig;
    auto hit = Settings(0.03f, 0.4f, 0.25f);
    auto shot = Settings(0.04f, 0.6f, 0.25f);
    rig.manager->Play(hit);
    rig.manager->Play(hit);
    rig.manager->Play(shot);
    // The second play of the first asset is missing because its cooldown had just begun, while the
    // other asset is not held back. The amplitudes are 0.4 * 255 = 102 and 0.6 * 255 = 153.
    EXPECT_EQ(rig.device->vibrations(), (std::vector<HapticsVibration>{{30, 102}, {40, 153}}));
    EXPECT_FLOAT_EQ(rig.manager->InfoOf(*hit)->cooldownTimer(), 0.25f);

    rig.world.Step(10);  // 1/6 s
    EXPECT_NEAR(rig.manager->InfoOf(*hit)->cooldownTimer(), 0.25f - 10.0f / 60.0f, 1e-4f);
    // About 0.083 s are left, so this play is dropped.
    rig.manager->Play(hit);
    EXPECT_EQ(rig.device->vibrations().size(), 2u);
    // Sixteen frames in all make 0.267 s, more than the 0.25 s cooldown.
    rig.world.Step(6);  // past a quarter second
    EXPECT_LE(rig.manager->InfoOf(*hit)->cooldownTimer(), 0.0f);
    rig.manager->Play(hit);
    EXPECT_EQ(rig.device->vibrations().size(), 3u);
}

TEST(TapticManager, NoCooldownLetsEveryPlayVibrateAndZeroRangesNeverDo) {
    Rig rig;
    auto tick = Settings(0.02f, 0.3f, 0.0f);
    for (int i = 0; i < 5; ++i) rig.manager->Play(tick);
    EXPECT_EQ(rig.device->vibrations().size(), 5u);

    rig.device->ClearVibrations();
    // The last two assets have a length or a strength of 0.01, which is skipped just like zero.
    // All four carry a cooldown of one second, so one started by mistake would show in the timer.
    for (auto settings : {Settings(0.0f, 0.5f, 1.0f), Settings(0.05f, 0.0f, 1.0f),
                          Settings(0.01f, 0.5f, 1.0f), Settings(0.05f, 0.01f, 1.0f)}) {
        rig.manager->Play(settings);
        // Skipped without a cooldown started.
        EXPECT_FLOAT_EQ(rig.manager->InfoOf(*settings)->cooldownTimer(), 0.0f);
    }
    EXPECT_TRUE(rig.device->vibrations().empty());
}

TEST(TapticManager, WithoutADeviceItWarnsOnceAndSkips) {
    Rig rig;
    rig.manager->SetDevice(nullptr);
    Engine::LogCapture log;
    rig.manager->Play(Settings(0.05f, 0.5f, 0.0f));
    // A new asset without a cooldown, so this play is not held back earlier and the single warning
    // really covers two attempts.
    rig.manager->Play(Settings(0.05f, 0.5f, 0.0f));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST(TapticManager, TheContainerHandsOverTheSwitchAndTheDevice) {
    Engine::World world;
    Engine::DiContainer container;
    container.SetWorld(world);
    auto device = std::make_shared<Platform::HapticsDevice>();
    auto settings = std::make_shared<FakeVibrationSettings>();
    // Both bindings are in place before the component is created, since that is when the container
    // hands them over.
    container.Bind<Platform::IHapticsDevice>().FromInstance(device);
    container.Bind<IVibrationSettings>().FromInstance(settings);
    auto* manager = container.InstantiateComponentOnNewGameObject<TapticManager>("Taptic");
    EXPECT_EQ(manager->device(), device);
    EXPECT_EQ(manager->SettingsSave(), settings);
}

TEST(TapticManager, TheShippedSettingsAssetsLoadAndVibrate) {
    Rig rig;
    Engine::AssetStore store(TestSupport::DataSource());
    Bowfolk::AssetResourceLoader loader(store);
    for (const char* name : {"Settings/Taptic/Light", "Settings/Taptic/Medium", "Settings/Taptic/Heavy"}) {
        auto settings = Engine::LoadResource<TapticSettings>(loader, name);
        ASSERT_TRUE(settings) << name;
        // Three different assets, so playing them in the same frame meets no cooldown from the one
        // before.
        rig.manager->Play(settings);
    }
    ASSERT_EQ(rig.device->vibrations().size(), 3u);
    // The second entry belongs to Medium: 50 ms at half strength.
    EXPECT_EQ(rig.device->vibrations()[1], (HapticsVibration{50, 127}));
}

TEST(TapticManager, TheLastInitialisedManagerIsTheInstanceUntilItsSceneUnloads) {
    Rig rig;
    // The rig's own manager exists already, but it has not been initialised.
    EXPECT_EQ(TapticManager::Instance(rig.world), nullptr);
    Engine::Scene& main = rig.world.CreateScene("Main", 3);
    TapticManager* scenes = rig.Manager(&main);
    scenes->Initialize();
    EXPECT_EQ(TapticManager::Instance(rig.world), scenes);
    rig.world.UnloadScene(main);
    // The rig's manager is still alive here yet does not step in by itself; it becomes the
    // instance only through its own Initialize.
    EXPECT_EQ(TapticManager::Instance(rig.world), nullptr);
    rig.manager->Initialize();
    EXPECT_EQ(TapticManager::Instance(rig.world), rig.manager);
}

}  // namespace
