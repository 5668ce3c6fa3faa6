#pragma once
// Shared pieces of the save framework's tests: temporary folders, a test key, small save-data
// classes of our own under keys of the save document, and a world with the save module installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "engine/routines/worker_pool.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/save_encryption_settings.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/saveable_component.h"

namespace SaveTests {

// A fresh folder for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-saves-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests' own key settings (the product's live in data/Settings and are never used here).
inline Thornvale::Saves::SaveEncryptionSettings TestKeySettings() {
    Thornvale::Saves::SaveEncryptionSettings s;
    s.KeyData = "000102030405060708090a0b0c0d0e0f101112131415161718191a";
    s.Sgs = "a0a1a2a3a4a5a6a7";
    return s;
}

// UTF-8 text as UTF-16 little-endian bytes (the plain-text save form).
std::vector<uint8_t> Utf16Le(std::string_view utf8);

enum class Currency { Gold = 0, Gems = 1, Tickets = 5 };
inline constexpr Engine::EnumEntry kCurrencyNames[] = {{"Gold", 0}, {"Gems", 1}, {"Tickets", 5}};
constexpr Engine::EnumNames FieldEnumNames(Currency) {
    return {"Currency", kCurrencyNames};
}

// A nested record.
struct Purchase {
    std::string item;
    int32_t count = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("item", item);
        v.Field("count", count);
    }
    bool operator==(const Purchase&) const = default;
};

// A record with one member of every kind a save holds.
class WalletData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";

    int32_t Coins = 0;
    int64_t Gems = 0;
    float Speed = 1.5f;
    double Ratio = 0.25;
    bool Flag = false;
    std::string Name = "wallet";
    Currency Favourite = Currency::Gold;
    Engine::DateTime LastClaim;
    std::vector<int32_t> Levels;
    std::map<std::string, int64_t> Counters;
    std::map<Currency, int32_t> Balances;
    std::map<int32_t, std::string> Slots;
    std::optional<int32_t> Bonus;
    std::vector<Purchase> Purchases;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Coins", Coins);
        v.Field("Gems", Gems);
        v.Field("Speed", Speed);
        v.Field("Ratio", Ratio);
        v.Field("Flag", Flag);
        v.Field("Name", Name);
        v.Field("Favourite", Favourite);
        v.Field("LastClaim", LastClaim);
        v.Field("Levels", Levels);
        v.Field("Counters", Counters);
        v.Field("Balances", Balances);
        v.Field("Slots", Slots);
        v.Field("Bonus", Bonus);
        v.Field("Purchases", Purchases);
    }
};

// A second record, with a list of nested records.
class HeroesData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Heroes";
    std::vector<Purchase> Heroes;
    int32_t Selected = -1;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Heroes", Heroes);
        v.Field("Selected", Selected);
    }
};

// The polymorphic state map of a slingshot level: values declared through an interface.
class IPrizeState {
public:
    virtual ~IPrizeState() = default;
    virtual void Visit(Engine::FieldVisitor& v) = 0;
};
class PrizeState final : public IPrizeState {
public:
    bool Collected = false;
    int32_t Amount = 0;
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("Collected", Collected);
        v.Field("Amount", Amount);
    }
};
// A type the member admits but the save framework does not allow.
class OtherState final : public IPrizeState {
public:
    int32_t Value = 0;
    void Visit(Engine::FieldVisitor& v) override { v.Field("Value", Value); }
};
std::span<const Engine::PolymorphicType<IPrizeState>> FieldPolymorphicTypes(IPrizeState*);

class LevelData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotLevel";
    std::map<std::string, std::unique_ptr<IPrizeState>> States;
    int32_t Attempts = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("States", States);
        v.Field("Attempts", Attempts);
    }
};

// A record that no catalogue knows.
class UnlistedData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "RateUs";
    int32_t Shown = 0;
    void Visit(Engine::FieldVisitor& v) { v.Field("Shown", Shown); }
};

// Every test record in one catalogue.
std::shared_ptr<Thornvale::Saves::SaveTypeCatalogue> TestCatalogue();

// What a test component saw of the load.
struct LoadTrace {
    int deserialized = 0;
    int prepared = 0;
    int postLoads = 0;
    Engine::TimeSpan timeSinceSave;
    Engine::DateTime lastSaveTime;
};

