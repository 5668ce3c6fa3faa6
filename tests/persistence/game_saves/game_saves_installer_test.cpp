// The game's save components under the real save module: a run on an empty data directory writes
// every component's record in registration order, and the next run loads them; an old player's
// first start through the whole start-up moves the old key-value progress in, once.
#include "persistence/game_saves/game_saves_installer.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/io/data_directory.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_installer.h"
#include "framework/boot/startup_observer.h"
#include "persistence/config_modules.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_encryption_settings.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/saves/saves_registration.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"
#include "persistence/settings/settings_instance.h"
#include "tests/framework/boot/boot_test_support.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Thornvale::Saves::SaveValue;

// One run of the game's saves: the save module and the game's components over a data directory.
class GameSaveRun {
public:
    // Builds a full run in one go. The settings files and the asset root are in place before Run
    // executes the installers, so whatever they resolve finds its configuration on disk.
    explicit GameSaveRun(const std::filesystem::path& dataDir) {
        // The run uses the same test key as the helpers, which lets the test body decrypt save.dat
        // outside the save module.
        const auto key = SaveTests::TestKeySettings();
        SaveTests::WriteText(assets_ / "Settings/SaveEncryptionSettings.json",
                             "{\"KeyData\": \"" + key.KeyData + "\", \"Sgs\": \"" + key.Sgs + "\"}");
        SaveTests::WriteText(assets_ / "Settings/SerializationVersion.json",
                             "{\"currentVersion\": 1, \"minimumVersion\": 1}");
        world_ = std::make_unique<Engine::World>(Engine::WorldOptions{});
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets_.path());
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        // A copy of the shared pointer goes into the installer, so the container and this run hold
        // the same hero list and the lambda needs no pointer to the run.
        auto h = heroes_;
        // Binds what the save module and the components expect from their surroundings: the data
        // directory under test and a hero list. The path is captured by value because the
        // parameter is only a reference.
        context_->AddInstaller<GameSaveTests::LambdaInstaller>([dataDir, h](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<IHeroArchetypes>().FromInstance(h);
        });
        // Added after the save module and the surroundings. The profiler is bound after the
        // components, which is why its record closes the expected key list below.
        context_->AddInstaller<GameSaveTests::LambdaInstaller>([](Engine::DiContainer& c) {
            BindGameSaveComponents(c);
            BindPlayerProfiler(c);
        });
        // Filling the list here still works, although the installer already holds the pointer:
        // both sides see the same object, and no installer lambda has been called before Run.
        heroes_->archetypes = {{"Archer"}, {"Troll"}};
        context_->Run();
    }
    // Pending writes are pumped out while the container still exists, because WaitForWrites
    // resolves the worker from it. The context goes before the world it was built on.
    ~GameSaveRun() {
        WaitForWrites();
        context_.reset();
        world_.reset();
    }

    template <typename T>
    std::shared_ptr<T> Get() {
        return context_->container().Resolve<T>();
    }

    // Runs the three save steps of the start-up by hand, in their order: start processing, wait
    // for the load and apply it, then lift the block on saving. Values set by a test belong after
    // this call, so that loading cannot replace them.
    void RunStartupSaveSteps() {
        RunCommand<Thornvale::Saves::StartProcessingSavesCommand>();
        RunCommand<Thornvale::Saves::WaitAndApplySaveCommand>();
        RunCommand<Thornvale::Saves::TryUnblockSavesCommand>();
    }
    // The frame comes first because a setter only asks for a save; work left to the frame loop has
    // to reach the worker before a pending count of zero means anything.
    void FrameAndFlush() {
        world_->Frame();
        EXPECT_TRUE(WaitForWrites());
    }

