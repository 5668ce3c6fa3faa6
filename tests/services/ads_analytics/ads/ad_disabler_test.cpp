/*
 * Checks how AdDisabler keeps the sources that switch ads off, through the preferences file it
 * leaves behind. A source is an id with a scope from 1 to 3, where bit 1 stands for ads and bit 2
 * for rewarded ads; the set is stored as JSON under one key. Constructing the disabler restores
 * that key or, when it is absent, builds it from older keys; SetDisabled changes it, and
 * LateInitialize adds a paid purchase that the set lacks. Results are read back from disk through
 * a separate Prefs, so a change that was never saved does not count.
 */
#include "services/ads_analytics/ads/ad_disabler.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;
using Sources = std::map<std::string, uint32_t>;

// A preferences file as a run before this one left it.
class AdDisablerTest : public ::testing::Test {
protected:
    // Writes the entries through one Prefs and returns a second one loaded from the same file, so
    // the disabler starts from what reached the disk. Removing the file first keeps the entries of
    // an earlier case out.
    std::shared_ptr<Engine::Prefs> Prefs(const std::map<std::string, std::string>& entries) {
        std::filesystem::remove(file);
        auto prefs = std::make_shared<Engine::Prefs>(file);
        for (const auto& [key, value] : entries) prefs->SetString(key, value);
        prefs->Save();
        return std::make_shared<Engine::Prefs>(file);
    }
    // Opens the file anew on each call, so values set in another Prefs but not yet saved stay
    // invisible. An absent key gives nullopt, which keeps it apart from a stored empty text.
    std::optional<std::string> Stored(const std::string& key) {
        Engine::Prefs reread(file);
        if (!reread.HasKey(key)) return std::nullopt;
        return reread.GetString(key);
    }

    Engine::Testing::TempDirectory dir;
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file = dir.path() / "prefs.json";
};

TEST_F(AdDisablerTest, TheOlderFlagsAndTheEarlierKeyAreCarriedOverOnceAndThenDeleted) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> before;
        std::string stored;
        bool ads;
        bool rewarded;
    };
    // The ads flag gives LegacyAdDisabler bit 1 and the rewarded flag bit 2, so both give 3. The
    // text is read without regard to case or outer spaces, as " tRUE " shows. Sources under the
    // earlier key keep their ids and are joined with the flags, not replaced by them.
    const Case cases[] = {
        {"fresh install", {}, "{}", false, false},
        {"ads flag True", {{"local:ShouldDisableAds", "True"}}, R"({"LegacyAdDisabler":1})", true, false},
        {"both flags",
         {{"local:ShouldDisableAds", "True"}, {"local:ShouldDisableRewardedAds", " tRUE "}},
         R"({"LegacyAdDisabler":3})",
         true,
         true},
        {"only rewarded",
         {{"local:ShouldDisableAds", "False"}, {"local:ShouldDisableRewardedAds", "true"}},
         R"({"LegacyAdDisabler":2})",
         false,
         true},
        {"\"1\" is no boolean", {{"local:ShouldDisableAds", "1"}}, "{}", false, false},
        {"this game's earlier key",
         {{"AdDisableReasons", R"({"PermanentNoAds":1})"}},
         R"({"PermanentNoAds":1})",
         true,
         false},
        {"the earlier key and a flag",
         {{"AdDisableReasons", R"({"PermanentNoAds":1})"}, {"local:ShouldDisableRewardedAds", "True"}},
         R"({"LegacyAdDisabler":2,"PermanentNoAds":1})",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdDisabler disabler(Prefs(c.before));
        EXPECT_EQ(disabler.ShouldDisableAds(), c.ads);
        EXPECT_EQ(disabler.ShouldDisableRewardedAds(), c.rewarded);
        // Even a fresh install stores "{}": the key's presence, not its content, marks the older
        // keys as dealt with.
        EXPECT_EQ(Stored("local:AdDisablerSources"), c.stored);
        for (const char* gone :
             {"local:ShouldDisableAds", "local:ShouldDisableRewardedAds", "AdDisableReasons"})
            EXPECT_EQ(Stored(gone), std::nullopt) << gone;
    }
    // The key now exists, so flags written afterwards are never read.
    auto prefs = std::make_shared<Engine::Prefs>(file);
    prefs->SetString("local:ShouldDisableAds", "True");
    AdDisabler again(prefs);
    EXPECT_EQ(again.ShouldDisableAds(), cases[std::size(cases) - 1].ads);
    // Carrying over deletes the flags, so a flag that is still there shows that the second
    // disabler did not do it again.
    EXPECT_TRUE(prefs->HasKey("local:ShouldDisableAds"));
}

