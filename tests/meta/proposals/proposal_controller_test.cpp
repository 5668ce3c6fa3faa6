/*
 * Walks ProposalController through menu arrivals and checks which popup each one opens and what
 * the saves hold afterwards. ProposalRig wires a controller to fresh saves, configs, a wallet and
 * small screen templates; a test first sets the level, the popup list and the saved marks, then
 * calls Visit, which opens and closes at most one popup. The progress that has to last sits in the
 * save objects, so Restart can put a new controller over it. Popups are either stubs with fixed
 * answers or the real settings classes over their own saves. The slingshot tests skip the visits
 * and put their question to the controller directly.
 */
#include "meta/proposals/proposal_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/contracts/i_hero_manager.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/money.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "meta/meta_registration.h"
#include "meta/proposals/proposal_popup_settings.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_configs/proposal_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

namespace Save = Thornvale::Bowfolk::Save;
using Bowfolk::ProposalController;
using Bowfolk::ProposalPopupSettings;

// Heroes in the order the test gives them.
class FakeHeroes final : public Bowfolk::IHeroManager {
public:
    // Filled by the tests directly. HeroCount stays 0 however many are added, so Heroes is the way
    // to find them.
    std::vector<Bowfolk::Settings::HeroArchetype> heroes;
    const std::vector<Bowfolk::Settings::HeroArchetype>& Heroes() const override { return heroes; }
    void InitHeroes() override {}
    int HeroCount() const override { return 0; }
    bool HaveGemsBuyAnyHero() const override { return false; }
    bool IsBalloonLevel() const override { return false; }
    // Continues at once, so no visit is left waiting for a balloon.
    void TryShowBallon(std::function<void()> callback) override { callback(); }
};

// A popup whose readiness and permission the test sets.
class PlainPopup final : public ProposalPopupSettings {
public:
    // Only readiness and permission are stubbed. The start-game flag and the forced levels go into
    // the base class's own fields, so IsForcedOnLevel is the real one.
    PlainPopup(std::string popupTemplate, bool ready, bool allowed, bool onStart = false,
               std::vector<int32_t> forced = {})
        : ready_(ready), allowed_(allowed) {
        popup = std::move(popupTemplate);
        defaultOnStartGame = onStart;
        ForceOnLevels = std::move(forced);
    }
    bool IsReadyOnLevel(int32_t) const override { return ready_; }
    bool Allowed(int32_t) const override { return allowed_; }

private:
    bool ready_;
    bool allowed_;
};

// The controller over the screen framework, fresh saves, a level the test sets and offer popup
// templates of the test's own ("Offer_A", "Offer_B", "Offer_C", "Offer_Hero").
struct ProposalRig {
    // Restart also builds the first controller, so a new rig and a restarted one are wired by the
    // same code.
    ProposalRig() {
        Bowfolk::RegisterMetaComponents(Engine::ComponentRegistry::Of(w.world));
        for (const char* name : {"Offer_A", "Offer_B", "Offer_C", "Offer_Hero", "Offer_Other"})
            w.Write(name, ScreenTest::ScreenTemplate(name, "ClosablePopup"));
        w.Open();
        Restart();
    }

    // A new run of the app over the same saved state: the run-only start-game mark is clear.
    void Restart() {
        // On the first call there is no save yet and default data stands in. Later the old save
        // goes through Serialize and Deserialize, which keeps the cooldown counter and the last
        // forced level but loses what belongs to one run.
        auto previous = proposals ? proposals->Serialize() : std::make_shared<Save::ProposalsSaveData>();
        proposals = std::make_shared<Save::ProposalsSave>();
        proposals->Deserialize(previous, {});
        // The old controller is switched off, not destroyed, so that only the new one is active.
        if (controller) controller->gameObject().SetActive(false);
        Engine::GameObject* host = w.world.CreateGameObject("ProposalController");
        // Kept inactive while the component is added and given its services, because the
        // controller does its loading when it wakes and needs them by then.
        host->SetActive(false);
        controller = host->AddComponent<ProposalController>();
        ProposalController::Services s;
        s.container = &w.container;
        s.proposalConfig = proposalConfig;
        s.featuresConfig = featuresConfig;
        s.ui = w.controller;
        s.heroes = heroes;
        // Read on each call, so a test can change level between visits without building a new
        // controller. It captures this, so the rig must stay where it was built.
        s.levelId = [this] { return level; };
        s.proposals = proposals;
        s.heroesSave = heroesSave;
        s.gameStages = gameStages;
        s.wallet = wallet.wallet;
        controller->Use(std::move(s));
        host->SetActive(true);
        // The list is also kept in the rig, so a restart hands the same popups to the new
        // controller.
        controller->SetPopups(popups);
    }
    void SetPopups(std::vector<std::shared_ptr<ProposalPopupSettings>> list) {
        popups = std::move(list);
        controller->SetPopups(popups);
    }
    // Starts the run past its start-game popup, so only the other steps are tried.
    void SkipStartGamePopup() { proposals->SetTryShowPopupOnStart(true); }

