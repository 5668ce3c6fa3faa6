// The skin collection: built from the catalogue and the saved record, unlocked by level and kills,
// equipped and picked, asked by the new-skin popup, and told about purchases.
#include "collection/skins/skins_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "tests/collection/skins/skins_test_support.h"
#include "tests/persistence/saves/record_json.h"

namespace {

using namespace SkinsTesting;

// Counts every event the collection raises.
struct EventCounts {
    // The handlers capture this, so a counter must stay where it was built. Tests create it after
    // Start, which leaves start-up events out of the counts.
    explicit EventCounts(ISkinsService& service) {
        connections += service.UpdatedEvent().Subscribe([this] { ++updated; });
        connections += service.ActiveColorSkinChangedEvent().Subscribe([this] { ++color; });
        connections += service.ActiveArmamentSkinChangedEvent().Subscribe([this] { ++armament; });
        connections += service.ActiveProjectileTrailSkinChangedEvent().Subscribe([this] { ++trail; });
        connections += service.SelectedSkinChangedEvent().Subscribe([this] { ++selected; });
        connections += service.SkinBoughtEvent().Subscribe([this](ISkin* skin, SkinBuySource source) {
            boughtIds.push_back(skin->ID());
            sources.push_back(source);
        });
    }
    int updated = 0, color = 0, armament = 0, trail = 0, selected = 0;
    std::vector<std::string> boughtIds;
    std::vector<SkinBuySource> sources;
    // Declared last and so destroyed first, before the vectors that the bought handler writes to.
    Engine::ConnectionSet connections;
};

// Two colours, two armaments and two trails; the first of each kind is the owned default.
void AddSmallCatalogue(SkinsRig& rig) {
    // The targets spread the skins over the unlock states. Death has target 0 and opens at once,
    // GreenSkin waits for level 3, and FrostProjectileTrail waits for 30 kills.
    rig.Color({.id = "BlueSkin", .isDefault = true});
    rig.Color({.id = "GreenSkin", .target = 3, .price = 100});
    rig.Armament({.id = "Archer", .isDefault = true});
    rig.Armament({.id = "Death", .target = 0, .price = 50});
    rig.Trail({.id = "DefaultProjectileTrail", .isDefault = true});
    rig.Trail({.id = "FrostProjectileTrail", .targetType = SkinUnlockTargetType::KillEnemies, .target = 30});
}

TEST(SkinsService, FreshInstallOwnsTheDefaultsAndUnlocksEveryLevelZeroSkin) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    // Started without a record, so every flag below comes from the catalogue and the starting
    // level.
    rig.Start();

    ASSERT_EQ(rig.service->ColorSkins().size(), 2u);
    EXPECT_EQ(rig.service->ActiveColorSkin()->ID(), "BlueSkin");
    EXPECT_EQ(rig.service->ActiveArmamentSkin()->ID(), "Archer");
    EXPECT_EQ(rig.service->ActiveProjectileTrailSkin()->ID(), "DefaultProjectileTrail");
    EXPECT_EQ(rig.service->SelectedSkin(), nullptr);

    struct Expected {
        const char* id;
        bool bought, unlocked, isNew, popupShown;
    };
    // A default skin counts as bought and as already shown, so it is never new. Death is the only
    // skin that opens here without being owned, and so the only one that is new and still awaits
    // its popup.
    for (const Expected& e :
         {Expected{"BlueSkin", true, true, false, true}, Expected{"GreenSkin", false, false, false, false},
          Expected{"Archer", true, true, false, true}, Expected{"Death", false, true, true, false},
          Expected{"DefaultProjectileTrail", true, true, false, true},
          Expected{"FrostProjectileTrail", false, false, false, false}}) {
        SCOPED_TRACE(e.id);
        const ISkin* skin = rig.Skin(e.id);
        // Stops the test before the null pointer would be read; the trace above names the row.
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Bought(), e.bought);
        EXPECT_EQ(skin->Unlocked(), e.unlocked);
        EXPECT_EQ(skin->IsNew(), e.isNew);
        EXPECT_EQ(skin->NewSkinPopupShown(), e.popupShown);
    }
    // In the order of the walk: colours, armaments, trails.
    EXPECT_EQ(rig.unlockedIds,
              (std::vector<std::string>{"BlueSkin", "Archer", "Death", "DefaultProjectileTrail"}));
}

