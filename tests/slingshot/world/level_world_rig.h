/*
 * Wires the level state saver and the prizes service to one signal bus, with small fakes for the
 * save scheduler, the level number and the upgrade prices. The rig's constructor binds the
 * services and declares the signals before it resolves and starts the saver. Each Build then
 * writes a template, instantiates it, gives the registry and prizes their services and fires the
 * created signal. Tests and services share the same fakes, so a test sets the level number or
 * reads the request count directly. Building again destroys the level before, and with it the
 * objects of earlier pointers.
 */
#pragma once
// A slingshot level with saved object state, built from a template: a registry over prizes, the
// save component of the level states and the prizes service over a real wallet and backpack,
// all driven by hand (the signals fired, the level number moved, the writes asked for).
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "economy/contracts/currencies.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/template_instantiator.h"
#include "framework/commands/provider.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/saveable_registry.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/services/slingshot_prizes_service.h"
#include "slingshot/world/level_saveable_registry.h"
#include "slingshot/world/level_state_saver.h"
#include "slingshot/world/slingshot_level_prize.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace SlingshotTestSupport {

// Only counts the requests and writes nothing, so a test decides itself when a write happens by
// calling the saver's Serialize.
class CountingSaveScheduler final : public Thornvale::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// The number can be set directly or through MoveTo. Neither fires the updated event, so a listener
// hears of a move only if the test fires it.
class TestLevels final : public SlingshotGame::ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return level; }
    void MoveTo(int levelNumber) override { level = levelNumber; }
    Engine::Event<>& UpdatedEvent() override { return updated; }
    int level = 1;
    Engine::Event<> updated;
};

// Coin prizes priced at `coinsPerUpgrade` per whole count plus its share of the next one.
class PricedUpgrades final : public SlingshotGame::ISlingshotUpgradesService {
public:
    using Type = SlingshotGame::SlingshotUpgradeType;
    int coinsPerUpgrade = 30;
    // When false, asking for a cost throws, for tests of prizes without configured upgrades. The
    // count asked for is still recorded first.
    bool configured = true;
    // Mutable because the cost query is const but has to note its argument.
    mutable float lastCount = 0.0f;
    int GetCheapestUpgradesCost(float count) const override {
        lastCount = count;
        if (!configured) throw std::logic_error("No slingshot upgrades are configured.");
        // Rounds up to whole coins: at 30 per upgrade a count of 1.5 costs 45, and 0.25 gives 7.5
        // and so 8. A count of 0 costs 0.
        return static_cast<int>(std::ceil(count * static_cast<float>(coinsPerUpgrade)));
    }
    Engine::Event<Type>& UpgradeLevelUpEvent() override { return event_; }
    // From here on the answers are fixed: no upgrade can be levelled or bought and each type is
    // unlocked, so only the price above varies between tests.
    int MilestoneStep() const override { return 5; }
    bool TryLevelUp(Type) override { return false; }
    bool TryLevelUpForReward(Type) override { return false; }
    bool CanLevelUp(Type) override { return false; }
    bool IsUnlocked(Type) const override { return true; }
    bool IsPurchased(Type) override { return false; }
    SlingshotGame::UpgradeState UpgradeFor(Type type) const override {
        SlingshotGame::UpgradeState state;
        state.Type = type;
        return state;
    }
    float DistanceBonusFor(Type) const override { return 0.0f; }
    void Reset() override {}

private:
    Engine::Event<Type> event_;
};