// A save component over WalletData: a counter that asks for a save on every change.
class WalletSave final : public Thornvale::Saves::SaveableComponent<WalletData> {
public:
    int32_t coins() const { return state_.Coins; }
    void SetCoins(int32_t coins) {
        state_.Coins = coins;
        state_.Gems = static_cast<int64_t>(coins) * 3;
        ScheduleSave();
    }
    const WalletData& state() const { return state_; }
    WalletData& mutableState() { return state_; }
    LoadTrace trace;
    // A record with these coins makes Deserialize throw (one the component cannot take).
    std::optional<int32_t> failOnCoins;
    // The fresh-start coins, to tell a fresh start from a default.
    int32_t initialCoins = 7;

    std::shared_ptr<WalletData> Serialize() override { return std::make_shared<WalletData>(state_); }
    void Deserialize(std::shared_ptr<WalletData> save, Engine::DateTime lastSaveTime) override {
        if (failOnCoins == save->Coins) throw std::runtime_error("wallet cannot take it");
        state_ = *save;
        ++trace.deserialized;
        trace.lastSaveTime = lastSaveTime;
    }
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime) override {
        ++trace.postLoads;
        trace.timeSinceSave = timeSinceSave;
    }

protected:
    std::shared_ptr<WalletData> PrepareInitialSave() override {
        ++trace.prepared;
        auto fresh = std::make_shared<WalletData>();
        fresh->Coins = initialCoins;
        return fresh;
    }

private:
    WalletData state_;
};

// A save component over HeroesData.
class HeroesSave final : public Thornvale::Saves::SaveableComponent<HeroesData> {
public:
    HeroesData state;
    LoadTrace trace;
    std::shared_ptr<HeroesData> Serialize() override { return std::make_shared<HeroesData>(state); }
    void Deserialize(std::shared_ptr<HeroesData> save, Engine::DateTime lastSaveTime) override {
        state = *save;
        ++trace.deserialized;
        trace.lastSaveTime = lastSaveTime;
    }
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime) override {
        ++trace.postLoads;
        trace.timeSinceSave = timeSinceSave;
    }

protected:
    std::shared_ptr<HeroesData> PrepareInitialSave() override {
        ++trace.prepared;
        return std::make_shared<HeroesData>();
    }
};

// A world with the save module installed in its application container, save files in a
// temporary data directory and the test key in an asset directory (a temporary one of its own
// unless the test gives one).
class SaveWorld {
public:
    struct Options {
        std::filesystem::path dataDir;  // required
        int32_t currentVersion = 1;
        int32_t minimumVersion = 1;
        // Settings written by WriteSettings, shared by several worlds; when empty the world writes
        // its own into a temporary folder that it removes.
        std::filesystem::path assetsDir = {};
        bool withHeroes = true;
        // Extra bindings before the container starts.
        std::function<void(Engine::DiContainer&)> bind = nullptr;
        int64_t startUtcTicks = Engine::kUnixEpochTicks + 1'735'689'600LL * Engine::kTicksPerSecond;
    };

    explicit SaveWorld(Options options);
    ~SaveWorld();

    // The test key and the serialization versions as the settings assets under `assets`.
    static void WriteSettings(const std::filesystem::path& assets, int32_t currentVersion = 1,
                              int32_t minimumVersion = 1);

    Engine::World& world() { return *world_; }
    Engine::VirtualClock& clock() { return *clock_; }
    Engine::DiContainer& container() { return context_->container(); }
    WalletSave& wallet() { return *wallet_; }
    HeroesSave& heroes() { return *heroes_; }
    Engine::WorkerPool& workers() { return world_->GetOrCreateSystem<Engine::WorkerPool>(); }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    std::filesystem::path SaveFile() const { return options_.dataDir / "save.dat"; }
    int onPostLoadSignals() const { return onPostLoadSignals_; }

    // Steps 4, 11 and 12 of the start-up sequence, each run to its end.
    void RunStartupSaveSteps();
    // Frames, letting the workers finish between them, until `done` holds (at most `frames`).
    bool PumpUntil(const std::function<bool()>& done, int frames = 200);
    // Frames until no save is converting or waiting to be written.
    bool WaitForWrites();
    // One frame, then waits until every write it started has finished.
    void FrameAndFlush();

private:
    template <typename TCommand>
    void RunCommand();

    Options options_;
    std::unique_ptr<TempDir> ownAssets_;
    std::shared_ptr<Engine::VirtualClock> clock_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
    std::shared_ptr<WalletSave> wallet_;
    std::shared_ptr<HeroesSave> heroes_;
    Engine::Connection onPostLoad_;
    int onPostLoadSignals_ = 0;
};

// Decrypts a save file with the test key: the BSON plaintext.
std::vector<uint8_t> DecryptWithTestKey(std::span<const uint8_t> file);

}  // namespace SaveTests