    // One menu arrival: the name of the popup opened (closed again at once), or "" for none.
    std::string Visit() {
        Thornvale::UI::UIScreen* screen = nullptr;
        const bool opened = controller->TryToShowNextProposal(screen);
        // The return value and the out parameter must agree, which is checked on every visit in
        // every test.
        EXPECT_EQ(opened, screen != nullptr);
        if (!screen) return "";
        // Copied before the close, as the screen's object may not outlive it.
        std::string name = screen->gameObject().name();
        screen->Close(true);
        w.world.Step(1);
        return name;
    }
    std::vector<std::string> Visits(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(Visit());
        return names;
    }

    ScreenTest::ScreenWorld w;
    WalletTesting::WalletFixture wallet;
    int32_t level = 0;
    std::shared_ptr<Thornvale::Bowfolk::ProposalConfig> proposalConfig =
        std::make_shared<Thornvale::Bowfolk::ProposalConfig>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> featuresConfig =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<FakeHeroes> heroes = std::make_shared<FakeHeroes>();
    // Replaced by each Restart, so read it through the rig afterwards and hold no pointer to it.
    // The other saves stay the same objects across restarts.
    std::shared_ptr<Save::ProposalsSave> proposals;
    std::shared_ptr<Save::HeroesSave> heroesSave = std::make_shared<Save::HeroesSave>();
    std::shared_ptr<Save::GameStagesSave> gameStages = std::make_shared<Save::GameStagesSave>();
    std::vector<std::shared_ptr<ProposalPopupSettings>> popups;
    // Belongs to the world, through the game object it was added to.
    ProposalController* controller = nullptr;
};

// Ready and allowed on every level, so only the controller's own rules can keep it from opening.
std::shared_ptr<ProposalPopupSettings> Ready(std::string name, bool onStart = false,
                                             std::vector<int32_t> forced = {}) {
    return std::make_shared<PlainPopup>(std::move(name), true, true, onStart, std::move(forced));
}

// A saved 9 ends at 5 and not at 4, so a visit that clamps takes no further step off. A running 3
// drops to 2, and 0 stays 0 instead of going negative. With a cooldown of -3 the limit is 0, which
// wipes the saved 2.
TEST(ProposalController, TheCooldownCounterIsClampedToTheConfiguredCooldownOnEveryCall) {
    struct Case {
        const char* name;
        int32_t cooldown;
        int32_t savedUps;
        int32_t expectedUps;
    };
    for (const Case& c :
         {Case{"above the cooldown", 5, 9, 5}, Case{"running", 5, 3, 2}, Case{"run out", 5, 0, 0},
          // A negative cooldown from the remote config counts as none.
          Case{"negative cooldown", -3, 2, 0}}) {
        SCOPED_TRACE(c.name);
        ProposalRig rig;
        rig.proposalConfig->ProposalCooldown = c.cooldown;
        rig.SkipStartGamePopup();
        rig.proposals->SetProposalUps(c.savedUps);
        // The rig has no popups, so none can open and start the counter afresh; what remains is
        // the effect of the visit alone.
        EXPECT_EQ(rig.Visit(), "");
        EXPECT_EQ(rig.proposals->ProposalUps(), c.expectedUps);
    }
}

TEST(ProposalController, AfterARotationPopupTheNextFourVisitsAreSilentAndTheFifthOpensOneAgain) {
    ProposalRig rig;
    rig.level = 6;
    rig.SetPopups({Ready("Offer_A"), Ready("Offer_B")});
    rig.SkipStartGamePopup();
    // The first visit finds the counter at 0, opens Offer_A and sets it to 5. The next four take
    // it to 4, 3, 2 and 1. The sixth brings it to 0 and opens Offer_B in that same visit, which
    // sets it to 5 once more.
    EXPECT_EQ(rig.Visits(6), (std::vector<std::string>{"Offer_A", "", "", "", "", "Offer_B"}));
    EXPECT_EQ(rig.proposals->ProposalUps(), 5);
}

