/*
 * Checks how saved records and live components are matched, in both directions. SaveInjector
 * registers the record types of its catalogue in AutoRegisterSaves, then finds the injector that
 * fits a component, to hand it a record on loading or take one from it on saving. The injector for
 * a single type is also tested alone, and so is SaveableRegistry, which lists components without
 * owning them.
 */
#include "persistence/saves/save_injector.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using SaveTests::HeroesData;
using SaveTests::WalletData;

// A component owned the way the container owns one, outside any container.
template <typename T>
std::shared_ptr<T> MakeComponent() {
    return std::make_shared<T>();
}

class SaveInjectorTest : public ::testing::Test {
protected:
    // Registers the types before each test, since a component whose type is not registered is
    // refused. The capture takes in the lines this logs and ends with the constructor.
    SaveInjectorTest() {
        Engine::LogCapture quiet;
        injector_.AutoRegisterSaves();
    }
    SaveInjector injector_{SaveTests::TestCatalogue()};
};

TEST(SaveInjector, LogsTheRegisteredTypesAsOneLineAndRefusesDuplicates) {
    auto catalogue = std::make_shared<SaveTypeCatalogue>();
    catalogue->Add<WalletData>();
    catalogue->Add<HeroesData>();
    // A repeated type is reported as an error and skipped, so the Info text names WalletData once,
    // in its first place.
    catalogue->Add<WalletData>();
    SaveInjector injector(catalogue);
    Engine::LogCapture capture;
    injector.AutoRegisterSaves();
    EXPECT_EQ(
        capture.Lines(Engine::LogLevel::Info),
        std::vector<std::string>{"Register saves:\nSaveTests::WalletData save are successfully "
                                 "registered\nSaveTests::HeroesData save are successfully registered\n"});
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"trying to add duplicate injector: SaveTests::WalletData, ignoring"});

    // With nothing to register, the heading is still logged on its own.
    SaveInjector empty(std::make_shared<SaveTypeCatalogue>());
    capture.Clear();
    empty.AutoRegisterSaves();
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Info), std::vector<std::string>{"Register saves:\n"});
}

TEST_F(SaveInjectorTest, InjectsTheFirstRecordOfTheTypeOrStartsFresh) {
    auto wallet = MakeComponent<SaveTests::WalletSave>();
    auto first = std::make_shared<WalletData>();
    first->Coins = 1;
    auto second = std::make_shared<WalletData>();
    second->Coins = 2;
    const Engine::DateTime when(2024, 1, 1, Engine::DateTimeKind::Utc);
    // The list is searched in order: the heroes record is passed over, first is taken with its 1
    // coin, and second with 2 is ignored.
    EXPECT_TRUE(injector_.TryInjectSaves({std::make_shared<HeroesData>(), first, second}, *wallet, when));
    EXPECT_EQ(wallet->coins(), 1);
    EXPECT_EQ(wallet->trace.lastSaveTime, when);

    // With no WalletData in the list the component is asked to prepare its own starting state,
    // which gives the 7 coins below; this counts as success too.
    EXPECT_TRUE(injector_.TryInjectSaves({std::make_shared<HeroesData>()}, *wallet, when))
        << "no record: fresh start";
    EXPECT_EQ(wallet->trace.prepared, 1);
    EXPECT_EQ(wallet->coins(), 7);
}

TEST_F(SaveInjectorTest, AFailingDeserializeIsOneErrorLineAndFalse) {
    auto wallet = MakeComponent<SaveTests::WalletSave>();
    // Makes the component throw on the record below, whose Coins is left at its default. The
    // exception stays inside TryInjectSaves.
    wallet->failOnCoins = 0;
    Engine::LogCapture capture;
    EXPECT_FALSE(injector_.TryInjectSaves({std::make_shared<WalletData>()}, *wallet, Engine::DateTime()));
    EXPECT_EQ(
        capture.Lines(Engine::LogLevel::Error),
        std::vector<std::string>{"Error during deserializing: std::runtime_error: wallet cannot take it"});
}