TEST(SkinsService, ASecondStartWithTheSavedStateFiresNoUnlockAgain) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    // This record already holds Death and the three defaults as unlocked, so the second start
    // finds nothing that changes from locked to unlocked.
    auto save = rig.Start()->Serialize();
    // The rig keeps adding to one list over both starts, so the ids of the first must go before
    // the second is judged.
    rig.unlockedIds.clear();
    rig.Start(save);
    EXPECT_TRUE(rig.unlockedIds.empty());
    // The new mark is part of the record and lasts until the skin is viewed, shown or bought, not
    // just until the next start.
    EXPECT_TRUE(rig.Skin("Death")->IsNew());
}

TEST(SkinsService, TheSavedStateSurvivesTheRecordsJsonAndStrayEntriesGo) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    // Set before the start so that GreenSkin, with target 3, is unlocked; ActivateSkin further
    // down would otherwise do nothing.
    rig.levels->SetCurrentLevel(3);
    rig.Start();
    rig.Skin("GreenSkin")->SetBought(true);
    rig.Skin("Death")->SetAdsWatchCount(2);
    rig.service->ActivateSkin(rig.Skin("GreenSkin"));
    rig.service->MarkNewSkinPopupShown(rig.Skin("Death"));

    // Goes through text rather than handing over the object, so a field that the writer or the
    // reader drops would show up below.
    std::string text = Engine::WriteJsonText(*rig.service->Serialize());
    // An older catalogue's skin, and a second entry for Death that must lose to the first.
    auto stored = std::make_shared<SkinsSaveData>();
    ASSERT_TRUE(Engine::ReadJsonText(text, *stored));
    stored->Skins.push_back({"RetiredSkin", true, true, false, false, 0});
    // The first Death entry says not bought with 2 ads watched, this one says bought with 9, so
    // the checks below can tell which of them won.
    stored->Skins.push_back({"Death", true, true, false, false, 9});
    stored->Skins.push_back({"", true, true, false, false, 0});
    // Set by hand to a value other than 0, so that an index lost in loading would be noticed.
    stored->NextUnlockedNotBoughtSkinIndex = 2;

    SkinsRig next;
    AddSmallCatalogue(next);
    next.Start(stored);
    EXPECT_EQ(next.service->ActiveColorSkin()->ID(), "GreenSkin");
    EXPECT_TRUE(next.Skin("GreenSkin")->Bought());
    // The new rig's level is not raised to 3, so the unlocked state comes from the record:
    // progress that falls back does not lock a skin again.
    EXPECT_TRUE(next.Skin("GreenSkin")->Unlocked());
    EXPECT_FALSE(next.Skin("Death")->Bought());
    EXPECT_EQ(next.Skin("Death")->AdsWatchCount(), 2);
    EXPECT_TRUE(next.Skin("Death")->NewSkinPopupShown());
    EXPECT_EQ(next.service->nextUnlockedNotBoughtSkinIndex(), 2);

    const auto written = next.service->Serialize();
    std::vector<std::string> ids;
    for (const SkinSaveData& entry : written->Skins) ids.push_back(entry.ID);
    // The list is rebuilt from the catalogue, in walk order, with one entry for each of its six
    // skins. That is how RetiredSkin and the second Death entry disappear.
    EXPECT_EQ(ids, (std::vector<std::string>{"BlueSkin", "GreenSkin", "Archer", "Death",
                                             "DefaultProjectileTrail", "FrostProjectileTrail"}));
    EXPECT_EQ(written->ActiveColorSkinID, std::optional<std::string>("GreenSkin"));
    EXPECT_EQ(written->ActiveArmamentSkinID, std::optional<std::string>("Archer"));
}