TEST(ProposalController, WithANegativeCooldownTheRotationOpensOnEveryVisit) {
    ProposalRig rig;
    rig.proposalConfig->ProposalCooldown = -1;
    rig.level = 6;
    rig.SetPopups({Ready("Offer_A"), Ready("Offer_B")});
    rig.SkipStartGamePopup();
    // The counter is put back to 0 after each opening, so nothing separates the visits, and the
    // third wraps around to the first popup.
    EXPECT_EQ(rig.Visits(3), (std::vector<std::string>{"Offer_A", "Offer_B", "Offer_A"}));
    EXPECT_EQ(rig.proposals->ProposalUps(), 0);
}

TEST(ProposalController, APopupForcedOnLevelSevenOpensOnceThereEvenWhileTheCooldownRunsAndAfterARestart) {
    ProposalRig rig;
    rig.level = 7;
    // Never ready, so the rotation cannot be what opens it: an opening here has to come from the
    // forced step.
    rig.SetPopups({std::make_shared<PlainPopup>("Offer_A", false, true, false, std::vector<int32_t>{7})});
    rig.SkipStartGamePopup();
    rig.proposals->SetProposalUps(5);
    EXPECT_EQ(rig.Visit(), "Offer_A");
    EXPECT_EQ(rig.proposals->LastProposalForcedOnLevel(), 7);
    EXPECT_EQ(rig.Visit(), "");
    // The level of the last forced popup is saved, so the new run still knows that 7 has had its
    // turn.
    rig.Restart();
    EXPECT_EQ(rig.Visit(), "");
    // The restart had cleared this mark, and the visit set it again without opening anything. On a
    // level already recorded as forced, the start-game step is used up silently.
    EXPECT_TRUE(rig.proposals->TryShowPopupOnStart());
    rig.level = 8;
    EXPECT_EQ(rig.Visit(), "") << "forced on 7 only";
}

TEST(ProposalController, AStartGamePopupTakesTheVisitOfAForcedOneAndTheForcedOneThenStaysAway) {
    ProposalRig rig;
    rig.level = 7;
    // Offer_B stands first and is forced on this level, yet the start-game popup wins, so the
    // order of the steps counts for more than the order of the list.
    rig.SetPopups({Ready("Offer_B", false, {7}), Ready("Offer_A", true)});
    EXPECT_EQ(rig.Visit(), "Offer_A");
    // Recorded although the popup shown was not the forced one. That is what keeps Offer_B from
    // opening on the next visit to level 7.
    EXPECT_EQ(rig.proposals->LastProposalForcedOnLevel(), 7);
    EXPECT_EQ(rig.Visit(), "");
}

TEST(ProposalController, TheStartGamePopupOpensOnceARunAndAgainAfterARestartOnANewLevel) {
    ProposalRig rig;
    rig.level = 3;
    // Offer_B is a start-game popup too, but it is not allowed, so the search passes it and takes
    // Offer_A.
    rig.SetPopups({std::make_shared<PlainPopup>("Offer_B", true, false, true), Ready("Offer_A", true)});
    EXPECT_EQ(rig.Visit(), "Offer_A") << "the first allowed candidate";
    EXPECT_TRUE(rig.proposals->TryShowPopupOnStart());
    rig.level = 4;
    EXPECT_EQ(rig.Visit(), "") << "once a run; the cooldown holds the rotation";
    // The restart clears the mark for the run, and the level recorded by the first opening is 3,
    // not the present 4. Both are needed: a new run on an already recorded level opens nothing.
    rig.Restart();
    EXPECT_EQ(rig.Visit(), "Offer_A");
    EXPECT_EQ(rig.proposals->LastProposalForcedOnLevel(), 4);
}

TEST(ProposalController, OnAFreshSaveAtLevelZeroNoStartGamePopupOpensInThatRun) {
    ProposalRig rig;
    rig.level = 0;
    // Ready, allowed, meant for the start and forced on 0, so the popup itself gives no reason to
    // stay shut. The counter of 5 keeps the rotation out of both visits.
    rig.SetPopups({Ready("Offer_A", true, {0})});
    rig.proposals->SetProposalUps(5);
    EXPECT_EQ(rig.Visit(), "");
    EXPECT_TRUE(rig.proposals->TryShowPopupOnStart());
    rig.level = 1;
    EXPECT_EQ(rig.Visit(), "") << "the start-game popup is spent for this run";
}