private:
    // Returns void because the fatal ASSERT macros can only be used in a function without a return
    // value. Such a failure leaves this helper only, not the test that called it.
    template <typename TCommand>
    void RunCommand() {
        auto command = context_->container().Instantiate<TCommand>();
        // The task is polled while frames are pumped, not waited on, since its continuation may
        // need the very frames this thread runs. The command stays alive in the local until the
        // task has ended.
        Engine::Task<void> task = command->ExecuteAsync();
        ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Tests the condition before each frame, so one that already holds costs no frame. After 200
    // frames it looks once more, so a result produced by the last frame still counts.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            // Letting the workers finish first means the next frame can pick up their results,
            // which keeps the number of frames needed independent of thread timing.
            world_->GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            world_->Frame();
        }
        return done();
    }
    // A container without a worker, or with one of another type, has nothing to wait for and
    // counts as finished. Otherwise the result is false when writes are still pending after the
    // frame limit.
    bool WaitForWrites() {
        auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
            context_->container().TryResolve<Thornvale::Saves::ISaveWorker>());
        if (!worker) return true;
        return PumpUntil([&] { return worker->pendingCount() == 0; });
    }

    // Declared first and so destroyed last: the asset directory outlives the world whose asset
    // store points into it.
    SaveTests::TempDir assets_;
    std::shared_ptr<GameSaveTests::FakeHeroes> heroes_ = std::make_shared<GameSaveTests::FakeHeroes>();
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

// Changes three values in one run and reads them back in another, looking at the decrypted
// document in between. Untouched values are checked too, because a record has to carry its
// defaults as well.
TEST(GameSaveComponentsBinding, AFirstRunWritesEveryComponentInOrderAndTheNextRunLoadsThem) {
    SaveTests::TempDir data;
    {
        // The inner scope ends the first run before the file is read, so no writer is active by
        // then.
        GameSaveRun first(data.path());
        first.RunStartupSaveSteps();
        first.Get<EconomySave>()->SetCastleLevel(4);
        // The archetype is called "Archer" but its save entry is found under the lowercase
        // "archer".
        first.Get<HeroesSave>()->Of("archer")->SetLevel(3);
        // Zero is a deliberate choice: it must come back as a stored 0, while the untouched
        // effects volume comes back as 1.
        first.Get<SettingsSave>()->SetMusicVol(0);
        first.FrameAndFlush();
    }
    const SaveValue doc = Thornvale::Saves::BsonCodec::Read(
        SaveTests::DecryptWithTestKey(SaveTests::ReadFile(data / "save.dat")));
    std::vector<std::string> keys;
    for (const auto& member : doc.members()) keys.push_back(member.first);
    // Members are collected in document order and compared as a list, so a record in the wrong
    // place fails just as a missing one does. Adding or moving a component means changing this
    // list and its twin in the next test.
    EXPECT_EQ(keys, (std::vector<std::string>{"header", "AdDailyReward", "Ads", "Balance", "Economy",
                                              "GameProgress", "GameStages", "GodsSave", "Heroes", "Proposals",
                                              "NotificationPermission", "RateUs", "Settings", "StarterPack",
                                              "PlayerPrefsAdapter", "FeatureUnlock", "PlayerProfiler"}));
    // No one set the bomb count in the first run; 3 is the starting value, written out like any
    // other.
    EXPECT_EQ(*doc.Find("Economy")->Find("BombCount"), SaveValue::Int32(3));

    // This run has its own assets, world and container. Only the data directory is shared, so the
    // values below can have come only from the file or from defaults.
    GameSaveRun second(data.path());
    second.RunStartupSaveSteps();
    EXPECT_EQ(second.Get<EconomySave>()->CastleLevel(), 4);
    EXPECT_EQ(second.Get<EconomySave>()->BombCount(), 3);
    EXPECT_EQ(second.Get<HeroesSave>()->Of("archer")->Level(), 3);
    // The troll was never changed, yet it is present beside the archer.
    EXPECT_EQ(second.Get<HeroesSave>()->Heroes().size(), 2u);
    EXPECT_EQ(second.Get<SettingsSave>()->MusicVol(), 0.0f);
    EXPECT_EQ(second.Get<SettingsSave>()->SFXVol(), 1.0f);
    EXPECT_EQ(second.Get<GodsSave>()->SelectedGodIndex(), -1);
}