TEST(SkinsService, ASavedActiveSkinThatNoLongerExistsFallsBackToTheFirst) {
    SkinsRig rig;
    // Put ahead of the default on purpose: the fallback takes the first skin of the list, not the
    // first default or owned one.
    rig.Color({.id = "GreenSkin", .target = 5, .price = 10});
    rig.Color({.id = "BlueSkin", .isDefault = true});
    auto save = std::make_shared<SkinsSaveData>();
    save->ActiveColorSkinID = "RetiredSkin";
    rig.Start(save);
    // The first of the list is worn even though it is neither owned nor unlocked.
    EXPECT_EQ(rig.service->ActiveColorSkin()->ID(), "GreenSkin");
    // A kind with no skins in the catalogue has no first entry to fall back to, so its active skin
    // is null.
    EXPECT_EQ(rig.service->ActiveArmamentSkin(), nullptr);
    // Saved as no value rather than as an empty id, and the reread below checks that the JSON
    // keeps that difference.
    EXPECT_EQ(rig.service->Serialize()->ActiveArmamentSkinID, std::nullopt);
    auto reread = std::make_shared<SkinsSaveData>();
    ASSERT_TRUE(Engine::ReadJsonText(Engine::WriteJsonText(*rig.service->Serialize()), *reread));
    EXPECT_EQ(reread->ActiveArmamentSkinID, std::nullopt);
    EXPECT_EQ(reread->ActiveColorSkinID, std::optional<std::string>("GreenSkin"));
}

TEST(SkinsService, ADefaultSkinIsOwnedWhateverTheSaveSays) {
    SkinsRig rig;
    rig.Color({.id = "BlueSkin", .isDefault = true});
    auto save = std::make_shared<SkinsSaveData>();
    // Says not bought, still new and popup not shown. The default flag of the catalogue overrides
    // all three.
    save->Skins.push_back({"BlueSkin", false, true, true, false, 0});
    rig.Start(save);
    EXPECT_TRUE(rig.Skin("BlueSkin")->Bought());
    EXPECT_FALSE(rig.Skin("BlueSkin")->IsNew());
    EXPECT_TRUE(rig.Skin("BlueSkin")->NewSkinPopupShown());
}

TEST(SkinsService, LevelTargetsUnlockWhenTheLevelServiceMovesOn) {
    SkinsRig rig;
    rig.Color({.id = "GreenSkin", .target = 4, .price = 10});
    rig.Color({.id = "MintSkin", .target = 5, .price = 10});
    // Level 4 meets a target of 4 exactly and misses a target of 5 by one, so the comparison
    // includes the target itself.
    rig.levels->SetCurrentLevel(4);
    rig.Start();
    EXPECT_TRUE(rig.Skin("GreenSkin")->Unlocked());
    EXPECT_FALSE(rig.Skin("MintSkin")->Unlocked());
    // For a level target the progress is the current level itself, here 4 out of 5.
    EXPECT_EQ(rig.Skin("MintSkin")->UnlockProgress(), 4);

    EventCounts events(*rig.service);
    // GreenSkin was announced during the start, so the list is emptied to leave only what the
    // level change adds.
    rig.unlockedIds.clear();
    rig.levels->SetLevel(5);
    EXPECT_TRUE(rig.Skin("MintSkin")->Unlocked());
    EXPECT_TRUE(rig.Skin("MintSkin")->IsNew());
    EXPECT_EQ(rig.unlockedIds, std::vector<std::string>{"MintSkin"});
    EXPECT_EQ(events.updated, 1);

    // A win moves the level on too; an unlocked skin stays so and is not announced again.
    rig.levels->LevelFinished(1);
    EXPECT_EQ(rig.unlockedIds, std::vector<std::string>{"MintSkin"});
    // The update event follows the level change even when no skin opens: one for SetLevel, one
    // more for the win.
    EXPECT_EQ(events.updated, 2);
}

