/*
 * Checks how debug options are registered, clamped, reported through callbacks and saved in
 * preferences. An option gets its starting value when a list accepts it: the stored value if it is
 * saved and has one, otherwise its default, and the callback reports that value. Later SetValue
 * calls run the same callback and, for saved options, write the "local:" key. The flag given to a
 * list decides whether it is live, and a second list over the same preferences plays the part of
 * the next run. The fixture's two vectors record the callbacks, so tests clear them before the
 * step they measure.
 */
#include "framework/tools/debug/debug_options_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

#include "engine/io/prefs.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::DebugPanel;

struct DebugOptionsFixture : testing::Test {
    Engine::Testing::TempDirectory dir;
    // Must follow dir: members are built in declaration order, the path comes from dir, and on
    // teardown prefs is destroyed before the directory object.
    Engine::Prefs prefs{dir / "prefs.json"};
    std::vector<float> floats;
    std::vector<bool> toggles;

    // Makes a new option on each call, always with the name "Time Scale" and the range 0 to 3.
    // Options from separate calls therefore share one key, which the restart and duplicate name
    // tests depend on.
    std::shared_ptr<FloatOption> Rate(float defaultValue = 1.0f) {
        auto option = std::make_shared<FloatOption>();
        option->Name = "Time Scale";
        option->Min = 0.0f;
        option->Max = 3.0f;
        option->Default = defaultValue;
        // The callback captures the fixture, so an option must not report after the test has
        // ended.
        option->OnValueChanged = [this](float v) { floats.push_back(v); };
        return option;
    }
    // The default is true, so a value that came back from an earlier false would show up as a
    // difference.
    std::shared_ptr<ToggleOption> Switch(bool saveable) {
        auto option = std::make_shared<ToggleOption>();
        option->Name = "Focus";
        option->Default = true;
        option->Saveable = saveable;
        option->OnValueChanged = [this](bool v) { toggles.push_back(v); };
        return option;
    }
};

// Rate() makes an option that a live list would store, so the absent key shows that the list
// dropped it and not that it was an unsaved one.
TEST_F(DebugOptionsFixture, AReleaseBuildKeepsNoOptionRunsNoCallbackAndWritesNoKey) {
    FloatOptions released(prefs, false);
    released.AddOption(Rate());
    EXPECT_TRUE(released.Options.empty());
    EXPECT_TRUE(floats.empty());
    EXPECT_FALSE(prefs.HasKey("local:Time Scale"));
}

TEST_F(DebugOptionsFixture, OptionsAreInitialisedAndKeptInRegistrationOrder) {
    ToggleOptions toggleList(prefs, true);
    auto first = Switch(false);
    auto second = Switch(false);
    second->Name = "Second";
    toggleList.AddOption(first);
    toggleList.AddOption(second);
    ASSERT_EQ(toggleList.Options.size(), 2u);
    EXPECT_EQ(toggleList.Options[0], first);
    EXPECT_EQ(toggleList.Options[1], second);
    // Both options have the default true and no stored value, so registering them gives one true
    // each.
    EXPECT_EQ(toggles, (std::vector<bool>{true, true})) << "Init reports each option's value";
}