// The game's data with the tests' own save key, two heroes and one god.
class OldPlayerAssets {
public:
    // The real data is copied to a temporary directory so that the replacements below leave the
    // source alone. They must follow the copy, which overwrites existing files and would undo
    // them.
    OldPlayerAssets() {
        std::filesystem::copy(
            TestSupport::DataSource(), dir_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const auto key = SaveTests::TestKeySettings();
        SaveTests::WriteText(dir_ / "Settings/SaveEncryptionSettings.json",
                             "{\"KeyData\": \"" + key.KeyData + "\", \"Sgs\": \"" + key.Sgs + "\"}");
        // The names matter: "Archer" matches the prefix of the old hero keys, while "Troll" has no
        // level key among them and so shows how a hero without old progress is treated.
        SaveTests::WriteText(dir_ / "Settings/HeroesSettings.json",
                             R"({"AllHeroesArchetypes": [{"saveName": "Archer"}, {"saveName": "Troll"}]})");
        // "Sea" pairs with the old entry "SeaLevel", the one god level in the old progress.
        SaveTests::WriteText(dir_ / "Settings/GodAssetsCollection.json",
                             R"({"GodAssets": [{"Name": "Sea"}]})");
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    SaveTests::TempDir dir_;
};

// What the game's own installer binds for the save components: the hero and god lists as
// settings instances, the components and the profiler.
class GameSaveComponentsModule final : public Thornvale::Core::ModuleInstaller {
public:
    // The rosters come from the settings files here, where the shorter run above binds a fake
    // list. That way the old hero and god names are matched against data loaded as in the game.
    void InstallBindings(Engine::DiContainer& container) override {
        Thornvale::Settings::BindSettingsInstance<Bowfolk::Settings::HeroesSettings>(container);
        Thornvale::Settings::BindSettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>(container);
        BindGameSaveComponents(container);
        BindPlayerProfiler(container);
    }
};

// One run of the game from its boot scene until the start-up sequence has completed, over a
// data directory and a preferences store that outlive it.
class BootRun {
public:
    // Registers the modules, sets the project bindings and only then loads scene 0, because the
    // load is what starts the boot. The caller keeps the assets, the data and the preferences, so
    // a second run can continue from them.
    BootRun(const std::filesystem::path& assets, const std::filesystem::path& data,
            std::shared_ptr<Engine::Prefs> prefs)
        : w_(assets) {
        auto& catalog = Thornvale::Core::ModuleCatalog::Of(w_.world);
        Bowfolk::RegisterConfigModules(catalog);
        Bowfolk::RegisterSavesModules(catalog);
        // The game's save components join the catalog after the configuration and save modules.
        catalog.Add<GameSaveComponentsModule>();
        auto directory = Engine::DataDirectory::Open({data, Engine::DataDirectorySource::Override});
        auto reachability = w_.reachability;
        // The callback runs later, during the boot, so it holds its own copies of the directory
        // and the shared pointers. It also captures this run, which must therefore stay where it
        // is.
        w_.contexts->SetProjectBindings([this, directory, prefs, reachability](Engine::DiContainer& c) {
            c.Bind<Engine::Prefs>().FromInstance(prefs);
            c.Bind<Platform::IReachability>().FromInstance(reachability);
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            // Watching starts while the container is being filled, ahead of the start-up sequence
            // that the observer reports on.
            startup_.Watch(c);
        });
        // Only the console is silenced for the boot; the tests judge the messages through their
        // own log capture.
        Engine::Log::SetConsoleEnabled(false);
        (void)w_.scenes->LoadSceneAsync(0);
        // Stops at completion or at the limit of 240. In the second case the flag stays false and
        // the test prints the observer's summary.
        completed_ = w_.world.RunUntil([this] { return startup_.completed(); }, 240);
        Engine::Log::SetConsoleEnabled(true);
    }
    // The contexts are shut down here, while the observer and the world are still alive; the
    // members are destroyed only after this body.
    ~BootRun() { w_.contexts->Shutdown(); }

    bool completed() const { return completed_; }
    std::string Summary() const { return startup_.Summary(); }
    template <typename T>
    std::shared_ptr<T> Get() {
        return w_.contexts->projectContext()->container().Resolve<T>();
    }
    // Frames until every requested save has been written.
    bool Flush() {
        // The pending count belongs to the concrete worker and not to the interface, hence the
        // cast.
        auto worker =
            std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(Get<Thornvale::Saves::ISaveWorker>());
        for (int i = 0; i < 200 && worker->pendingCount() > 0; ++i) {
            w_.world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            w_.world.Frame();
        }
        return worker->pendingCount() == 0;
    }
    void Frame() { w_.world.Frame(); }

private:
    BootTestSupport::BootWorld w_;
    // Declared after the world it refers to, so it is built later and destroyed earlier.
    Bowfolk::StartupObserver startup_{w_.world};
    bool completed_ = false;
};

SaveValue ReadDocument(const std::filesystem::path& file) {
    return Thornvale::Saves::BsonCodec::Read(SaveTests::DecryptWithTestKey(SaveTests::ReadFile(file)));
}

// The reverse of ReadDocument: BSON first, then encryption with a key derived from the same test
// settings that the assets carry. This lets a test edit a save and have the next start accept it.
void WriteDocument(const std::filesystem::path& file, const SaveValue& document) {
    const auto settings = SaveTests::TestKeySettings();
    const auto key = Thornvale::Saves::EncryptionHelper::GenerateKey(
        *Thornvale::Saves::SaveEncryptionSettings::ParseHex(settings.KeyData, 27),
        *Thornvale::Saves::SaveEncryptionSettings::ParseHex(settings.Sgs, 8), 16);
    // A fixed UTC zone keeps the written dates independent of the machine's own time zone.
    const auto plain = Thornvale::Saves::BsonCodec::Write(document, Engine::TimeZone::Utc());
    SaveTests::WriteFile(file, Thornvale::Saves::EncryptionHelper::Encrypt(key, plain, 128));
}

// Two starts over one preferences store. The first must take the old values and record the move;
// the document is then edited so that the second start shows, value by value, which source it
// read.
TEST(GameSaveComponentsBinding,
     AnOldPlayersFirstStartMovesTheOldKeysIntoTheSaveOnceAndLaterStartsIgnoreThem) {
    OldPlayerAssets assets;
    SaveTests::TempDir data;
    SaveTests::TempDir prefsDir;
    auto prefs = std::make_shared<Engine::Prefs>(prefsDir / "prefs.json");
    // The old keys have to exist before the first start, since the move happens during it.
    GameSaveTests::WriteOldProgress(*prefs);
    {
        // Created before the run so that messages from the whole boot are caught, and destroyed
        // after it.
        Engine::LogCapture capture;
        BootRun first(assets.path(), data.path(), prefs);
        ASSERT_TRUE(first.completed()) << first.Summary();
        GameSaveTests::ExpectOldProgress(first);
        EXPECT_EQ(first.Get<HeroesSave>()->Heroes().size(), 2u)
            << "the troll, without old keys, starts fresh";
        EXPECT_EQ(first.Get<HeroesSave>()->Of("troll")->Level(), 1);
        EXPECT_TRUE(first.Get<PlayerPrefsMutator>()->MutationCompleted());
        // The flush precedes the log check, so problems raised while writing are caught too, and
        // it guarantees a file for the reading below.
        ASSERT_TRUE(first.Flush());
        EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
    }
    SaveValue doc = ReadDocument(data / "save.dat");
    std::vector<std::string> keys;
    for (const auto& member : doc.members()) keys.push_back(member.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"header", "AdDailyReward", "Ads", "Balance", "Economy",
                                              "GameProgress", "GameStages", "GodsSave", "Heroes", "Proposals",
                                              "NotificationPermission", "RateUs", "Settings", "StarterPack",
                                              "PlayerPrefsAdapter", "FeatureUnlock", "PlayerProfiler"}));
    EXPECT_EQ(*doc.Find("Economy")->Find("BombCount"), SaveValue::Int32(5));
    // The old progress has no entry for these arrows and the move gives 0. A fresh save would hold
    // 1, as the last test shows, so this 0 proves that the record was moved.
    EXPECT_EQ(*doc.Find("Economy")->Find("DoublingArrowsCount"), SaveValue::Int32(0));
    EXPECT_EQ(*doc.Find("Balance")->Find("WinsUntilDifficultyUps"), SaveValue::Int32(2));
    // Hero entries are keyed in lowercase, whereas the god below keeps the capital of "Sea".
    EXPECT_EQ(*doc.Find("Heroes")->Find("Heroes")->Find("archer")->Find("Level"), SaveValue::Int32(4));
    EXPECT_EQ(*doc.Find("GodsSave")->Find("Gods")->Find("Sea")->Find("Level"), SaveValue::Int32(3));
    const SaveValue* adapter = doc.Find("PlayerPrefsAdapter");
    ASSERT_NE(adapter, nullptr);
    // Both flags must reach the file, because the second start has nothing else to tell it that
    // the move is finished.
    EXPECT_EQ(*adapter->Find("HasMutated"), SaveValue::Bool(true));
    EXPECT_EQ(*adapter->Find("MutationCompleted"), SaveValue::Bool(true));