TEST(SkinsService, KillTargetsUnlockOnTheNextStatisticsUpdate) {
    SkinsRig rig;
    rig.Trail({.id = "FrostProjectileTrail", .targetType = SkinUnlockTargetType::KillEnemies, .target = 30});
    rig.Start();
    // One short of the target of 30, so the skin stays locked while its progress already shows 29.
    rig.stats->UpdateKilledEnemiesCount(29);
    EXPECT_FALSE(rig.Skin("FrostProjectileTrail")->Unlocked());
    EXPECT_EQ(rig.Skin("FrostProjectileTrail")->UnlockProgress(), 29);
    rig.stats->UpdateKilledEnemiesCount(30);
    // The update itself opens the skin; no level change or restart is needed in between.
    EXPECT_TRUE(rig.Skin("FrostProjectileTrail")->Unlocked());
    EXPECT_EQ(rig.unlockedIds, std::vector<std::string>{"FrostProjectileTrail"});
}

TEST(SkinsService, EquippingALockedOrAlreadyWornSkinChangesNothing) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    rig.Start();
    EventCounts events(*rig.service);
    // GreenSkin and FrostProjectileTrail are refused because they are locked, BlueSkin and Archer
    // because they are worn already.
    for (const char* id : {"GreenSkin", "BlueSkin", "Archer", "FrostProjectileTrail"}) {
        SCOPED_TRACE(id);
        rig.service->ActivateSkin(rig.Skin(id));
    }
    rig.service->ActivateSkin(nullptr);
    // Summing the counters works as a check because none of them can go below zero.
    EXPECT_EQ(events.updated + events.color + events.armament + events.trail, 0);
    EXPECT_EQ(rig.service->ActiveColorSkin()->ID(), "BlueSkin");

    // Death is unlocked but not bought, and it is still equipped: ActivateSkin asks for the
    // unlock, not for ownership. Callers that want only owned skins worn must check Bought
    // themselves.
    rig.service->ActivateSkin(rig.Skin("Death"));
    EXPECT_EQ(rig.service->ActiveArmamentSkin()->ID(), "Death");
    EXPECT_TRUE(rig.service->IsSkinActive(rig.Skin("Death")));
    EXPECT_FALSE(rig.service->IsSkinActive(rig.Skin("Archer")));
    EXPECT_EQ(events.armament, 1);
    // Only the event of the skin's own kind is raised, together with a single general update.
    EXPECT_EQ(events.color + events.trail, 0);
    EXPECT_EQ(events.updated, 1);
}

TEST(SkinsService, PickingSkinsMarksThemViewed) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    rig.Start();
    EventCounts events(*rig.service);
    ISkin* death = rig.Skin("Death");
    // Death opened at the start through its target of 0, so there is a new mark for the pick to
    // clear.
    ASSERT_TRUE(death->IsNew());

    rig.service->SelectSkin(death);
    EXPECT_EQ(rig.service->SelectedSkin(), death);
    EXPECT_FALSE(death->IsNew());
    EXPECT_EQ(events.selected, 1);
    // The pick and the new mark both changed, yet there is one update, not two.
    EXPECT_EQ(events.updated, 1);

    // The same skin again, new once more: viewed again, but the pick did not change.
    death->SetIsNew(true);
    rig.service->SelectSkin(death);
    EXPECT_FALSE(death->IsNew());
    EXPECT_EQ(events.selected, 1);
    EXPECT_EQ(events.updated, 2);

    // The same skin, not new: nothing at all.
    rig.service->SelectSkin(death);
    EXPECT_EQ(events.updated, 2);

    // Null is a valid pick that clears the selection and raises the event. The second null finds
    // nothing selected, so it stays silent.
    rig.service->SelectSkin(nullptr);
    EXPECT_EQ(rig.service->SelectedSkin(), nullptr);
    EXPECT_EQ(events.selected, 2);
    rig.service->SelectSkin(nullptr);
    EXPECT_EQ(events.selected, 2);
}

