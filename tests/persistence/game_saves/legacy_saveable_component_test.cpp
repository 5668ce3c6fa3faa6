/*
 * Checks how old preference entries fill the first save of a component, and how those entries are
 * read as flags, numbers and dates. A Start wires a PlayerPrefsMutator and a small component to
 * one preferences store, loads both and runs step 14, which marks the move as done. The component
 * asks the mutator whether migration is required, so the order of loading, preparing and
 * completing decides whether it takes old values or fresh ones. Further Starts over the same store
 * play later launches, with the mutator's record passed on by hand.
 */
#include "persistence/game_saves/legacy_saveable_component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "persistence/game_saves/legacy_complete_save_mutation_command.h"
#include "persistence/game_saves/legacy_data_info.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Engine::DateTime;
using Engine::DateTimeKind;

// A fresh folder for one test's preferences file, removed afterwards.
class PrefsDir {
public:
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
    // holds the real folder name afterwards.
    PrefsDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-legacy-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
    }
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    ~PrefsDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path File() const { return path_ / "prefs.json"; }

private:
    std::filesystem::path path_;
};

// A record taken from a few old keys of each kind.
class ProgressData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";
    int32_t Bombs = 3;
    float Volume = 1.0f;
    bool NoAds = false;
    // Not visited below, so it is no part of the record's fields. It tells migrated state (1) from
    // a fresh start (0).
    int32_t Migrations = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Bombs", Bombs);
        v.Field("Volume", Volume);
        v.Field("NoAds", NoAds);
    }
};

// The smallest component that can migrate: state is copied in and out, so a test can read it
// directly. The using-declarations make the date and flag getters public here, so that tests can
// call them without a load.
class ProgressSave final : public LegacySaveableComponent<ProgressData> {
public:
    ProgressData state;
    std::shared_ptr<ProgressData> Serialize() override { return std::make_shared<ProgressData>(state); }
    // Needs a non-null record; Load calls it only when there is one.
    void Deserialize(std::shared_ptr<ProgressData> save, DateTime) override { state = *save; }

    using LegacySaveableComponent::GetBool;
    using LegacySaveableComponent::GetTimeBinary;
    using LegacySaveableComponent::GetTimeExact;
    using LegacySaveableComponent::GetTimePrefs;

protected:
    std::shared_ptr<ProgressData> PrepareInitialSave() override {
        auto save = std::make_shared<ProgressData>();
        // This gate comes before the key reads. Without it a later start would fill a missing
        // component from the old entries again.
        if (!MutationRequired()) return save;
        // The defaults given here equal those of the record, so an absent key yields the same
        // value as a fresh start.
        save->Bombs = GetInt("G_BombsAbility", 3);
        save->Volume = GetFloat("SFXVol", 1.0f);
        save->NoAds = GetBool("G_NoAdsBought", false);
        save->Migrations = 1;
        return save;
    }
};

// One start of the game over a preferences file: the mutator, one legacy component, step 14.
struct Start {
    explicit Start(const std::shared_ptr<Engine::Prefs>& prefs, int32_t version = 4)
        : mutator(std::make_shared<PlayerPrefsMutator>(prefs, version)),
          progress(std::make_shared<ProgressSave>()) {
        // The component gets its mutator and reader before either side is initialized or loaded,
        // because preparing the first save uses both.
        progress->UseLegacySources(mutator, LegacyPrefsReader(prefs, nullptr));
        mutator->Initialize();
        progress->Initialize();
    }
    // The load: stored records where there are some, fresh starts elsewhere; then step 14.
    void Load(const std::shared_ptr<PlayerPrefsAdapterSaveData>& adapter,
              const std::shared_ptr<ProgressData>& record) {
        // The mutator loads before the component, whose preparation asks MutationRequired and must
        // get the answer of the loaded record.
        if (adapter)
            mutator->Deserialize(adapter, DateTime::MinValue);
        else
            mutator->PrepareInitial();
        if (record)
            progress->Deserialize(record, DateTime::MinValue);
        else
            progress->PrepareInitial();
        // The step comes last: once it completes the move, a component prepared afterwards would
        // start fresh and lose its old values.
        CompleteSaveMutationFromPlayerPrefsCommand step(mutator);
        Thornvale::Core::ICommand& command = step;
        (void)command.ExecuteAsync();
    }
    std::shared_ptr<PlayerPrefsMutator> mutator;
    std::shared_ptr<ProgressSave> progress;
};

