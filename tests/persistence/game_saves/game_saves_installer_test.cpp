// The game's save components under the real save module: a run on an empty data directory writes
// every component's record in registration order, and the next run loads them.
#include "persistence/game_saves/game_saves_installer.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/io/data_directory.h"
#include "engine/routines/worker_pool.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Thornvale::Saves::SaveValue;

// One run of the game's saves: the save module and the game's components over a data directory.
class GameSaveRun {
public:
    explicit GameSaveRun(const std::filesystem::path& dataDir) {
        const auto key = SaveTests::TestKeySettings();
        SaveTests::WriteText(assets_ / "Settings/SaveEncryptionSettings.json",
                             "{\"KeyData\": \"" + key.KeyData + "\", \"Sgs\": \"" + key.Sgs + "\"}");
        SaveTests::WriteText(assets_ / "Settings/SerializationVersion.json",
                             "{\"currentVersion\": 1, \"minimumVersion\": 1}");
        world_ = std::make_unique<Engine::World>(Engine::WorldOptions{});
        world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets_.path());
        context_ = std::make_unique<Engine::ProjectContext>(*world_);
        context_->AddInstaller<Thornvale::Saves::SavesInstaller>();
        auto h = heroes_;
        context_->AddInstaller<GameSaveTests::LambdaInstaller>([dataDir, h](Engine::DiContainer& c) {
            auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
            c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
            c.Bind<IHeroArchetypes>().FromInstance(h);
        });
        context_->AddInstaller<GameSavesInstaller>();
        heroes_->archetypes = {{"Archer"}, {"Troll"}};
        context_->Run();
    }
    ~GameSaveRun() {
        WaitForWrites();
        context_.reset();
        world_.reset();
    }

    template <typename T>
    std::shared_ptr<T> Get() {
        return context_->container().Resolve<T>();
    }

    void RunStartupSaveSteps() {
        RunCommand<Thornvale::Saves::StartProcessingSavesCommand>();
        RunCommand<Thornvale::Saves::WaitAndApplySaveCommand>();
        RunCommand<Thornvale::Saves::TryUnblockSavesCommand>();
    }
    void FrameAndFlush() {
        world_->Frame();
        EXPECT_TRUE(WaitForWrites());
    }

private:
    template <typename TCommand>
    void RunCommand() {
        auto command = context_->container().Instantiate<TCommand>();
        Engine::Task<void> task = command->ExecuteAsync();
        ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            world_->GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            world_->Frame();
        }
        return done();
    }
    bool WaitForWrites() {
        auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
            context_->container().TryResolve<Thornvale::Saves::ISaveWorker>());
        if (!worker) return true;
        return PumpUntil([&] { return worker->pendingCount() == 0; });
    }

    SaveTests::TempDir assets_;
    std::shared_ptr<GameSaveTests::FakeHeroes> heroes_ = std::make_shared<GameSaveTests::FakeHeroes>();
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
};

TEST(GameSavesInstaller, AFirstRunWritesEveryComponentInOrderAndTheNextRunLoadsThem) {
    SaveTests::TempDir data;
    {
        GameSaveRun first(data.path());
        first.RunStartupSaveSteps();
        first.Get<EconomySave>()->SetCastleLevel(4);
        first.Get<HeroesSave>()->Of("archer")->SetLevel(3);
        first.Get<SettingsSave>()->SetMusicVol(0);
        first.FrameAndFlush();
    }
    const SaveValue doc = Thornvale::Saves::BsonCodec::Read(
        SaveTests::DecryptWithTestKey(SaveTests::ReadFile(data / "save.dat")));
    std::vector<std::string> keys;
    for (const auto& member : doc.members()) keys.push_back(member.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"header", "AdDailyReward", "Ads", "Balance", "Economy",
                                              "GameProgress", "GameStages", "GodsSave", "Heroes", "Proposals",
                                              "RateUs", "Settings", "StarterPack", "PlayerPrefsAdapter",
                                              "FeatureUnlock", "PlayerProfiler"}));
    EXPECT_EQ(*doc.Find("Economy")->Find("BombCount"), SaveValue::Int32(3));

    GameSaveRun second(data.path());
    second.RunStartupSaveSteps();
    EXPECT_EQ(second.Get<EconomySave>()->CastleLevel(), 4);
    EXPECT_EQ(second.Get<EconomySave>()->BombCount(), 3);
    EXPECT_EQ(second.Get<HeroesSave>()->Of("archer")->Level(), 3);
    EXPECT_EQ(second.Get<HeroesSave>()->Heroes().size(), 2u);
    EXPECT_EQ(second.Get<SettingsSave>()->MusicVol(), 0.0f);
    EXPECT_EQ(second.Get<SettingsSave>()->SFXVol(), 1.0f);
    EXPECT_EQ(second.Get<GodsSave>()->SelectedGodIndex(), -1);
}

}  // namespace
