// The hero entries of the proposal rotation: when each is ready, allowed and forced, by the
// hero's balloon, its own level or the offers config's level, and never once the hero is bought.
#include "meta/proposals/hero_proposal_popup_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace {

using namespace Bowfolk;

// The defaults describe a hero neither bought nor shown by balloon, which is what SaveWith({})
// stores.
struct HeroState {
    bool bought = false;
    bool balloonShown = false;
};

// The record is created as "merlin" while the settings name the hero "Merlin", so the bought and
// balloon cases also depend on the lookup bridging the difference in case.
std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> SaveWith(HeroState state) {
    auto save = std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    auto record = save->Create("merlin");
    record->SetIsBought(state.bought);
    record->SetBalloonFirstShowed(state.balloonShown);
    return save;
}

TEST(HeroProposalPopupSettings, ReadyByItsBalloonOrItsLevelAndAllowedUntilBought) {
    struct Case {
        const char* name;
        bool ignoreBalloon;
        HeroState hero;
        int32_t currentLevel;
        bool ready;
        bool allowed;
    };
    // With the balloon rule the level plays no part: 20 is not ready without the balloon, 0 is
    // ready with it. Being allowed then needs the balloon too, whereas by level it needs only an
    // unbought hero, so level 6 is allowed but not ready. A purchase leaves readiness alone and
    // withdraws only the permission.
    const Case cases[] = {
        {"balloon not shown yet", false, {false, false}, 20, false, false},
        {"balloon shown", false, {false, true}, 0, true, true},
        {"balloon shown, bought", false, {true, true}, 20, true, false},
        {"by level, before it", true, {false, false}, 6, false, true},
        {"by level, on it", true, {false, false}, 7, true, true},
        {"by level, bought", true, {true, false}, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroProposalPopupSettings settings;
        settings.heroType = "Merlin";
        settings.ignoreBalloon = c.ignoreBalloon;
        // The limit is inclusive: 6 is not ready, 7 is.
        settings.level = 7;
        settings.heroesSave = SaveWith(c.hero);
        EXPECT_EQ(settings.IsReadyOnLevel(c.currentLevel), c.ready);
        EXPECT_EQ(settings.Allowed(c.currentLevel), c.allowed);
    }
}

TEST(MerlinProposalPopupSettings, FollowsTheOffersConfigsLevelNotItsOwn) {
    auto config = std::make_shared<Thornvale::Bowfolk::OffersConfig>();
    // The two levels differ so that a class reading the other hero's field is caught.
    config->MerlinStartProposalAfterLevel = 13;
    config->OdysseusStartProposalAfterLevel = 17;
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        MerlinProposalPopupSettings merlin;
        merlin.heroType = "Merlin";
        // Set to disagree with the config on purpose: by its own level 2 the popup would be ready
        // on 12, and by its own list it would be forced on 3.
        merlin.level = 2;
        merlin.ForceOnLevels = {3};
        merlin.offersConfig = config;
        merlin.heroesSave = SaveWith({bought, false});
        EXPECT_FALSE(merlin.IsReadyOnLevel(12));
        EXPECT_TRUE(merlin.IsReadyOnLevel(13));
        EXPECT_TRUE(merlin.IsForcedOnLevel(13));
        EXPECT_FALSE(merlin.IsForcedOnLevel(3)) << "the asset's own forced levels moved to the config";
        EXPECT_EQ(merlin.Allowed(13), !bought);
    }
    OdysseusProposalPopupSettings odysseus;
    // SaveWith makes a record for merlin only, so this one borrows that hero. Its level still has
    // to be 17: with Merlin's 13 it would be ready on 16.
    odysseus.heroType = "Merlin";
    odysseus.offersConfig = config;
    odysseus.heroesSave = SaveWith({});
    EXPECT_TRUE(odysseus.IsForcedOnLevel(17));
    EXPECT_FALSE(odysseus.IsReadyOnLevel(16));
}

TEST(HeroProposalPopupSettings, TheAssetKindsAreKnownByName) {
    for (const char* kind :
         {"HeroProposalPopupSettings", "MerlinProposalPopupSettings", "OdysseusProposalPopupSettings"}) {
        SCOPED_TRACE(kind);
        // A derived kind that failed to override TypeName would report its base's name here.
        const auto settings = CreateProposalPopupSettings(kind);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->TypeName(), kind);
    }
}

}  // namespace
