/*
 * Follows a reward effect from its request to the end of its flight, and checks what happens when
 * the attractor, the template or the window is missing. A request chained from Play() settles its
 * count, attractor and amounts at once, and the clip it returns holds these decisions and the
 * arrival events. The emitter is attached to the clip on a later tick, so the tests inspect the
 * clip, step frames, then look at the emitter, the pool and the counter. The failure tests also
 * capture the log, and expect an effect that cannot fly to finish all the same.
 */
#include "economy/reward_particles/reward_particles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/economy_registration.h"
#include "economy/reward_particles/currency_view_attractor.h"
#include "economy/reward_particles/default_particles_attractor.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/money_extension.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"
#include "framework/ui/node_currency_view.h"
#include "framework/ui/screen_registration.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/ui/ui_test_world.h"

namespace RewardParticlesTest {

using namespace Thornvale::Bowfolk::UI;
using Thornvale::Wallet::Amount;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Gold;

// Settings handed over as they are, without a settings provider.
class FixedSettings final : public Thornvale::Settings::ISettingsInstance<RewardParticlesSettings> {
public:
    // The same object on each call, so tests can change the settings in the middle of a run.
    std::shared_ptr<RewardParticlesSettings> S() const override { return settings; }
    std::shared_ptr<RewardParticlesSettings> settings = std::make_shared<RewardParticlesSettings>();
};

// The shipped window, emitter template and gold counter on an overlay canvas, with the service
// made by a container over a real wallet; frames advance the world and tick the service.
struct RewardParticlesFixture : testing::Test {
    // Component types are registered and the asset root is set before the first template is
    // instantiated, since the window and the gold node are built from both.
    RewardParticlesFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        settings->settings->ParticleImagePairs = {{ParticleImagePreset::Default, "UI/RewardParticles/CurrencyIcons"}};
        // Davizer is left out on purpose of the lookup: the missing attractor test relies on its
        // sprite not being found.
        currencyData->currenciesData = {{"Gold", {}, "icon_gold", {}, "Gold"}, {"Gem", {}, "icon_gem", {}, "Gems"}};

        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        container.Bind<Thornvale::Wallet::IWallet>().FromInstance(f.wallet);
        // One wallet object under two interfaces, so a class asking for either sees the same
        // balances.
        container.Bind<Thornvale::UI::ICurrencyBalances>().FromInstance(f.wallet);
        container.Bind<Thornvale::Wallet::CurrencyFactory>().FromInstance(f.currencies);
        container.Bind<Thornvale::Wallet::CurrencyDataCollection>().FromInstance(currencyData);
        container.Bind<Thornvale::Settings::ISettingsInstance<RewardParticlesSettings>>().FromInstance(settings);
        container.Bind<ParticlesAttractors>().AsSingle();
        Thornvale::Core::BindProvider<RewardParticlesWindow>(container);
        container.Bind<RewardParticles>().AsSingle();
        service = container.Resolve<RewardParticles>();
        service->Initialize();

        window = OpenWindow();
        Engine::GameObject* node = container.InstantiateTemplate("UI/Nodes/Gold", &w.canvas->transform());
        // Two components of one node: the view shows the number, the attractor is where the icons
        // fly to.
        goldView = node->GetComponent<Thornvale::UI::NodeCurrencyView>();
        goldAttractor = node->GetComponent<CurrencyViewAttractor>();
        // Without the rolling animation the shown number jumps straight to its new value, so tests
        // can compare it with the balance at the moment of an arrival.
        goldView->SetAnimateOnUpdate(false);
        goldView->Initialize();
        w.Layout();
    }

    Engine::GameObject* OpenWindow() {
        return container.InstantiateTemplate("UI/RewardParticlesWindow", &w.canvas->transform());
    }
    void Frames(int n) {
        // The service is not driven by the world: without the Tick here a requested effect would
        // stay waiting.
        for (int i = 0; i < n; ++i) {
            world.Step(1);
            service->Tick();
        }
    }
    int GoldBalance() const { return f.wallet->GetAmountOf<Gold>().Value(); }