// A prize of the level template: its id, currency and amount or upgrade count.
inline std::string PrizeObject(const std::string& name, const std::string& id, const std::string& currency,
                               double value) {
    // Only coins are priced by upgrade count, which keeps its fraction. Other currencies take a
    // whole amount, and the cast cuts the fraction off: 2.9 becomes 2.
    const std::string amount = currency == "SlingshotCoin" ? "\"UpgradeCount\": " + std::to_string(value)
                                                           : "\"Amount\": " + std::to_string(static_cast<int>(value));
    // Name, id and currency are pasted in without escaping, so a quote or backslash in them would
    // break the JSON.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true}},
        {"type": "SlingshotLevelPrize", "fields": {"id": ")" + id + R"(", "Currency": ")" + currency + R"(", )" +
           amount + R"(}}]})";
}

// The order of the members matters: the rig comes first because the bus below refers into its
// container, and members are destroyed in reverse, so the rig goes last.
struct LevelWorldRig {
    SlingshotWorldRig rig;
    WalletRig<Thornvale::Wallet::SlingshotCoin, Thornvale::Wallet::SlingshotTicket> economy;
    std::shared_ptr<CountingSaveScheduler> scheduler = std::make_shared<CountingSaveScheduler>();
    std::shared_ptr<TestLevels> levels = std::make_shared<TestLevels>();
    std::shared_ptr<PricedUpgrades> upgrades = std::make_shared<PricedUpgrades>();
    std::shared_ptr<Thornvale::Core::Provider<SlingshotGame::LevelSaveableRegistry>> registries =
        std::make_shared<Thornvale::Core::Provider<SlingshotGame::LevelSaveableRegistry>>();
    std::shared_ptr<SlingshotGame::SlingshotPrizesService> prizes = std::make_shared<SlingshotGame::SlingshotPrizesService>();
    std::shared_ptr<SlingshotGame::LevelStateSaver> saver;
    Engine::SignalBus& bus = rig.container.signalBus();

    LevelWorldRig() {
        using namespace SlingshotGame;
        rig.container.Bind<Engine::World>().FromInstance(rig.world);
        rig.container.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
        rig.container.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(scheduler);
        rig.container.Bind<ISlingshotLevelProvider>().FromInstance(levels);
        rig.container.Bind<Thornvale::Core::IProvider<LevelSaveableRegistry>>().FromInstance(registries);
        BindLevelStateSaver(rig.container);
        // The declaring functions share one signature, so their member pointers fit in one list.
        // This runs before the saver is resolved and started, so the signals exist by the time
        // services use the bus.
        for (auto declare : {&Engine::SignalBus::DeclareSignal<SlingshotLevelCreated>,
                             &Engine::SignalBus::DeclareSignal<SlingshotLevelStarted>,
                             &Engine::SignalBus::DeclareSignal<SlingshotLevelCompleting>,
                             &Engine::SignalBus::DeclareSignal<SlingshotLevelFailing>,
                             &Engine::SignalBus::DeclareSignal<SlingshotAttemptLeaving>})
            (bus.*declare)();
        // Resolved only after its dependencies are bound above. The prizes service is not taken
        // from the container but is handed its parts by hand.
        saver = rig.container.Resolve<LevelStateSaver>();
        saver->Initialize();
        prizes->Use({economy.backpack, std::make_shared<SlingshotGameConfig>(), levels, &bus, economy.currencies});
        prizes->Initialize();
    }
    ~LevelWorldRig() {
        // Both are stopped in the reverse order of their start, while the bus and the container
        // still exist.
        prizes->Dispose();
        saver->Dispose();
    }

    // Builds the level template for the current level number in place of the last one, as the
    // area parent does: the registry registers and the objects are given their services, then
    // SlingshotLevelCreated.
    SlingshotGame::LevelSaveableRegistry* Build(const std::string& prizesJson, bool announce = true) {
        using namespace SlingshotGame;
        // Empty on the first build, and also when the last root has already been destroyed.
        // Removing it first keeps two levels from standing at once.
        if (Engine::GameObject* last = last_.Get()) rig.world.DestroyImmediate(last);
        // A file of its own each time: parsed templates are kept for the world's life.
        const std::string file = "Level" + std::to_string(++built_);
        // The prizes are pasted in as the elements of an array, so several need commas between
        // them and an empty string gives a level without prizes.
        rig.assets.Write(file + ".json", R"({"name": "Level", "components": [{"type": "LevelSaveableRegistry"}],
            "children": [)" + prizesJson + "]}");
        Engine::GameObject* root = rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(file);
        last_ = root;
        auto* registry = root->GetComponent<LevelSaveableRegistry>();
        // The number is copied at this moment. A test that changes the provider later does not
        // renumber a level that already stands.
        registry->UseLevelNumber(levels->level);
        registry->UseSaver(saver);
        // Registered only after it has its number and its saver, so whoever takes it from the
        // provider finds it ready.
        registries->Registry(registry);
        for (SlingshotLevelPrize* prize : root->GetComponentsInChildren<SlingshotLevelPrize>(true)) {
            prize->UseSaveScheduler(scheduler);
            prize->Use({economy.backpack, upgrades, nullptr, economy.currencies, prizes});
        }
        // Fired last, when the prizes have their services. Passing false leaves a level that is
        // built but not announced, and the test can fire the signal itself.
        if (announce) bus.Fire<SlingshotLevelCreated>();
        return registry;
    }
    SlingshotGame::SlingshotLevelPrize* Prize(SlingshotGame::LevelSaveableRegistry& registry, const char* name) {
        // Gives null for an unknown name or an object without a prize. The result has to be
        // checked where the name may be missing.
        Engine::Transform* found = registry.transform().Find(name);
        return found ? found->gameObject().GetComponent<SlingshotGame::SlingshotLevelPrize>() : nullptr;
    }
    // A whole attempt: started, the level failed with its result settled into the wallet.
    void SettleFailedAttempt() {
        bus.Fire(SlingshotGame::SlingshotLevelFailing(10.0f, false));
        // The attempt id is read after the failing signal has been handled, so it is the service's
        // current attempt that is settled.
        prizes->TryResolve(prizes->AttemptId());
    }

private:
    Engine::Ref<Engine::GameObject> last_;
    // Goes up before it is used, so the files are Level1, Level2 and so on, and no name comes
    // twice in one rig.
    int built_ = 0;
};

}  // namespace SlingshotTestSupport
