/*
 * Runs the start-up save steps and then step 14, and checks what the written save file says about
 * the move from old preferences. Each AppRun is one start of the app; two runs over the same
 * folder and preferences show that a completed move is remembered. The checks look at the live
 * mutator and at the decrypted document.
 */
#include "persistence/game_saves/legacy_complete_save_mutation_command.h"

#include <gtest/gtest.h>

#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/saves/bson_codec.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Thornvale::Saves::SaveValue;

// A run of the app over one data folder and one preferences file, through start-up step 14.
struct AppRun {
    // The bind callback supplies the caller's preferences object, so successive runs share the
    // same old keys.
    AppRun(const std::filesystem::path& data, const std::shared_ptr<Engine::Prefs>& prefs)
        : world({.dataDir = data, .currentVersion = 3, .bind = [prefs](Engine::DiContainer& c) {
                     c.Bind<Engine::Prefs>().FromInstance(prefs);
                     BindLegacyMigration(c);
                     BindPlayerPrefsMutator(c);
                 }}) {
        world.RunStartupSaveSteps();
        mutator = world.container().Resolve<PlayerPrefsMutator>();
        // Taken before the step runs, since the step may complete the move.
        requiredBeforeStep14 = mutator->MutationRequired();
        using Slot = Bowfolk::CompleteSaveMutationFromPlayerPrefsStep;
        auto replacement = world.container().Resolve<Thornvale::Core::CommandReplacement<Slot>>();
        std::vector<Engine::ExtraArg> extras;
        // Made through the container's replacement for the slot, so the registration is exercised
        // along with the command.
        auto step = replacement->create(world.container(), extras);
        EXPECT_TRUE(step->ExecuteAsync().IsCompleted()) << "step 14 never holds the sequence";
        world.FrameAndFlush();
    }
    // Decrypts and parses the file on disk. A document without the entry gives a default
    // SaveValue, so a caller must check Find for null before dereferencing.
    SaveValue Adapter() const {
        const auto doc = Thornvale::Saves::BsonCodec::Read(
            SaveTests::DecryptWithTestKey(SaveTests::ReadFile(world.SaveFile())));
        const SaveValue* adapter = doc.Find("PlayerPrefsAdapter");
        return adapter ? *adapter : SaveValue();
    }
    SaveTests::SaveWorld world;
    std::shared_ptr<PlayerPrefsMutator> mutator;
    bool requiredBeforeStep14 = false;
};

TEST(CompleteSaveMutationFromPlayerPrefsCommand, TheFirstRunWithOldKeysCompletesTheMoveAndLaterRunsKeepIt) {
    SaveTests::TempDir data;
    auto prefs = std::make_shared<Engine::Prefs>(data / "prefs.json");
    prefs->SetInt("G_LevelsPlayed", 4);
    {
        AppRun first(data.path(), prefs);
        EXPECT_TRUE(first.requiredBeforeStep14);
        EXPECT_TRUE(first.mutator->MutationCompleted());
        const SaveValue adapter = first.Adapter();
        // Fatal on purpose: the lines below dereference what Find returns.
        ASSERT_NE(adapter.Find("MutationCompleted"), nullptr);
        EXPECT_EQ(*adapter.Find("HasMutated"), SaveValue::Bool(true));
        EXPECT_EQ(*adapter.Find("MutationCompleted"), SaveValue::Bool(true));
        // The stamp is the world's currentVersion, 3.
        EXPECT_EQ(*adapter.Find("MutationSerializationVersion"), SaveValue::Int32(3));
    }
    // The first run has been destroyed by now, so its outcome can reach this one only through the
    // folder and the preferences.
    AppRun second(data.path(), prefs);
    EXPECT_TRUE(second.mutator->HaveOldSave());
    EXPECT_FALSE(second.requiredBeforeStep14) << "the document says the move is done";
}

TEST(CompleteSaveMutationFromPlayerPrefsCommand, DoesNothingOnAFreshInstallation) {
    SaveTests::TempDir data;
    auto prefs = std::make_shared<Engine::Prefs>(data / "prefs.json");
    AppRun run(data.path(), prefs);
    EXPECT_FALSE(run.requiredBeforeStep14);
    EXPECT_FALSE(run.mutator->MutationCompleted());
    EXPECT_FALSE(run.mutator->Serialize()->HasMutated);
    EXPECT_EQ(run.mutator->Serialize()->MutationSerializationVersion, 0);
}

}  // namespace