    // The old keys are still there; the document says the move is done. A component the document
    // lacks (the balance, listed before the mover's record) starts fresh, not from the old keys.
    ASSERT_TRUE(doc.Remove("Balance"));
    *doc.Find("Economy")->Find("BombCount") = SaveValue::Int32(1);
    // The first run is gone by now, so nothing can overwrite the edited file before the second
    // start reads it.
    WriteDocument(data / "save.dat", doc);
    {
        Engine::LogCapture capture;
        BootRun second(assets.path(), data.path(), prefs);
        ASSERT_TRUE(second.completed()) << second.Summary();
        // Old progress is still detected because the old keys remain, yet no move is required:
        // detecting and needing are separate answers.
        EXPECT_TRUE(second.Get<PlayerPrefsMutator>()->HaveOldSave());
        EXPECT_FALSE(second.Get<PlayerPrefsMutator>()->MutationRequired());
        // The sources are told apart by value: 5 would come from the old keys, 3 from a fresh
        // record, and 1 only from the edited document.
        EXPECT_EQ(second.Get<EconomySave>()->BombCount(), 1);
        // A second move would have given 2 wins here and a cached power of 12.5; zeros mean the
        // missing record started fresh.
        EXPECT_EQ(second.Get<BalanceSave>()->WinsUntilDifficultyUps(), 0);
        EXPECT_EQ(second.Get<BalanceSave>()->CachedPlayerPower(), 0.0f);
        EXPECT_EQ(second.Get<HeroesSave>()->Of("archer")->Level(), 4);
        EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
    }
    EXPECT_EQ(prefs->GetInt("G_BombsAbility", 0), 5) << "the old entries are never touched";
}