TEST(ProposalController, WithoutACandidateTheStartGameMarkStaysClearSoTheNextVisitTriesAgain) {
    ProposalRig rig;
    rig.level = 2;
    rig.proposals->SetProposalUps(5);
    // Meant for the start but not allowed, so the step finds no candidate. Unlike an opening, that
    // must not use up the run's one chance.
    rig.SetPopups({std::make_shared<PlainPopup>("Offer_A", true, false, true)});
    EXPECT_EQ(rig.Visit(), "");
    EXPECT_FALSE(rig.proposals->TryShowPopupOnStart());
    rig.SetPopups({Ready("Offer_A", true)});
    // Opens although the counter is still running, since the cooldown does not hold back the
    // start-game step.
    EXPECT_EQ(rig.Visit(), "Offer_A");
}

// From position 1 with the regular pack bought, the search skips Offer_B, opens Offer_C at 2 and
// saves 0, the position after it wrapped around the list of three. A saved 7 is reset to the top
// and not reduced by the list's length: 7 modulo 3 is 1, which would open Offer_B instead of
// Offer_A.
TEST(ProposalController, TheRotationPassesOverABoughtPackAndWrapsAround) {
    struct Case {
        const char* name;
        int32_t next;
        bool regularBought;
        const char* opened;
        int32_t nextAfter;
    };
    for (const Case& c :
         {Case{"regular bought", 1, true, "Offer_C", 0}, Case{"from the top", 0, false, "Offer_A", 1},
          Case{"nothing bought", 1, false, "Offer_B", 2},
          // A saved position past a shortened list starts from the top.
          Case{"past the list", 7, false, "Offer_A", 1}}) {
        SCOPED_TRACE(c.name);
        ProposalRig rig;
        auto ads = std::make_shared<Save::AdsSave>();
        // Loaded from default data, so no purchase stands in either save until the case sets one.
        ads->Deserialize(std::make_shared<Save::AdsSaveData>(), {});
        auto packs = std::make_shared<Save::StarterPackSave>();
        packs->Deserialize(std::make_shared<Save::StarterPackSaveData>(), {});
        packs->SetRegularBought(c.regularBought);
        auto noAds = std::make_shared<Bowfolk::NoAdsProposalPopupSettings>();
        noAds->popup = "Offer_A";
        noAds->adsSave = ads;
        auto regular = std::make_shared<Bowfolk::StarterPackRegularProposalPopupSettings>();
        regular->popup = "Offer_B";
        regular->starterPackSave = packs;
        auto premium = std::make_shared<Bowfolk::StarterPackPremiumProposalPopupSettings>();
        premium->popup = "Offer_C";
        premium->starterPackSave = packs;
        rig.SetPopups({noAds, regular, premium});
        rig.level = 6;
        rig.SkipStartGamePopup();
        // Marks this level as already served, so the forced step cannot take the visit and only
        // the rotation is tried.
        rig.proposals->SetLastProposalForcedOnLevel(6);
        rig.proposals->SetNextProposalPopup(c.next);
        EXPECT_EQ(rig.Visit(), c.opened);
        EXPECT_EQ(rig.proposals->NextProposalPopup(), c.nextAfter);
    }
}

TEST(ProposalController, NoPopupOpensAndTheCounterStaysWhileTheLevelFiveNoAdsChoiceIsPending) {
    ProposalRig rig;
    rig.level = 5;
    // Fits every step at once: ready for the rotation, meant for the start and forced on this very
    // level. Only the pending choice can hold it back.
    rig.SetPopups({Ready("Offer_A", true, {5})});
    rig.gameStages->SetPendingLevelFiveNoAdsChoice(true);
    rig.proposals->SetProposalUps(3);
    EXPECT_EQ(rig.Visit(), "");
    // An ordinary visit would have taken this to 2. The pending choice ends the visit before
    // anything is counted or marked, so the start-game popup is still to come.
    EXPECT_EQ(rig.proposals->ProposalUps(), 3);
    EXPECT_FALSE(rig.proposals->TryShowPopupOnStart());
}