// Three offerable skins P, Q, R (one per kind keeps the walk order visible), plus skins the
// popup never offers: an owned one, a locked one and one that opts out.
void AddOfferables(SkinsRig& rig) {
    rig.Color({.id = "BlueSkin", .isDefault = true});
    rig.Color({.id = "GreenSkin", .price = 10});
    // Open and unowned like GreenSkin, so the opt-out flag alone keeps it from being offered.
    rig.Color({.id = "MintSkin", .price = 10, .disablePopUp = true});
    rig.Armament({.id = "Death", .price = 10});
    // A target of 40 is far above the starting level, so this one stays locked.
    rig.Armament({.id = "Sawman", .target = 40, .price = 10});
    rig.Trail({.id = "FrostProjectileTrail", .price = 10});
}

TEST(SkinsService, TheNewSkinQueryGivesTheFirstOfferableSkinNotYetShown) {
    SkinsRig rig;
    AddOfferables(rig);
    rig.Start();
    EventCounts events(*rig.service);
    std::vector<std::string> shown;
    ISkin* skin = nullptr;
    // The query does not mark anything itself. The loop ends only because each skin is marked as
    // shown; without that call GreenSkin would come back forever.
    while (rig.service->TryGetNewUnlockedSkinForPopup(skin)) {
        shown.push_back(skin->ID());
        rig.service->MarkNewSkinPopupShown(skin);
    }
    // A failed query clears the out parameter, so the last skin found does not linger in it.
    EXPECT_EQ(skin, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"GreenSkin", "Death", "FrostProjectileTrail"}));
    // One update for each of the three skins marked; the failed query raised none.
    EXPECT_EQ(events.updated, 3);
    // Marking it again changes nothing.
    rig.service->MarkNewSkinPopupShown(rig.Skin("Death"));
    rig.service->MarkNewSkinPopupShown(nullptr);
    EXPECT_EQ(events.updated, 3);
}

TEST(SkinsService, TheRotationWalksTheOfferableSkinsAndSkipsOnesBoughtMeanwhile) {
    struct Case {
        const char* name;
        int storedIndex;
        bool buyTheSecondAfterTheFirstCall;
        std::vector<std::string> expected;
        int indexAfter;
    };
    // The offerable list is GreenSkin, Death, FrostProjectileTrail. In turn, the index goes 0, 1,
    // 2 and back to 0. With Death bought after the first call the list shrinks to two: index 1
    // gives FrostProjectileTrail, the index wraps to 0, GreenSkin follows and leaves 1. A stored
    // -3 starts at GreenSkin and ends on 2 after two calls. A stored 7 wraps to 7 mod 3 = 1, gives
    // Death and leaves 2.
    for (const Case& c :
         {Case{"in turn", 0, false, {"GreenSkin", "Death", "FrostProjectileTrail"}, 0},
          Case{"second bought", 0, true, {"GreenSkin", "FrostProjectileTrail", "GreenSkin"}, 1},
          Case{"negative index", -3, false, {"GreenSkin", "Death"}, 2},
          Case{"index past the end", 7, false, {"Death"}, 2}}) {
        SCOPED_TRACE(c.name);
        SkinsRig rig;
        AddOfferables(rig);
        auto save = std::make_shared<SkinsSaveData>();
        save->NextUnlockedNotBoughtSkinIndex = c.storedIndex;
        rig.Start(save);
        std::vector<std::string> got;
        // The length of the expected list sets the number of calls, so the case with index 7 asks
        // just once.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            ISkin* skin = nullptr;
            ASSERT_TRUE(rig.service->TryGetNextUnlockedNotBoughtSkin(skin));
            got.push_back(skin->ID());
            // Bought directly on the skin between two calls, so the rotation has to work out the
            // offerable skins anew on each call.
            if (i == 0 && c.buyTheSecondAfterTheFirstCall) rig.Skin("Death")->SetBought(true);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(rig.service->nextUnlockedNotBoughtSkinIndex(), c.indexAfter);
        // The moved index also goes into the record, so the rotation carries on from there after a
        // restart.
        EXPECT_EQ(rig.service->Serialize()->NextUnlockedNotBoughtSkinIndex, c.indexAfter);
    }
}

