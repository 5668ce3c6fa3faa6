/*
 * Builds and drives a small world with the save module installed, for tests that go through real
 * save files. The constructor writes settings, sets up the container and starts it; the start-up
 * steps then run as tasks that are completed by turning frames in PumpUntil. The free functions
 * supply the matching type lists, decryption and text encoding.
 */
#include "tests/persistence/saves/save_test_support.h"

#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/on_post_load.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"
#include "tests/engine/di/lambda_installer.h"

namespace SaveTests {

using namespace Thornvale::Saves;

std::vector<uint8_t> Utf16Le(std::string_view utf8) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        // The input must be well-formed UTF-8, since the lead byte alone decides how many bytes
        // are read.
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        auto unit = [&](uint32_t u) {
            out.push_back(static_cast<uint8_t>(u & 0xFF));
            out.push_back(static_cast<uint8_t>(u >> 8));
        };
        if (cp >= 0x10000) {
            // Above the 16-bit range a surrogate pair is needed: U+1F600 leaves 0xF600, which
            // gives D83D and DE00, stored as 3D D8 00 DE.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

// The unnamed pointer serves only to pick the overload by type. The table is static because the
// returned span refers to it.
std::span<const Engine::PolymorphicType<IPrizeState>> FieldPolymorphicTypes(IPrizeState*) {
    static const Engine::PolymorphicType<IPrizeState> kTypes[] = {
        Engine::PolymorphicTypeOf<IPrizeState, PrizeState>(
            "SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk"),
        Engine::PolymorphicTypeOf<IPrizeState, OtherState>(
            "SlingshotGame.Gameplay.Prizes.OtherState, Bowfolk"),
    };
    return kTypes;
}

std::shared_ptr<SaveTypeCatalogue> TestCatalogue() {
    auto catalogue = std::make_shared<SaveTypeCatalogue>();
    catalogue->Add<WalletData>();
    catalogue->Add<HeroesData>();
    catalogue->Add<LevelData>();
    return catalogue;
}

std::vector<uint8_t> DecryptWithTestKey(std::span<const uint8_t> file) {
    const auto settings = TestKeySettings();
    const auto key = EncryptionHelper::GenerateKey(*SaveEncryptionSettings::ParseHex(settings.KeyData, 27),
                                                   *SaveEncryptionSettings::ParseHex(settings.Sgs, 8), 16);
    return EncryptionHelper::Decrypt(key, file, 128);
}

namespace {

using DiTesting::LambdaInstaller;

}  // namespace

void SaveWorld::WriteSettings(const std::filesystem::path& assets, int32_t currentVersion,
                              int32_t minimumVersion) {
    const auto key = TestKeySettings();
    WriteText(assets / "Settings/SaveEncryptionSettings.json",
              "{\"KeyData\": \"" + key.KeyData + "\", \"Sgs\": \"" + key.Sgs + "\"}");
    WriteText(assets / "Settings/SerializationVersion.json",
              "{\"currentVersion\": " + std::to_string(currentVersion) +
                  ", \"minimumVersion\": " + std::to_string(minimumVersion) + "}");
}

SaveWorld::SaveWorld(Options options) : options_(std::move(options)) {
    // With a folder given, the version options are not used: its settings must have been written
    // beforehand.
    if (options_.assetsDir.empty()) {
        ownAssets_ = std::make_unique<TempDir>();
        options_.assetsDir = ownAssets_->path();
        WriteSettings(options_.assetsDir, options_.currentVersion, options_.minimumVersion);
    }

    clock_ = std::make_shared<Engine::VirtualClock>(options_.startUtcTicks);
    Engine::WorldOptions worldOptions;
    worldOptions.clock = clock_;
    world_ = std::make_unique<Engine::World>(worldOptions);
    world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(options_.assetsDir);

    context_ = std::make_unique<Engine::ProjectContext>(*world_);
    context_->AddInstaller<SavesInstaller>();
    const bool withHeroes = options_.withHeroes;
    const std::filesystem::path dataDir = options_.dataDir;
    auto bind = options_.bind;
    context_->AddInstaller<LambdaInstaller>([withHeroes, dataDir, bind](Engine::DiContainer& c) {
        auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
        c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
        c.Bind<SaveTypeList>().FromInstance(SaveTypeList::Of<WalletData, HeroesData, LevelData>());
        // One instance stands behind all four contracts, so the wallet the test holds is the one
        // the save module loads and saves.
        c.Bind<WalletSave, Engine::IInitializable, ISaveable, ISaveableOf<WalletData>>()
            .To<WalletSave>()
            .AsSingle();
        if (withHeroes)
            c.Bind<HeroesSave, Engine::IInitializable, ISaveable, ISaveableOf<HeroesData>>()
                .To<HeroesSave>()
                .AsSingle();
        if (bind) bind(c);
    });
    context_->Run();
    wallet_ = container().Resolve<WalletSave>();
    if (withHeroes) heroes_ = container().Resolve<HeroesSave>();
    // Subscribed after Run, so signals sent during the container's start are not counted.
    onPostLoad_ = container().signalBus().Subscribe<OnPostLoad>([this] { ++onPostLoadSignals_; });
}

// Pending writes finish while the container still exists. The subscription goes next, as its
// callback uses this object, and the world last, because the context was built on it.
SaveWorld::~SaveWorld() {
    WaitForWrites();
    onPostLoad_ = {};
    wallet_.reset();
    heroes_.reset();
    context_.reset();
    world_.reset();
}

template <typename TCommand>
void SaveWorld::RunCommand() {
    auto command = container().Instantiate<TCommand>();
    Engine::Task<void> task = command->ExecuteAsync();
    // ASSERT leaves only this function, so after a failed step RunStartupSaveSteps still goes on
    // to the next. The command stays alive here until its task ends.
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }))
        << Engine::TypeName<TCommand>() << " did not finish";
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << Engine::TypeName<TCommand>() << " failed";
}

void SaveWorld::RunStartupSaveSteps() {
    RunCommand<StartProcessingSavesCommand>();
    RunCommand<WaitAndApplySaveCommand>();
    RunCommand<TryUnblockSavesCommand>();
}

bool SaveWorld::PumpUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        workers().WaitIdle();
        world_->Frame();
    }
    // One last check, so the effect of the final frame counts; with frames at 0 this is the only
    // check.
    return done();
}

bool SaveWorld::WaitForWrites() {
    auto worker = std::dynamic_pointer_cast<SaveWorker>(container().TryResolve<ISaveWorker>());
    // A missing worker, or another kind bound by the test, has no pendingCount to wait on and
    // counts as done.
    if (!worker) return true;
    return PumpUntil([&] { return worker->pendingCount() == 0; });
}

void SaveWorld::FrameAndFlush() {
    // The frame comes first because a save is handed to the worker in its late tick; before that,
    // pendingCount can be 0 with a save still due.
    world_->Frame();
    EXPECT_TRUE(WaitForWrites());
}

}  // namespace SaveTests