TEST(ProposalController, AHeroTakenFromItsBalloonHasItsOfferOpenedOnceAndHeroesWithoutARecordArePassedOver) {
    ProposalRig rig;
    rig.level = 9;
    rig.SkipStartGamePopup();
    rig.proposals->SetProposalUps(5);
    // Ghost never gets a record in the save, so the search has to step over a hero it cannot look
    // up.
    for (const char* name : {"Ghost", "Bought", "Taken"}) {
        Bowfolk::Settings::HeroArchetype hero(name);
        hero.popup = "Offer_Hero";
        rig.heroes->heroes.push_back(hero);
    }
    // Gives the bought hero a popup of its own, so the opened name tells which hero was picked.
    rig.heroes->heroes[1].popup = "Offer_Other";
    auto bought = rig.heroesSave->Create("bought");
    bought->SetForceToShowProposal(true);
    bought->SetIsBought(true);
    auto taken = rig.heroesSave->Create("taken");
    taken->SetForceToShowProposal(true);
    // Opens in spite of the running counter. Opening clears the mark of that hero, which is why
    // the next visit is silent, while the bought hero is passed over with its mark untouched.
    EXPECT_EQ(rig.Visit(), "Offer_Hero");
    EXPECT_FALSE(taken->ForceToShowProposal());
    EXPECT_TRUE(bought->ForceToShowProposal());
    EXPECT_EQ(rig.Visit(), "");
}

TEST(ProposalController, TheSlingshotProposalIsForcedFromItsFirstLevelThenNeedsTicketsAndSpacing) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t tickets;
        int32_t shownAt;    // -1: never shown
        int32_t enteredAt;  // -1: never entered
        bool due;
    };
    // With the default config the forced phase begins on level 3 and needs no tickets. Afterwards
    // five levels and five tickets are required: shown at 3, level 7 is only four levels on, level
    // 8 is far enough, and there 4 tickets fail while 5 pass. An entry counts for the spacing like
    // a showing, so one on 2 allows 7 but not 6. An entry on 2 also ends the forced phase, while
    // an entry on 1 does not.
    for (const Case& c : {
             Case{"before the first level", 2, 10, -1, -1, false},
             Case{"level 0", 0, 10, -1, -1, false},
             Case{"first level, no tickets", 3, 0, -1, -1, true},
             Case{"shown at 3, too soon", 7, 10, 3, -1, false},
             Case{"shown at 3, spaced", 8, 10, 3, -1, true},
             Case{"shown at 3, spaced, too few tickets", 8, 4, 3, -1, false},
             Case{"shown at 3, spaced, threshold met", 8, 5, 3, -1, true},
             Case{"entered on 2: no forced phase", 3, 0, -1, 2, false},
             Case{"entered on 2, spaced from 2", 7, 5, -1, 2, true},
             Case{"entered on 2, too soon", 6, 5, -1, 2, false},
             Case{"entered on 1: still forced", 3, 0, -1, 1, true},
         }) {
        SCOPED_TRACE(c.name);
        ProposalRig rig;
        rig.featuresConfig->SlingshotModeEnabled = true;
        rig.level = c.level;
        rig.wallet.wallet->Add(Thornvale::Wallet::Money(
            Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotTicket>(), c.tickets));
        // A -1 records nothing, so the save stays as it is for a player who never saw or never
        // entered the mode.
        if (c.shownAt >= 0) rig.proposals->RegisterSlingshotProposal(c.shownAt);
        if (c.enteredAt >= 0) rig.proposals->RegisterSlingshotEntry(c.enteredAt);
        EXPECT_EQ(rig.controller->ShouldShowSlingshotProposal(), c.due);
        // The controller shares this config object and reads it anew on each call, so the switch
        // works at once, even for the cases that were due a moment ago.
        rig.featuresConfig->SlingshotModeEnabled = false;
        EXPECT_FALSE(rig.controller->ShouldShowSlingshotProposal()) << "the mode is off";
    }
}

