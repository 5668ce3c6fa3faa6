/*
 * Starts the whole game in a test world against a temporary data directory and checks what the
 * save module leaves on disk and reads back. GameAssets supplies a copy of the game's data with a
 * test key, WalletModule adds one save component, and GameRun boots from scene 0 until the
 * start-up sequence completes or its frame budget runs out. A test ends one run before it starts
 * the next on the same directory, so the save files are all that carries state between them. Each
 * test then judges the wallet's counters, the files and the captured log.
 */
#include "persistence/saves/saves_registration.h"

#include <gtest/gtest.h>

#include "engine/di/binder.h"
#include "engine/io/data_directory.h"
#include "engine/log/log.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_installer.h"
#include "framework/boot/startup_observer.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/on_post_load.h"
#include "persistence/saves/reset_saves_debug_component.h"
#include "persistence/saves/save_worker.h"
#include "tests/framework/boot/boot_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

namespace SavesRegistrationTest {

using namespace Thornvale::Saves;
namespace fs = std::filesystem;

// A module of the game that owns one save component, as the game's own modules will.
class WalletModule final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& c) override {
        c.Bind<SaveTypeList>().FromInstance(SaveTypeList::Of<SaveTests::WalletData>());
        // One shared instance answers to all four contracts. The WalletSave that GameRun resolves
        // is therefore the object the save code restores and reads, and its trace counts what
        // really happened to it.
        c.Bind<SaveTests::WalletSave, Engine::IInitializable, ISaveable, ISaveableOf<SaveTests::WalletData>>()
            .To<SaveTests::WalletSave>()
            .AsSingle();
    }
};

// The game's data with the tests' own key.
class GameAssets {
public:
    GameAssets() {
        const fs::path source = TestSupport::DataSource();
        // The whole tree is copied so that the key file can be replaced without touching the
        // source data. The replacement has to come after the copy, which overwrites files that
        // already exist.
        fs::copy(source, dir_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto key = SaveTests::TestKeySettings();
        SaveTests::WriteText(dir_ / "Settings/SaveEncryptionSettings.json",
                             "{\"KeyData\": \"" + key.KeyData + "\", \"Sgs\": \"" + key.Sgs + "\"}");
    }
    const fs::path& path() const { return dir_.path(); }

private:
    SaveTests::TempDir dir_;
};

// One run of the game from its boot scene until the start-up sequence has completed.
class GameRun {
public:
    // Modules and components are registered and the project bindings set before the scene load,
    // because the load is what starts the boot that uses them.
    GameRun(const fs::path& assets, const fs::path& data) : w_(assets) {
        auto& catalog = Thornvale::Core::ModuleCatalog::Of(w_.world);
        Bowfolk::RegisterSavesModules(catalog);
        Bowfolk::RegisterSaveComponents(Engine::ComponentRegistry::Of(w_.world));
        catalog.Add<WalletModule>();
        auto directory = Engine::DataDirectory::Open({data, Engine::DataDirectorySource::Override});
        // The callback is handed over for later use, so it takes the directory by value and does
        // not depend on this constructor's locals.
        w_.contexts->SetProjectBindings([this, directory](Engine::DiContainer& container) {
            w_.BindRunServices(container);
            container.Bind<Engine::DataDirectory>().FromInstance(
                std::make_shared<Engine::DataDirectory>(*directory));
            // The observer is attached while the bindings are made, before the start-up sequence
            // runs, so that it can see the sequence complete.
            startup_.Watch(container);
        });
        Engine::Log::SetConsoleEnabled(false);
        (void)w_.scenes->LoadSceneAsync(0);
        // The start-up gets at most 240 frames, so a sequence that hangs ends as completed() ==
        // false and not as a test that never returns. The console is switched on again before that
        // result is looked at, so a failed start doesn't leave it off.
        completed_ = w_.world.RunUntil([this] { return startup_.completed(); }, 240);
        Engine::Log::SetConsoleEnabled(true);
        // After a start that did not complete, wallet_ and worker_ stay null. Callers must assert
        // completed() before they use wallet() or Flush(), which dereference them unchecked.
        if (!completed_) return;
        auto& container = w_.contexts->projectContext()->container();
        wallet_ = container.Resolve<SaveTests::WalletSave>();
        // The interface is cast to the concrete worker because Flush needs pendingCount().
        worker_ = std::dynamic_pointer_cast<SaveWorker>(container.Resolve<ISaveWorker>());
    }
    // The run lets go of its own references first, so that they don't keep the wallet and the
    // worker alive past the shutdown of the contexts.
    ~GameRun() {
        wallet_.reset();
        worker_.reset();
        w_.contexts->Shutdown();
    }