TEST(SkinsService, TheRotationWithNothingOfferableAnswersNoAndKeepsItsIndex) {
    SkinsRig rig;
    rig.Color({.id = "BlueSkin", .isDefault = true});
    // Locked by target 9 while the other skin is owned, which leaves the offerable list empty and
    // gives the index no length to wrap by.
    rig.Color({.id = "GreenSkin", .target = 9, .price = 10});
    auto save = std::make_shared<SkinsSaveData>();
    save->NextUnlockedNotBoughtSkinIndex = -3;
    rig.Start(save);
    EventCounts events(*rig.service);
    // Starts out pointing at a real skin, so the null below proves that the failed call cleared
    // it.
    ISkin* skin = rig.Skin("BlueSkin");
    EXPECT_FALSE(rig.service->TryGetNextUnlockedNotBoughtSkin(skin));
    EXPECT_EQ(skin, nullptr);
    // The stored -3 is kept as it is: the index is brought into range only when there is a skin to
    // give.
    EXPECT_EQ(rig.service->nextUnlockedNotBoughtSkinIndex(), -3);
    EXPECT_EQ(events.updated, 0);
}

TEST(SkinsService, APurchaseThroughTheShopEquipsTheSkinAndAnnouncesItOnce) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    rig.Start();
    rig.SetGold(60);
    EventCounts events(*rig.service);
    // The purchase finishes within the call, so the result can be read right after the completion
    // check, without waiting.
    Engine::Task<bool> task = rig.shop->TryBuy(rig.Shared("Death"), SkinBuySource::Offer);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());

    ISkin* death = rig.Skin("Death");
    EXPECT_TRUE(death->Bought());
    EXPECT_FALSE(death->IsNew());
    // Buying also counts as having seen the skin, so the popup will not offer something already
    // owned.
    EXPECT_TRUE(death->NewSkinPopupShown());
    // Worn without a call to ActivateSkin here: the purchase itself equips the skin.
    EXPECT_EQ(rig.service->ActiveArmamentSkin(), death);
    EXPECT_EQ(events.armament, 1);
    EXPECT_EQ(events.boughtIds, std::vector<std::string>{"Death"});
    EXPECT_EQ(events.sources, std::vector<SkinBuySource>{SkinBuySource::Offer});
    // The rig keeps its own list of purchases beside the service's event, and each must hold Death
    // once.
    EXPECT_EQ(rig.boughtIds, std::vector<std::string>{"Death"});
    EXPECT_EQ(rig.boughtSources, std::vector<SkinBuySource>{SkinBuySource::Offer});
    // 60 gold less the price of 50.
    EXPECT_EQ(rig.Gold(), 10);
    // Entry 3 in walk order: BlueSkin 0, GreenSkin 1, Archer 2, Death 3.
    EXPECT_TRUE(rig.service->Serialize()->Skins[3].Bought);
}

TEST(SkinsService, WithoutSettingsItStartsEmptyAfterOneLine) {
    Engine::LogCapture log;
    auto service = std::make_shared<SkinsService>();
    // Given a record but no catalogue. Loading and the late step both run, and together they may
    // log only one error.
    service->Deserialize(std::make_shared<SkinsSaveData>(), {});
    service->LateInitialize();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[SkinsService]"));
    EXPECT_EQ(service->ActiveArmamentSkin(), nullptr);
    EXPECT_TRUE(service->AllSkins().empty());
    ISkin* skin = nullptr;
    // With no skins at all, both queries answer no instead of failing.
    EXPECT_FALSE(service->TryGetNewUnlockedSkinForPopup(skin));
    EXPECT_FALSE(service->TryGetNextUnlockedNotBoughtSkin(skin));
}