    WalletTesting::WalletFixture f;
    UiTest::UiWorld w;
    // Refers into `w`, so `w` must stay declared before it. The container and the service come
    // later still and are therefore destroyed before the world they use.
    Engine::World& world = w.world;
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencyData =
        std::make_shared<Thornvale::Wallet::CurrencyDataCollection>();
    Engine::DiContainer container;
    std::shared_ptr<RewardParticles> service;
    // Set once by the constructor and not owned; it dangles after a test destroys the window.
    Engine::GameObject* window = nullptr;
    Thornvale::UI::NodeCurrencyView* goldView = nullptr;
    CurrencyViewAttractor* goldAttractor = nullptr;
};

TEST_F(RewardParticlesFixture, AGoldRewardFliesItsIconsToTheCounterWhichCountsAtTheFirstArrival) {
    ASSERT_NE(goldAttractor, nullptr) << "the gold counter registers as the gold attractor";
    const int before = goldView->currentValue();
    // The money is in the wallet before the effect is requested, while the counter still shows the
    // old figure. With a starting balance B the clip therefore runs from B to B + 5.
    f.wallet->Add(Thornvale::Wallet::Of<Gold>(5));
    const std::shared_ptr<RewardParticlesClip> held = service->Play().OfCurrency<Gold>(5).From({540, 960, 0}).Clip();
    RewardParticlesClip& clip = *held;
    EXPECT_EQ(clip.Attractor.Get(), goldAttractor);
    EXPECT_EQ(clip.Sprite, "icon_gold");
    EXPECT_EQ(clip.AmountFrom, Amount(before));
    EXPECT_EQ(clip.AmountTo, Amount(GoldBalance()));
    int first = 0, each = 0, last = 0;
    std::vector<int> shownAtEachArrival;
    // Subscribed before the first tick, so that no arrival can be missed.
    Engine::Connection c1 = clip.FirstParticleFinishEvent.Subscribe([&] { ++first; });
    Engine::Connection c2 = clip.ParticleFinishEvent.Subscribe([&] {
        ++each;
        // Notes what the counter shows when each icon lands. The five entries are expected to be
        // the full new balance, not B + 1, B + 2 and so on: the first icon moves the counter the
        // whole way.
        shownAtEachArrival.push_back(goldView->currentValue());
    });
    Engine::Connection c3 = clip.LastParticleFinishEvent.Subscribe([&] { ++last; });
    EXPECT_EQ(goldView->currentValue(), before) << "nothing plays before the next tick";

    // One tick takes the clip from waiting to flying, which is when it gets its emitter.
    Frames(1);
    ASSERT_NE(clip.Emitter.Get(), nullptr);
    Engine::UIParticleEmitter& emitter = *clip.Emitter;
    EXPECT_EQ(emitter.burstCount(), 5);
    EXPECT_EQ(emitter.spriteName(), "icon_gold");
    EXPECT_EQ(emitter.attractor(), goldAttractor->Transform());
    EXPECT_TRUE(emitter.gameObject().activeSelf());
    EXPECT_EQ(emitter.transform().parent(), window->transform().Find("ParticleImages"));

    // Long enough for the five icons to land and the emitter to return to the pool. The `emitter`
    // reference stays valid, because a finished emitter is deactivated and kept, not destroyed.
    Frames(240);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(each, 5);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(shownAtEachArrival, std::vector<int>(5, GoldBalance())) << "the counter moves at the first arrival";
    EXPECT_TRUE(clip.Finished);
    EXPECT_FALSE(emitter.gameObject().activeSelf());
    EXPECT_EQ(service->PlayingCount(), 0u);
    EXPECT_EQ(service->IdleEmitterCount(ParticleImagePreset::Default), 1u);
}