// The number of levels played alone decides whether old progress exists. Here it is 0 while every
// other old key is filled in.
TEST(GameSaveComponentsBinding, NoPositiveLevelsPlayedMeansAFreshStartWhateverElseTheOldKeysHold) {
    OldPlayerAssets assets;
    SaveTests::TempDir data;
    SaveTests::TempDir prefsDir;
    auto prefs = std::make_shared<Engine::Prefs>(prefsDir / "prefs.json");
    GameSaveTests::WriteOldProgress(*prefs, 0);
    BootRun run(assets.path(), data.path(), prefs);
    ASSERT_TRUE(run.completed()) << run.Summary();
    EXPECT_FALSE(run.Get<PlayerPrefsMutator>()->HaveOldSave());
    EXPECT_FALSE(run.Get<PlayerPrefsMutator>()->MutationCompleted());
    // Each value differs from its old entry: 3 bombs and not 5, 1 doubling arrow and not 0,
    // effects volume 1 and not 0.5, archer level 1 and not 4, and no god although "SeaLevel" holds
    // 3.
    EXPECT_EQ(run.Get<EconomySave>()->BombCount(), 3);
    EXPECT_EQ(run.Get<EconomySave>()->DoublingArrowsCount(), 1);
    EXPECT_EQ(run.Get<SettingsSave>()->SFXVol(), 1.0f);
    EXPECT_EQ(run.Get<HeroesSave>()->Of("archer")->Level(), 1);
    EXPECT_TRUE(run.Get<GodsSave>()->Gods().empty());
}

}  // namespace