TEST(SkinsService, ASaveWrittenBeforeStartUpEndsKeepsWhatWasLoaded) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    auto stored = std::make_shared<SkinsSaveData>();
    stored->ActiveColorSkinID = "GreenSkin";
    stored->Skins.push_back({"GreenSkin", true, true, false, true, 0});
    // Built apart from the rig and never given its late step, so it has the loaded record but no
    // skins made from it yet.
    auto service = std::make_shared<SkinsService>();
    service->Deserialize(stored, {});
    // A save can fall between loading and the late step. If the record were built from the still
    // empty skin list at that point, the player's purchases would be overwritten with nothing.
    const auto early = service->Serialize();
    EXPECT_EQ(early->ActiveColorSkinID, std::optional<std::string>("GreenSkin"));
    ASSERT_EQ(early->Skins.size(), 1u);
    EXPECT_TRUE(early->Skins[0].Bought);
}

TEST(SkinsService, ASaveWritesEverySkinAndKeepsWhatItWasHandedWhenASkinChanges) {
    SkinsRig rig;
    AddSmallCatalogue(rig);
    rig.Start();
    rig.SetGold(60);
    ASSERT_TRUE(rig.shop->TryBuy(rig.Shared("Death"), SkinBuySource::Offer).Result());
    // GreenSkin is locked, which does not stop it from being picked. The pick has no field in the
    // record.
    rig.service->SelectSkin(rig.Skin("GreenSkin"));
    rig.Skin("GreenSkin")->SetAdsWatchCount(2);
    // The exact text, key order included. Skins that were never touched are listed too, and Death
    // appears bought and worn after the purchase.
    const std::string written =
        R"({"ActiveColorSkinID":"BlueSkin","ActiveArmamentSkinID":"Death",)"
        R"("ActiveProjectileTrailSkinID":"DefaultProjectileTrail","NextUnlockedNotBoughtSkinIndex":0,"Skins":[)"
        R"({"ID":"BlueSkin","Bought":true,"Unlocked":true,"IsNew":false,"NewSkinPopupShown":true,"AdsWatchCount":0},)"
        R"({"ID":"GreenSkin","Bought":false,"Unlocked":false,"IsNew":false,"NewSkinPopupShown":false,"AdsWatchCount":2},)"
        R"({"ID":"Archer","Bought":true,"Unlocked":true,"IsNew":false,"NewSkinPopupShown":true,"AdsWatchCount":0},)"
        R"({"ID":"Death","Bought":true,"Unlocked":true,"IsNew":false,"NewSkinPopupShown":true,"AdsWatchCount":0},)"
        R"({"ID":"DefaultProjectileTrail","Bought":true,"Unlocked":true,"IsNew":false,"NewSkinPopupShown":true,"AdsWatchCount":0},)"
        R"({"ID":"FrostProjectileTrail","Bought":false,"Unlocked":false,"IsNew":false,"NewSkinPopupShown":false,"AdsWatchCount":0}]})";
    const auto handed = rig.service->Serialize();
    EXPECT_EQ(TestSupport::RecordJson(*handed), written);
    // Compares the pointers, not the contents.
    EXPECT_EQ(rig.service->Serialize(), handed) << "unchanged: the same record again, no new list";

    // Changed through the service, and on a skin itself behind the service's back.
    rig.service->ActivateSkin(rig.Skin("Archer"));
    // The change must land in a different record, because the one handed out earlier may still be
    // in use by its holder.
    const auto afterEquip = rig.service->Serialize();
    EXPECT_EQ(afterEquip->ActiveArmamentSkinID, std::optional<std::string>("Archer"));
    rig.Skin("FrostProjectileTrail")->SetAdsWatchCount(1);
    // Entry 5 is FrostProjectileTrail, the last in walk order. Its counter was changed on the skin
    // alone, so Serialize has to compare the skins with the last record instead of relying on its
    // own calls.
    EXPECT_EQ(rig.service->Serialize()->Skins[5].AdsWatchCount, 1);
    EXPECT_EQ(afterEquip->Skins[5].AdsWatchCount, 0);
    EXPECT_EQ(TestSupport::RecordJson(*handed), written) << "the handed record never changes";
}

}  // namespace