class LegacyMigration : public ::testing::Test {
protected:
    PrefsDir dir;
    // Declared after dir, because its path lies in that folder.
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir.File());
};

TEST_F(LegacyMigration, OldKeysFillTheFirstSaveOnceAndLaterStartsIgnoreThem) {
    prefs->SetInt("G_LevelsPlayed", 12);
    prefs->SetFloat("SFXVol", 0.25f);
    prefs->SetInt("G_NoAdsBought", 1);  // "G_BombsAbility" absent: its default

    Start first(prefs);
    EXPECT_TRUE(first.mutator->MutationRequired());
    first.Load(nullptr, nullptr);
    EXPECT_EQ(first.progress->state.Migrations, 1);
    EXPECT_EQ(first.progress->state.Bombs, 3);
    EXPECT_EQ(first.progress->state.Volume, 0.25f);
    EXPECT_TRUE(first.progress->state.NoAds);
    auto adapter = first.mutator->Serialize();
    EXPECT_TRUE(adapter->HasMutated);
    EXPECT_TRUE(adapter->MutationCompleted);
    EXPECT_EQ(adapter->MutationSerializationVersion, 4);

    // The old entries stay, but the document says the move is done: a component missing from it
    // starts fresh, not from the old keys.
    Start second(prefs, 5);
    EXPECT_TRUE(second.mutator->HaveOldSave());
    second.Load(adapter, nullptr);
    EXPECT_FALSE(second.mutator->MutationRequired());
    EXPECT_EQ(second.progress->state.Migrations, 0);
    EXPECT_EQ(second.progress->state.Volume, 1.0f);
    // This start was given version 5, so a second stamping would show; the 4 comes from the first
    // start.
    EXPECT_EQ(second.mutator->Serialize()->MutationSerializationVersion, 4) << "completion is final";
    EXPECT_EQ(prefs->GetFloat("SFXVol"), 0.25f) << "old entries are never removed";
}

TEST_F(LegacyMigration, AStartThatEndsBeforeStepFourteenMigratesAgain) {
    prefs->SetInt("G_LevelsPlayed", 1);
    prefs->SetInt("G_BombsAbility", 9);
    Start first(prefs);
    // Load is avoided because it would run step 14. Both parts are only prepared, as in a launch
    // that ends early.
    first.mutator->PrepareInitial();
    first.progress->PrepareInitial();
    auto unfinished = first.mutator->Serialize();

    Start second(prefs);
    // The record does not say the move is complete, so the missing component takes 9 from the old
    // keys again.
    second.Load(unfinished, nullptr);
    EXPECT_EQ(second.progress->state.Bombs, 9);
    EXPECT_TRUE(second.mutator->MutationCompleted());
}

TEST_F(LegacyMigration, AComponentLoadedBeforeTheMutatorsRecordFollowsItAfterTheLoad) {
    prefs->SetInt("G_LevelsPlayed", 5);
    prefs->SetInt("G_BombsAbility", 9);
    Start first(prefs);
    // Copied before the first start completes the move, to serve as a record of a move still
    // pending.
    auto unfinished = std::make_shared<PlayerPrefsAdapterSaveData>(*first.mutator->Serialize());
    first.Load(nullptr, nullptr);
    auto done = first.mutator->Serialize();

    // The document lacks the component, which registered before the mutator and so is prepared
    // before the mutator has read that the move was done.
    Start second(prefs);
    // The mutator has found old keys but read no record yet, so migration still looks required and
    // the component takes 9.
    second.progress->PrepareInitial();
    EXPECT_EQ(second.progress->state.Bombs, 9);
    second.mutator->Deserialize(done, DateTime::MinValue);
    // The after-load step asks the mutator again. Now the move is known to be done, so the
    // migrated state gives way to a fresh one and Bombs goes from 9 to 3.
    second.progress->OnPostLoad({}, {});
    EXPECT_EQ(second.progress->state.Bombs, 3) << "a later start never takes the old keys";
    EXPECT_EQ(second.progress->state.Migrations, 0);

    // While the move is still pending the old keys stay.
    Start third(prefs);
    third.progress->PrepareInitial();
    // Same order as before, but this record leaves the move pending, so the after-load step keeps
    // the 9.
    third.mutator->Deserialize(unfinished, DateTime::MinValue);
    third.progress->OnPostLoad({}, {});
    EXPECT_EQ(third.progress->state.Bombs, 9);
}