TEST_F(RewardParticlesFixture, CountsAreRoundedHalfToEvenAndClampedToTheMostIconsOneEffectFlies) {
    struct Case {
        double count;
        int flies;
    };
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up
    // would turn 2.5 into 3. 1000 is cut to 20, -3 is raised to 0, and 19.5 rounds to 20, which is
    // just within the limit.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {1000, 20}, {0, 0}, {-3, 0}, {19.5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The count is settled when the request is made, so no frame is needed to read it.
        EXPECT_EQ(service->Play().OfCount(c.count).Clip()->ParticleCount, c.flies);
    }
    EXPECT_EQ(service->Play().OfCurrency<Gold>(1000).Clip()->ParticleCount, 20);
    EXPECT_EQ(service->Play().OfCountUnclamped(45).Clip()->ParticleCount, 45);

    // More icons than the most still fly, and the effect still ends.
    auto clip = service->Play().OfCountUnclamped(45).ToAttractor(goldAttractor).Clip();
    // The clips requested above have not been ticked yet, so these frames take them up too, and
    // the zero playing count covers them as well.
    Frames(600);
    EXPECT_TRUE(clip->Finished);
    EXPECT_EQ(service->PlayingCount(), 0u);
}

TEST_F(RewardParticlesFixture, MissingAttractorsAreLoggedAndTheDefaultIsTheFallback) {
    // Capture starts before the request, because the attractor warnings are logged while the clip
    // is being made and not on the tick.
    Engine::LogCapture capture;
    // The fixture has no gem counter, so nothing is registered for gems. The clip is left without
    // an attractor and does not fall back to the gold one.
    auto gems = service->Play().OfCurrency<Gem>(3).Clip();
    EXPECT_EQ(gems->Attractor.Get(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Cannot find particle attractor for GemsCurrencyView"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "Not suitable attractor, must be inherited from ICurrencyParticlesAttractor"));

    // Any other currency goes to the default attractor: gold here.
    auto davizer = service->Play().OfCurrency<Thornvale::Wallet::Davizer>(3).Clip();
    EXPECT_EQ(davizer->Attractor.Get(), goldAttractor);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Cannot find sprite for currency Davizer"));

    auto& attractors = *container.Resolve<ParticlesAttractors>();
    IParticlesAttractor* found = nullptr;
    ASSERT_TRUE(attractors.TryGetDefaultAttractor(found));
    EXPECT_EQ(found, goldAttractor);
    // With the default key unregistered, the first one alive stands in.
    settings->settings->DefaultAttractor = AttractorKey::OffScreenBottom;
    ASSERT_TRUE(attractors.TryGetDefaultAttractor(found));
    EXPECT_EQ(found, goldAttractor);
    // Gold was registered earlier, so getting `bottom` shows that the configured key is tried
    // before the first living attractor.
    auto* bottom = world.CreateGameObject("Bottom")->AddComponent<DefaultParticlesAttractor>();
    attractors.Register(bottom);
    ASSERT_TRUE(attractors.TryGetDefaultAttractor(found));
    EXPECT_EQ(found, bottom);

    // An effect without an attractor is skipped, yet its end is heard.
    int ends = 0;
    // The gem clip was requested at the start but no frame has run since, so a subscription made
    // this late still hears its end.
    Engine::Connection end = gems->LastParticleFinishEvent.Subscribe([&] { ++ends; });
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(gems->Finished);
}

TEST_F(RewardParticlesFixture, TwoEffectsInOneFramePlayInOrderOnTwoPooledEmitters) {
    auto a = service->Play().OfCount(3).ToAttractor(goldAttractor).Clip();
    // Requested before any tick, so both clips are served in the same one. The first emitter is
    // then already in use and the second clip needs its own.
    auto b = service->Play().OfCount(3).ToAttractor(goldAttractor).WithDelay(0.2f).Clip();
    Frames(1);
    ASSERT_NE(a->Emitter.Get(), nullptr);
    ASSERT_NE(b->Emitter.Get(), nullptr);
    EXPECT_NE(a->Emitter.Get(), b->Emitter.Get());
    EXPECT_EQ(b->Emitter->startDelay(), 0.2f);
    // Both effects finish within these frames, the delayed one included, and leave two idle
    // emitters.
    Frames(300);
    EXPECT_EQ(service->IdleEmitterCount(ParticleImagePreset::Default), 2u);
    // The next effect reuses an idle emitter rather than spawning one.
    auto c = service->Play().OfCount(2).ToAttractor(goldAttractor).Clip();
    Frames(1);
    // Two were idle and one is taken, so one is left. The child count staying at 2 shows that
    // nothing new was spawned.
    EXPECT_EQ(service->IdleEmitterCount(ParticleImagePreset::Default), 1u);
    EXPECT_EQ(window->transform().Find("ParticleImages")->childCount(), 2);
}

TEST_F(RewardParticlesFixture, AWindowGoneMidFlightEndsTheEffectAndTheNextSpawnsUnderTheNewWindow) {
    Engine::LogCapture capture;
    f.wallet->Add(Thornvale::Wallet::Of<Gold>(8));
    auto clip = service->Play().OfCurrency<Gold>(8).Clip();
    int last = 0;
    Engine::Connection end = clip->LastParticleFinishEvent.Subscribe([&] { ++last; });
    // Far enough for the emitter to exist, yet too early for the effect to have finished, so the
    // window is destroyed in mid-flight.
    Frames(3);
    ASSERT_NE(clip->Emitter.Get(), nullptr);
    EXPECT_FALSE(clip->Finished);

    // The fixture's `window` pointer must not be used after this; the replacement is kept in
    // `next`.
    world.Destroy(window);  // a scene change takes the window and its emitters
    // The loss is noticed on the next tick, which ends the clip and raises its last event once.
    Frames(1);
    EXPECT_EQ(last, 1) << "callers waiting for the end are not left hanging";
    EXPECT_TRUE(clip->Finished);
    EXPECT_EQ(goldView->currentValue(), GoldBalance()) << "the counter still lands on the balance";
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Warning, "[RewardParticles]"));

    // No window: the effect is skipped with the logged reason.
    auto lost = service->Play().OfCount(2).ToAttractor(goldAttractor).Clip();
    Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Cannot find RewardParticlesWindow"));
    EXPECT_TRUE(lost->Finished);

    // The same service has to find this window without being made or initialized again.
    Engine::GameObject* next = OpenWindow();
    auto again = service->Play().OfCount(2).ToAttractor(goldAttractor).Clip();
    Frames(1);
    ASSERT_NE(again->Emitter.Get(), nullptr);
    EXPECT_EQ(again->Emitter->transform().parent(), next->transform().Find("ParticleImages"));
}

TEST_F(RewardParticlesFixture, AMissingTemplateIsLoggedAndALeakingPoolIsReported) {
    Engine::LogCapture capture;
    // With no pairs the Default preset has no template path, so the effect ends on its first tick
    // without an emitter.
    settings->settings->ParticleImagePairs.clear();
    auto clip = service->Play().OfCount(2).ToAttractor(goldAttractor).Clip();
    Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Cannot find prefab for Default"));
    EXPECT_TRUE(clip->Finished);

    settings->settings->ParticleImagePairs = {{ParticleImagePreset::Default, "UI/RewardParticles/CurrencyIcons"}};
    Engine::Transform* parent = window->transform().Find("ParticleImages");
    // The report is for more than 30 children. 31 strays pass that limit whether or not the new
    // emitter is counted with them.
    for (int i = 0; i < 31; ++i) world.CreateGameObject("Stray")->transform().SetParent(parent);
    // Clip() is not called here: a request is played even if nobody asks for its clip.
    service->Play().OfCount(1).ToAttractor(goldAttractor);
    Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "RewardParticlesWindow has over 30 children - possible pool leak"));
    EXPECT_EQ(service->PlayingCount(), 1u) << "spawning still happens";
}

}  // namespace RewardParticlesTest