    bool completed() const { return completed_; }
    void Frame() { w_.world.Frame(); }
    SaveTests::WalletSave& wallet() { return *wallet_; }
    // Frames until every requested save has been written.
    bool Flush() {
        // Each round lets the background work finish and then runs a frame, so that the main
        // thread can take up the outcome. After 200 rounds with saves still pending the result is
        // false.
        for (int i = 0; i < 200 && worker_->pendingCount() > 0; ++i) {
            w_.world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            w_.world.Frame();
        }
        return worker_->pendingCount() == 0;
    }
    Bowfolk::StartupObserver& startup() { return startup_; }
    // The debug reset of every save, as a debug control bound to it uses it.
    void ResetAllSaves() {
        // This component is created by hand on a new object, so its dependencies are injected
        // explicitly before the reset is called.
        auto* reset = w_.world.CreateGameObject("Debug")->AddComponent<ResetSavesDebugComponent>();
        w_.contexts->projectContext()->container().Inject(static_cast<Engine::Component&>(*reset));
        reset->ResetAllSaves(true);
    }

private:
    BootTestSupport::BootWorld w_;
    // Built from w_.world, so it must stay declared after w_.
    Bowfolk::StartupObserver startup_{w_.world};
    bool completed_ = false;
    std::shared_ptr<SaveTests::WalletSave> wallet_;
    std::shared_ptr<SaveWorker> worker_;
};

TEST(SavesModule, TheGameWritesItsSaveAndTheNextStartLoadsIt) {
    GameAssets assets;
    // Declared outside the block because the second run must find the files of the first.
    SaveTests::TempDir data;
    {
        // The capture starts before the run, so that the lines of the start-up itself are in it.
        Engine::LogCapture capture;
        GameRun first(assets.path(), data.path());
        ASSERT_TRUE(first.completed()) << first.startup().Summary();
        EXPECT_EQ(first.wallet().trace.prepared, 1) << "a first start is a fresh start";
        EXPECT_EQ(first.wallet().trace.postLoads, 1);
        first.wallet().SetCoins(77);
        // Flush returns true at once when nothing is pending. A frame goes by first, so that the
        // change can become a save request.
        first.Frame();
        ASSERT_TRUE(first.Flush());
        EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
        std::string modules;
        for (const std::string& info : capture.Lines(Engine::LogLevel::Info))
            if (info.rfind("<color=green>Active modules ordered by priority: ", 0) == 0) modules = info;
        const size_t flow = modules.find("Bowfolk::AppFlowInstaller");
        const size_t saves = modules.find("Thornvale::Saves::SavesInstaller");
        // npos is the largest size_t, so a missing save module would pass the comparison below and
        // needs its own check. A missing start-up flow needs none: npos is not less than any
        // position.
        ASSERT_NE(saves, std::string::npos) << modules;
        EXPECT_LT(flow, saves)
            << "the save module installs after the start-up flow, as the module table says";
    }

    const auto file = SaveTests::ReadFile(data / "save.dat");
    ASSERT_FALSE(file.empty());
    const SaveValue doc = BsonCodec::Read(SaveTests::DecryptWithTestKey(file));
    EXPECT_EQ(doc.members().front().first, "header");
    EXPECT_EQ(*doc.Find("Economy")->Find("Coins"), SaveValue::Int32(77));

    Engine::LogCapture capture;
    GameRun second(assets.path(), data.path());
    ASSERT_TRUE(second.completed()) << second.startup().Summary();
    EXPECT_EQ(second.wallet().coins(), 77);
    // The counters tell the two ways to start apart: stored data gives deserialized 1 and prepared
    // 0, a fresh start gives prepared 1. The post-load step runs once in both.
    EXPECT_EQ(second.wallet().trace.deserialized, 1);
    EXPECT_EQ(second.wallet().trace.prepared, 0);
    EXPECT_EQ(second.wallet().trace.postLoads, 1);
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST(SavesModule, AMalformedKeyFileIsReportedByPlaceWithoutItsKeyMaterial) {
    const auto key = SaveTests::TestKeySettings();
    const std::string keyData = "\"KeyData\": \"" + key.KeyData;
    struct Case {
        const char* name;
        std::string text;
        const char* position;
    };
    const Case cases[] = {
        {"a missing comma", "{" + keyData + "\" \"Sgs\": \"" + key.Sgs + "\"}", "line 1, column 74"},
        {"a line break inside the key", "{\n  " + keyData + "\n\"}", "line 3, column 0"},
        {"a text cut short", "{" + keyData, "line 1, column 68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAssets assets;
        // Replaces the good key file that GameAssets has just written.
        SaveTests::WriteText(assets.path() / "Settings/SaveEncryptionSettings.json", c.text);
        SaveTests::TempDir data;
        Engine::LogCapture capture;
        // Completion is deliberately not asserted, and the wallet, which may be null here, is not
        // touched.
        GameRun run(assets.path(), data.path());
        bool named = false;
        for (const Engine::LogEntry& line : capture.Entries()) {
            // Lines of every level are searched, and the first eight characters of the key are
            // enough to fail, so a shortened quotation of it is caught as well.
            EXPECT_EQ(line.text.find(key.KeyData.substr(0, 8)), std::string::npos) << line.text;
            named = named ||
                    (line.level == Engine::LogLevel::Error &&
                     line.text.find("Settings/SaveEncryptionSettings.json: malformed JSON: parse error at " +
                                    std::string(c.position)) != std::string::npos);
        }
        EXPECT_TRUE(named) << "one error line names the file and the place";
    }
}

TEST(SavesModule, AfterTheDebugResetTheNextStartIsFresh) {
    GameAssets assets;
    SaveTests::TempDir data;
    {
        GameRun first(assets.path(), data.path());
        ASSERT_TRUE(first.completed()) << first.startup().Summary();
        // Two different values are saved because a single save would leave no older file to become
        // the backup.
        for (const int32_t coins : {77, 78}) {
            first.wallet().SetCoins(coins);
            first.Frame();
            ASSERT_TRUE(first.Flush());
        }
        ASSERT_TRUE(fs::exists(data / "save.dat.bak")) << "the older save is kept as the backup";
        first.ResetAllSaves();
    }
    // The files are looked for after the first run has ended, so a save written during its
    // shutdown would be noticed too.
    for (const char* name : {"save.dat", "save.dat.tmp", "save.dat.bak", "save.dat.failed"})
        EXPECT_FALSE(fs::exists(data / name)) << name;

    Engine::LogCapture capture;
    GameRun second(assets.path(), data.path());
    ASSERT_TRUE(second.completed()) << second.startup().Summary();
    EXPECT_EQ(second.wallet().trace.prepared, 1) << "nothing stored is restored";
    EXPECT_EQ(second.wallet().coins(), 7) << "the fresh-start coins, not the stored ones";
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

}  // namespace SavesRegistrationTest