TEST(ProposalController, SlingshotThresholdAndIntervalBelowOneAreReadAsOne) {
    ProposalRig rig;
    rig.featuresConfig->SlingshotModeEnabled = true;
    // Taken as they stand, these values would let everything through: 0 tickets reach a threshold
    // of 0, and a distance of 0 levels exceeds an interval of -4.
    rig.proposalConfig->SlingshotTicketsThreshold = 0;
    rig.proposalConfig->SlingshotProposalLevelInterval = -4;
    rig.proposals->RegisterSlingshotProposal(3);
    // One level after the showing on 3, so the spacing of one is met and only the ticket is
    // lacking.
    rig.level = 4;
    EXPECT_FALSE(rig.controller->ShouldShowSlingshotProposal()) << "no ticket: the threshold is at least one";
    rig.wallet.wallet->Add(Thornvale::Wallet::Money(
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotTicket>(), 1));
    EXPECT_TRUE(rig.controller->ShouldShowSlingshotProposal());
    rig.level = 3;
    EXPECT_FALSE(rig.controller->ShouldShowSlingshotProposal()) << "same level: the spacing is at least one";
}

TEST(ProposalController, ThePopupSettingsAssetsLoadWhenTheComponentWakesAndTakeTheirSaves) {
    ProposalRig rig;
    rig.w.Write("Proposal_NoAds", R"({"$type": "NoAdsProposalPopupSettings", "popup": "Offer_A",
                                       "defaultOnStartGame": true, "ForceOnLevels": [4, 9], "level": 3})");
    rig.w.Write("Proposal_Regular",
                R"({"$type": "StarterPackRegularProposalPopupSettings", "popup": "Offer_B"})");
    rig.w.Write("Proposal_Odd", R"({"$type": "NoSuchProposalPopupSettings", "popup": "Offer_C"})");
    auto ads = std::make_shared<Save::AdsSave>();
    ads->Deserialize(std::make_shared<Save::AdsSaveData>(), {});
    auto packs = std::make_shared<Save::StarterPackSave>();
    packs->Deserialize(std::make_shared<Save::StarterPackSaveData>(), {});
    // Bound before the component wakes, because the settings made from the assets take their saves
    // from this container.
    rig.w.container.Bind<Save::AdsSave>().FromInstance(ads);
    rig.w.container.Bind<Save::StarterPackSave>().FromInstance(packs);
    rig.w.container.Bind<Thornvale::Bowfolk::OffersConfig>().FromInstance(
        std::make_shared<Thornvale::Bowfolk::OffersConfig>());
    Engine::GameObject& host = rig.controller->gameObject();
    // Puts the rig's own controller to sleep, so the one under test is the only one active.
    host.SetActive(false);
    Engine::GameObject* fresh = rig.w.world.CreateGameObject("Loaded");
    fresh->SetActive(false);
    auto* loaded = fresh->AddComponent<ProposalController>();
    loaded->proposalPopups = {"Proposal_NoAds", "Proposal_Missing", "Proposal_Odd", "Proposal_Regular"};
    ProposalController::Services s;
    // The container is the only service given: loading the assets needs none of the others.
    s.container = &rig.w.container;
    loaded->Use(s);
    fresh->SetActive(true);
    // The two that load keep their order in the list, so NoAds is at 0 and Regular at 1, although
    // two bad names stood between them.
    ASSERT_EQ(loaded->popups().size(), 2u) << "the missing and unknown assets are left out";
    const ProposalPopupSettings& noAds = *loaded->popups()[0];
    EXPECT_EQ(noAds.TypeName(), "NoAdsProposalPopupSettings");
    EXPECT_EQ(noAds.popup, "Offer_A");
    EXPECT_TRUE(noAds.defaultOnStartGame);
    // 9 is in the asset's list of forced levels. 3 is only its level field, which forces nothing.
    EXPECT_TRUE(noAds.IsForcedOnLevel(9));
    EXPECT_FALSE(noAds.IsForcedOnLevel(3));
    // Level 4 is forced by the asset and lies past its level of 3, yet it is not ready, while 5
    // is. Being forced and being ready are separate answers.
    EXPECT_FALSE(noAds.IsReadyOnLevel(4));
    EXPECT_TRUE(noAds.Allowed(5));
    // The settings hold this same save object, so the purchase shows at once without loading
    // again. It takes away the permission and leaves the readiness.
    ads->SetNoAdsBought(true);
    EXPECT_TRUE(noAds.IsReadyOnLevel(5));
    EXPECT_FALSE(noAds.Allowed(5)) << "no-ads is bought";
    const ProposalPopupSettings& regular = *loaded->popups()[1];
    EXPECT_TRUE(regular.Allowed(1));
    EXPECT_FALSE(regular.Allowed(0));
    packs->SetRegularBought(true);
    EXPECT_FALSE(regular.Allowed(1));
    EXPECT_TRUE(regular.IsReadyOnLevel(1));
}

}  // namespace