TEST_F(DebugOptionsFixture, FloatsClampWhenSetAndAStoredValueOutOfRangeIsClampedBeforeTheCallback) {
    FloatOptions list(prefs, true);
    auto option = Rate();
    list.AddOption(option);
    option->SetValue(5.0f);
    EXPECT_FLOAT_EQ(option->GetValue(), 3.0f);
    EXPECT_EQ(prefs.GetString("local:Time Scale"), "3");

    // An edited preferences file must not reach the game: the callback sees the range's end.
    struct Case {
        const char* stored;
        float reported;
        const char* kept;
    };
    // Each row is the text in the store, the value the callback gets and the text left afterwards.
    // "1e9" shows that exponent notation is read as a number and clamped to 3, while "2" lies in
    // range and stays as it is.
    const Case cases[] = {{"5", 3.0f, "3"}, {"1e9", 3.0f, "3"}, {"-1", 0.0f, "0"}, {"2", 2.0f, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Writes the raw text past the options, as SetValue would clamp it first.
        prefs.SetString("local:Time Scale", c.stored);
        floats.clear();
        FloatOptions nextRun(prefs, true);
        auto restored = Rate();
        nextRun.AddOption(restored);
        EXPECT_EQ(floats, (std::vector<float>{c.reported}));
        EXPECT_FLOAT_EQ(restored->GetValue(), c.reported);
        // The clamped value is also written back: a stored "5" becomes "3" during registration,
        // without any SetValue call.
        EXPECT_EQ(prefs.GetString("local:Time Scale"), c.kept);
    }
}

TEST_F(DebugOptionsFixture, SettingTheSameValueStillWritesAndReports) {
    ToggleOptions list(prefs, true);
    auto option = Switch(true);
    list.AddOption(option);
    // Registration may already have left a key and a report behind, so both are cleared; what is
    // found afterwards can only come from SetValue.
    prefs.DeleteKey("local:Focus");
    toggles.clear();
    option->SetValue(true);
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
    EXPECT_TRUE(prefs.HasKey("local:Focus"));
}

TEST_F(DebugOptionsFixture, UnsavedOptionsStartAtTheirDefaultAndNeverTouchTheStore) {
    ToggleOptions list(prefs, true);
    auto option = Switch(false);
    list.AddOption(option);
    // Setting false changes this option alone. The next run starts at true again, because nothing
    // was stored.
    option->SetValue(false);
    EXPECT_FALSE(prefs.HasKey("local:Focus"));
    ToggleOptions nextRun(prefs, true);
    auto again = Switch(false);
    nextRun.AddOption(again);
    EXPECT_TRUE(again->GetValue());
}

// A release build's router: every kind of option is dropped before its Init, so nothing is
// stored and no callback runs.
TEST_F(DebugOptionsFixture, AReleaseRouterDropsEveryKindAndSaysItIsNotLive) {
    DebugOptionsRouter router;
    router.floatOptions = std::make_shared<FloatOptions>(prefs, false);
    router.toggleOptions = std::make_shared<ToggleOptions>(prefs, false);
    router.invokableOptions = std::make_shared<InvokableOptions>(prefs, false);
    EXPECT_FALSE(router.IsLive());
    // A live list would save both of these options, so the missing keys below are due to the
    // release flag.
    router.AddOption(Rate());
    router.AddOption(Switch(true));
    auto group = std::make_shared<InvokableOption>();
    group->Name = "Group";
    router.AddOption(group);
    EXPECT_TRUE(router.floatOptions->Options.empty());
    EXPECT_TRUE(router.toggleOptions->Options.empty());
    EXPECT_TRUE(router.invokableOptions->Options.empty());
    EXPECT_TRUE(floats.empty());
    EXPECT_TRUE(toggles.empty());
    EXPECT_FALSE(prefs.HasKey("local:Time Scale"));
    EXPECT_FALSE(prefs.HasKey("local:Focus"));
}

// The panel lists one option per name: a second one under that name is one warning and not
// listed, but it is initialised, so its registrant's handle shares the first one's saved value.
TEST_F(DebugOptionsFixture, SavedOptionsWithOneNameShareTheirKey) {
    Engine::LogCapture capture;
    FloatOptions list(prefs, true);
    auto a = Rate();
    auto b = Rate(2.0f);
    list.AddOption(a);
    // Stores 2.5, which differs from b's default of 2, so b can only have got it from the shared
    // key.
    a->SetValue(2.5f);
    list.AddOption(b);
    EXPECT_FLOAT_EQ(b->GetValue(), 2.5f);
    ASSERT_EQ(list.Options.size(), 1u);
    EXPECT_EQ(list.Options[0], a);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[DebugOptions] An option named 'Time Scale' is registered already; the first one stays"});
}

}  // namespace