TEST_F(LegacyMigration, NoPositiveLevelsPlayedMeansNothingToMigrate) {
    for (const std::optional<int32_t> levelsPlayed :
         {std::optional<int32_t>(), std::optional<int32_t>(0), std::optional<int32_t>(-3)}) {
        // Clears the previous round, so that the empty case really has no entry.
        prefs->DeleteAll();
        if (levelsPlayed) prefs->SetInt("G_LevelsPlayed", *levelsPlayed);
        prefs->SetInt("G_BombsAbility", 9);
        Start start(prefs);
        start.Load(nullptr, nullptr);
        EXPECT_FALSE(start.mutator->HaveOldSave());
        EXPECT_EQ(start.progress->state.Bombs, 3) << "fresh values despite other old keys";
        auto adapter = start.mutator->Serialize();
        EXPECT_FALSE(adapter->HasMutated);
        EXPECT_FALSE(adapter->MutationCompleted);
        // Step 14 ran in this round too, but with nothing to migrate it stamps no version.
        EXPECT_EQ(adapter->MutationSerializationVersion, 0);
    }
}

TEST_F(LegacyMigration, FlagsCountOnlyWhenTheyHoldExactlyOne) {
    ProgressSave reader;
    // The getters read the preferences alone, so a null mutator is enough.
    reader.UseLegacySources(nullptr, LegacyPrefsReader(prefs, nullptr));
    const struct {
        int32_t stored;
        bool expected;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        prefs->SetInt("RestartLevel", c.stored);
        EXPECT_EQ(reader.GetBool("RestartLevel", false), c.expected) << c.stored;
        // Even with a default of true, a stored 2, 0 or -1 gives false; the default stands in for
        // an absent key, not for an odd number.
        EXPECT_EQ(reader.GetBool("RestartLevel", true), c.expected) << c.stored;
    }
    prefs->DeleteKey("RestartLevel");
    EXPECT_FALSE(reader.GetBool("RestartLevel", false));
    EXPECT_TRUE(reader.GetBool("RestartLevel", true));
    prefs->SetString("RestartLevel", "1");
    EXPECT_FALSE(reader.GetBool("RestartLevel", false)) << "a text entry is not a flag";
}