TEST_F(SaveInjectorTest, ExtractsRecordsAndNamesWhatIsMissing) {
    auto wallet = MakeComponent<SaveTests::WalletSave>();
    wallet->SetCoins(11);
    auto save = std::dynamic_pointer_cast<WalletData>(injector_.GetSave(*wallet));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Coins, 11);
    wallet->SetCoins(12);
    EXPECT_EQ(save->Coins, 11) << "the record is a copy";

    // A component whose record type is not registered.
    class Unregistered final : public SaveableComponent<SaveTests::UnlistedData> {
    public:
        // Lets one class reach both failures: first no injector for its type, later a null record
        // from an injector that fits.
        bool giveNothing = false;
        std::shared_ptr<SaveTests::UnlistedData> Serialize() override {
            return giveNothing ? nullptr : std::make_shared<SaveTests::UnlistedData>();
        }
        void Deserialize(std::shared_ptr<SaveTests::UnlistedData>, Engine::DateTime) override {}
    };
    auto stray = std::make_shared<Unregistered>();
    try {
        injector_.GetSave(*stray);
        // Reached when nothing was thrown; without it the test would pass even if the call
        // succeeded.
        ADD_FAILURE() << "no injector fits";
    } catch (const SaveError& e) {
        // The type name between the two checked parts is left open, because the printed name of a
        // local class differs between compilers.
        EXPECT_NE(std::string(e.what()).find("No save injector found for type "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(" - probably, you forget to register type"), std::string::npos);
    }
    // A missing injector throws on loading too, even with no records, unlike a failing
    // Deserialize, which is logged and returned as false.
    EXPECT_THROW(injector_.TryInjectSaves({}, *stray, Engine::DateTime()), SaveError);

    auto catalogue = SaveTests::TestCatalogue();
    // With UnlistedData registered, the lookup succeeds and the null record becomes the cause of
    // the error.
    catalogue->Add<SaveTests::UnlistedData>();
    SaveInjector withStray(catalogue);
    Engine::LogCapture quiet;
    withStray.AutoRegisterSaves();
    stray->giveNothing = true;
    try {
        withStray.GetSave(*stray);
        ADD_FAILURE() << "nothing came";
    } catch (const SaveError& e) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with this text.
        EXPECT_EQ(std::string(e.what()).rfind("Null came from ", 0), 0u);
    }
}

TEST(SaveComponentInjector, RefusesRecordsAndComponentsOfOtherTypes) {
    // Used without a SaveInjector around it. TryInject answers false if either the record or the
    // component is of another type; ExtractSave has no such answer to give and throws.
    SaveComponentInjectorOf<WalletData> injector;
    auto wallet = MakeComponent<SaveTests::WalletSave>();
    auto heroes = MakeComponent<SaveTests::HeroesSave>();
    EXPECT_TRUE(injector.CanWorkWith(*wallet));
    EXPECT_FALSE(injector.CanWorkWith(*heroes));
    EXPECT_FALSE(injector.TryInject(std::make_shared<HeroesData>(), *wallet, Engine::DateTime()));
    EXPECT_FALSE(injector.TryInject(std::make_shared<WalletData>(), *heroes, Engine::DateTime()));
    try {
        injector.ExtractSave(*heroes);
        ADD_FAILURE();
    } catch (const SaveError& e) {
        EXPECT_EQ(std::string(e.what()), "SaveTests::HeroesSave is not ISaveable<SaveTests::WalletData>");
    }
}

TEST(SaveableRegistry, KeepsComponentsInRegistrationOrderWhileTheyLive) {
    SaveableRegistry registry;
    auto a = std::make_shared<SaveTests::WalletSave>();
    auto b = std::make_shared<SaveTests::HeroesSave>();
    // b is registered first although it was created second, so finding it at index 0 shows that
    // the order is that of registration.
    registry.Register(*b);
    EXPECT_EQ(registry.Saveables().size(), 1u);
    registry.Register(*a);
    ASSERT_EQ(registry.Saveables().size(), 2u) << "later registrations show";
    EXPECT_EQ(registry.Saveables()[0].get(), static_cast<ISaveable*>(b.get()));
    // This drops the last owning pointer; the shorter list shows that the registry does not keep a
    // component alive.
    b.reset();
    EXPECT_EQ(registry.Saveables().size(), 1u) << "a component that is gone drops out";

    Engine::LogCapture capture;
    // No shared pointer owns this one, so the registry has no lifetime to follow and logs an
    // error.
    SaveTests::WalletSave onStack;
    registry.Register(onStack);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