TEST_F(AdDisablerTest, RestoringKeepsOnlyValidMembersAndAnUnreadableTextIsOneWarningAndNoSources) {
    struct Case {
        const char* name;
        std::string stored;
        Sources sources;
        size_t warnings;
    };
    // Members are judged one by one: a blank id, a scope of 0 or 4, a text or a fraction drops
    // that member silently and "ok" survives. JSON null counts as an empty set, while broken JSON
    // or an array loses the whole set and logs the warning.
    const Case cases[] = {
        {"valid", R"({"PermanentNoAds":1,"vip":3})", {{"PermanentNoAds", 1}, {"vip", 3}}, 0},
        {"bad members dropped",
         R"({"":1," ":2,"zero":0,"four":4,"text":"1","half":1.5,"ok":2})",
         {{"ok", 2}},
         0},
        {"JSON null", "null", {}, 0},
        {"not JSON", R"({"PermanentNoAds":)", {}, 1},
        {"not an object", "[1,2]", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be opened before the disabler is built, because restoring, and with it the warning,
        // happens in the constructor.
        Engine::LogCapture capture;
        AdDisabler disabler(Prefs({{"local:AdDisablerSources", c.stored}}));
        EXPECT_EQ(disabler.sources(), c.sources);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
        if (c.warnings > 0) {
            EXPECT_TRUE(
                capture.ContainsFragment(Engine::LogLevel::Warning, "Failed to restore ad disabler state: "));
        }
        EXPECT_EQ(Stored("local:AdDisablerSources"), c.stored) << "restoring writes nothing back";
    }
}

TEST_F(AdDisablerTest, SetDisabledReplacesRemovesAndStoresOnlyChangesAndRefusesBadArguments) {
    AdDisabler disabler(Prefs({}));
    struct Step {
        const char* name;
        std::string id;
        uint32_t scope;
        bool disabled;
        bool accepted;
        std::string stored;
    };
    // The steps share one disabler, so each expected text builds on the one before: vip goes from
    // 2 to 1, not to 3 as a merge would give, and is then removed although the call names scope 3.
    // The refused steps leave the text as it was.
    const Step steps[] = {
        {"set", "PermanentNoAds", 1, true, true, R"({"PermanentNoAds":1})"},
        {"another scope replaces", "vip", 2, true, true, R"({"PermanentNoAds":1,"vip":2})"},
        {"replaced, not merged", "vip", 1, true, true, R"({"PermanentNoAds":1,"vip":1})"},
        {"removed whatever its scope", "vip", 3, false, true, R"({"PermanentNoAds":1})"},
        {"blank id", "  ", 1, true, false, R"({"PermanentNoAds":1})"},
        {"scope 0 even when removing", "PermanentNoAds", 0, false, false, R"({"PermanentNoAds":1})"},
        {"scope 4", "x", 4, true, false, R"({"PermanentNoAds":1})"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Engine::LogCapture capture;
        // The cast lets the table pass 0 and 4, which lie outside the valid scopes.
        EXPECT_EQ(disabler.SetDisabled(s.id, static_cast<AdDisableScope>(s.scope), s.disabled), s.accepted);
        EXPECT_EQ(Stored("local:AdDisablerSources"), s.stored);
        EXPECT_EQ(capture.Contains(Engine::LogLevel::Error,
                                   "A source id and a non-empty valid ad disable scope are required."),
                  !s.accepted);
    }
    // Unchanged sets and removals of absent sources write nothing: a changed file shows a write.
    auto prefs = std::make_shared<Engine::Prefs>(file);
    AdDisabler quiet(prefs);
    // Set in the same Prefs the disabler uses but not saved. Any save by the disabler would carry
    // this entry to the file too, so its absence there proves that neither call below wrote.
    prefs->SetString("marker", "unsaved");
    ASSERT_TRUE(quiet.SetDisabled("PermanentNoAds", AdDisableScope::Ads, true));
    ASSERT_TRUE(quiet.SetDisabled("absent", AdDisableScope::Ads, false));
    EXPECT_EQ(Stored("marker"), std::nullopt);
    AdDisabler nextRun(std::make_shared<Engine::Prefs>(file));
    EXPECT_EQ(nextRun.sources(), (Sources{{"PermanentNoAds", 1}}));
}

TEST_F(AdDisablerTest, APaidNoAdsLostWithUnreadableSourcesIsSetAgainAtLateInitialisation) {
    struct Case {
        const char* name;
        std::string stored;
        bool bought;
        std::string after;
        size_t infoLines;
    };
    // Only a purchase that is missing from the restored set is put back, with one info line.
    // Without a purchase the unreadable text stays in the file untouched, and a source already
    // present is neither written nor logged again.
    const Case cases[] = {
        {"corrupt and paid", "{broken", true, R"({"PermanentNoAds":1})", 1},
        {"corrupt, never paid", "{broken", false, "{broken", 0},
        {"present and paid", R"({"PermanentNoAds":1})", true, R"({"PermanentNoAds":1})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ads = std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
        auto data = std::make_shared<Thornvale::Bowfolk::Save::AdsSaveData>();
        data->NoAdsBought = c.bought;
        ads->Deserialize(data, {});
        AdDisabler disabler(Prefs({{"local:AdDisablerSources", c.stored}}), ads);
        // Opened after construction, so lines logged while restoring are not counted.
        Engine::LogCapture capture;
        disabler.LateInitialize();
        EXPECT_EQ(disabler.ShouldDisableAds(), c.bought);
        EXPECT_EQ(Stored("local:AdDisablerSources"), c.after);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Info), c.infoLines);
    }
}

}  // namespace