TEST_F(LegacyMigration, DatesReadInTheirThreeForms) {
    ProgressSave reader;
    reader.UseLegacySources(nullptr, LegacyPrefsReader(prefs, nullptr));
    const DateTime fallback(2020, 1, 1);
    const struct {
        std::string text;
        DateTime expected;
    } exact[] = {
        {"3/7/2024 09:05", DateTime(2024, 3, 7, 9, 5, 0)},
        {"3/7/2024 21:05", DateTime::MinValue},  // no afternoon hours in this form
        {"3/7/2024 12:30", DateTime(2024, 3, 7, 0, 30, 0)},
        {"03/07/2024 9:05", DateTime::MinValue},
        {"", DateTime::MinValue},
    };
    // In this form the hour is on a twelve-hour clock without a marker, so 12:30 reads as 0:30.
    for (const auto& c : exact) {
        prefs->SetString("G_NextRateUsShowTime", c.text);
        EXPECT_EQ(reader.GetTimeExact("G_NextRateUsShowTime", LegacyPrefsReader::kExactDateFormat),
                  c.expected)
            << c.text;
    }
    prefs->SetString("G_NextRateUsShowTime", "soon");
    // Text that does not parse gives the caller's fallback; the calls above passed none and got
    // the minimum date.
    EXPECT_EQ(reader.GetTimeExact("G_NextRateUsShowTime", fallback, "M/d/yyyy hh:mm"), fallback);

    prefs->SetString("G_NextDailyProposalTime", "3/7/2024 21:05");
    // This getter takes 21:05, which the exact form turns down, so a key must be read with the
    // getter that matches its form.
    EXPECT_EQ(reader.GetTimePrefs("G_NextDailyProposalTime"), DateTime(2024, 3, 7, 21, 5, 0));
    prefs->SetString("G_NextDailyProposalTime", "tomorrow");
    EXPECT_EQ(reader.GetTimePrefs("G_NextDailyProposalTime", fallback), fallback);

    const DateTime bought(2024, 3, 7, 9, 5, 0, DateTimeKind::Utc);
    // The packed integer carries the kind along with the time, which is why the value read back is
    // still Utc.
    prefs->SetString("LastBuyTrollTime", std::to_string(bought.ToBinary(Engine::TimeZone::Utc())));
    EXPECT_EQ(reader.GetTimeBinary("LastBuyTrollTime"), bought);
    EXPECT_EQ(reader.GetTimeBinary("LastBuyTrollTime").Kind(), DateTimeKind::Utc);
    // Both texts stand for no date and give the minimum date without needing a valid integer.
    for (const char* empty : {"null", ""}) {
        prefs->SetString("LastBuyTrollTime", empty);
        EXPECT_EQ(reader.GetTimeBinary("LastBuyTrollTime"), DateTime::MinValue) << empty;
    }
    prefs->DeleteKey("LastBuyTrollTime");
    // Here the key is absent, and that is when the fallback applies.
    EXPECT_EQ(reader.GetTimeBinary("LastBuyTrollTime", fallback), fallback);
}

TEST_F(LegacyMigration, APackedDateThatIsNoIntegerGivesTheMinimumDateAndOneWarning) {
    prefs->SetInt("G_LevelsPlayed", 3);
    ProgressSave reader;
    reader.UseLegacySources(nullptr, LegacyPrefsReader(prefs, nullptr));
    // Each text fails in its own way: trailing letters, a date in another form, a leading space,
    // and a number too large for 64 bits.
    for (const char* text : {"12ab", "3/7/2024", " 5", "99999999999999999999999"}) {
        prefs->SetString("LastProposalPopupShowedTime", text);
        // A new capture for each text keeps the count at one per read.
        Engine::LogCapture capture;
        EXPECT_EQ(reader.GetTimeBinary("LastProposalPopupShowedTime"), DateTime::MinValue) << text;
        const auto warnings = capture.Lines(Engine::LogLevel::Warning);
        // Fatal, because the next lines index the first warning.
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find("[LegacySaveableComponent]"), std::string::npos);
        EXPECT_NE(warnings[0].find("LastProposalPopupShowedTime"), std::string::npos);
    }
}

TEST_F(LegacyMigration, IntWritesFlushTheStoreAndOtherWritesDoNot) {
    IntInfo gold(*prefs, "G_PlayerMoney", 0);
    FloatInfo power(*prefs, "G_CachedPlayerPower", 0.0f);
    StringInfo when(*prefs, "LastBuyTrollTime", "");
    EXPECT_EQ(gold.Value(), 0);
    // The float and the text change only the store in memory, so it reports unsaved changes until
    // the integer write flushes everything.
    power.SetValue(2.5f);
    when.SetValue("null");
    EXPECT_TRUE(prefs->hasUnsavedChanges());
    gold.SetValue(150);
    EXPECT_FALSE(prefs->hasUnsavedChanges());
    // A second store over the same file sees only what reached the disk: the 150, and the 2.5 that
    // went out with the same flush.
    Engine::Prefs reopened(dir.File());
    EXPECT_EQ(reopened.GetInt("G_PlayerMoney"), 150);
    EXPECT_EQ(reopened.GetFloat("G_CachedPlayerPower"), 2.5f);
    // With no integer write after it, this change stays unsaved, though it can be read back at
    // once.
    power.SetValue(3.0f);
    EXPECT_TRUE(prefs->hasUnsavedChanges());
    EXPECT_EQ(power.Value(), 3.0f);
    EXPECT_EQ(when.Value(), "null");
    EXPECT_EQ(gold.Id(), "G_PlayerMoney");
}

}  // namespace
