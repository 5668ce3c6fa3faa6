// The menu's hero sale rotation over three hero buttons: the offer still running comes back, a new
// one is found from the saved index (with the wrap and the last-entry exception), the saved index
// is clamped into the list, and the last hero left shows its name instead of a countdown.
#include "screens/offers/ui_hero_offer_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/offers/hero_offer_button.h"
#include "tests/economy/catalogue/catalogue_rig.h"

namespace {

using namespace Bowfolk;

// Serves as both the level starter and the provider that hands it out, so one object can fill the
// level slot of the services, and a test changes the level by writing id.
class FixedLevel final : public Thornvale::UI::ILevelStarter,
                         public Thornvale::Core::IProvider<Thornvale::UI::ILevelStarter> {
public:
    // Ten is above the unlock level of 5 that OfferRig sets, so offers run unless a test lowers
    // it.
    int id = 10;
    void StartLevel() override {}
    int LevelId() const override { return id; }
    // The method is const but the interface wants a mutable pointer. The cast is well defined
    // because the rig creates the object as non-const.
    Thornvale::UI::ILevelStarter* instance() const override { return const_cast<FixedLevel*>(this); }
};

// Builds a world with one offer button per hero name. The position of a name in the list is the
// position of its button, and that is what the saved hero index refers to: with the default list,
// 1 means Odysseus.
struct OfferRig {
    explicit OfferRig(std::vector<std::string> heroes = {"Merlin", "Odysseus", "Hercules"})
        : rig(1000, heroes), names(heroes) {
        rig.Start();
        proposals()->PrepareInitial();
        offers->LevelToUnlockHeroOfferButtons = 5;
        // Counted in hours: the tests expect an offer to end two hours after it starts.
        offers->HeroOfferButtonCooldown = 2;
        Engine::GameObject* root = rig.world().CreateGameObject("HeroOfferButtons");
        buttons = root->AddComponent<UIHeroOfferButtons>();
        std::vector<Engine::Ref<HeroOfferButton>> list;
        for (const std::string& hero : heroes) {
            Engine::GameObject* made = rig.world().CreateGameObject(hero + "Offer");
            made->transform().SetParent(&root->transform());
            auto* button = made->AddComponent<HeroOfferButton>();
            // Each button is given its hero, the archetypes and the save before it joins the list,
            // so the first UpdateOffer already finds buttons that can tell whether their hero is
            // for sale.
            button->Use(hero, made);
            button->UseHeroes(rig.Get<Thornvale::Bowfolk::IHeroArchetypes>());
            button->UseSave(rig.Get<Thornvale::Bowfolk::Save::HeroesSave>());
            list.emplace_back(button);
        }
        buttons->SetOfferButtons(std::move(list));
        UIHeroOfferButtons::Services s;
        s.offers = offers;
        s.level = level;
        s.proposals = proposals();
        // The empty owner makes this pointer share nothing and delete nothing. The clock is a
        // member of the catalogue rig and must outlive whatever holds the pointer.
        s.time = std::shared_ptr<Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &rig.clock);
        s.heroesSave = rig.Get<Thornvale::Bowfolk::Save::HeroesSave>();
        buttons->UseServices(s, rig.Get<Thornvale::Bowfolk::IHeroArchetypes>());
    }
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals() {
        return rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
    }
    // Marks a hero as owned straight in the save, without a purchase. The save is keyed by
    // lower-case names, so "Merlin" is looked up as "merlin".
    void Buy(const std::string& hero) {
        std::string key = hero;
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        rig.Get<Thornvale::Bowfolk::Save::HeroesSave>()->Of(key)->SetIsBought(true);
    }
    // The heroes whose buttons show, in list order.
    std::string Shown() const {
        // Joins the visible names with commas, so two buttons showing at once would give
        // "Merlin,Odysseus" and fail a comparison with one name. An empty string means no button
        // shows.
        std::string shown;
        for (HeroOfferButton* button : buttons->buttons())
            if (button->shown()) shown += (shown.empty() ? "" : ",") + button->heroName();
        return shown;
    }
    Engine::DateTime Now() const { return rig.clock.GetLocalTime(); }

    CatalogueTesting::CatalogueRig rig;
    std::vector<std::string> names;
    std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offers =
        std::make_shared<Thornvale::Bowfolk::OffersConfig>();
    std::shared_ptr<FixedLevel> level = std::make_shared<FixedLevel>();
    // Not owned here: the component belongs to its game object in the rig's world.
    UIHeroOfferButtons* buttons = nullptr;
};

// One row of the rotation table: savedIndex is written before the update, storedIndex is what the
// save must hold after it.
struct RotationCase {
    const char* name;
    int32_t savedIndex;
    std::vector<std::string> bought;
    std::string shown;
    int32_t storedIndex;
};

// In the wrapping row the search starts at 2, passes over the bought Hercules, starts again at 0
// and settles on Merlin, so 0 is stored. When every hero is bought, nothing shows and the index
// stays at 0.
TEST(UIHeroOfferButtons, ANewOfferIsTheFirstReadyButtonFromTheSavedIndexWrappingToTheTop) {
    const RotationCase cases[] = {
        {"from the top", 0, {}, "Merlin", 0},
        {"from the middle", 1, {}, "Odysseus", 1},
        {"a bought hero is passed over", 1, {"Odysseus"}, "Hercules", 2},
        {"past the end the search wraps", 2, {"Hercules"}, "Merlin", 0},
        {"nothing left to sell", 0, {"Merlin", "Odysseus", "Hercules"}, "", 0},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        OfferRig r;
        // Set before the update, because the search begins at the saved index itself and not after
        // it: with no running offer, index 1 gives Odysseus.
        r.proposals()->SetLastSaleHeroIndex(c.savedIndex);
        for (const std::string& hero : c.bought) r.Buy(hero);
        r.buttons->UpdateOffer();
        EXPECT_EQ(r.Shown(), c.shown);
        EXPECT_EQ(r.proposals()->LastSaleHeroIndex(), c.storedIndex);
        // Without an offer there is no hero id or end time to compare.
        if (c.shown.empty()) continue;
        EXPECT_EQ(r.proposals()->LastHeroOfferId(), c.shown);
        // Compares ticks rather than whole values, since the saved end is tagged as UTC while the
        // expected one is built from the local clock.
        EXPECT_EQ(r.proposals()->TargetHeroOfferTime().Ticks(),
                  (r.Now() + Engine::TimeSpan::FromHours(2)).Ticks());
    }
}

TEST(UIHeroOfferButtons, TheRunningOfferComesBackWithItsTimeUntilItRunsOut) {
    OfferRig r;
    r.buttons->UpdateOffer();
    ASSERT_EQ(r.Shown(), "Merlin");
    const Engine::DateTime target = r.proposals()->TargetHeroOfferTime();
    EXPECT_EQ(target.Kind(), Engine::DateTimeKind::Utc) << "tagged as the save has always had it";
    // 90 of the 120 minutes have passed, so the offer still has half an hour and the update must
    // neither pick a new hero nor push the end back.
    r.rig.clock.Advance(Engine::TimeSpan::FromMinutes(90));
    r.buttons->UpdateOffer();
    EXPECT_EQ(r.Shown(), "Merlin");
    EXPECT_EQ(r.proposals()->TargetHeroOfferTime().Ticks(), target.Ticks()) << "the same end";
    // Over: the next hero after the current one, on a fresh cooldown.
    r.rig.clock.Advance(Engine::TimeSpan::FromMinutes(31));
    // 90 plus 31 minutes is 121, one past the end. Merlin at index 0 is still unsold, yet the
    // search now starts after him and finds Odysseus at 1.
    r.buttons->UpdateOffer();
    EXPECT_EQ(r.Shown(), "Odysseus");
    EXPECT_EQ(r.proposals()->LastSaleHeroIndex(), 1);
}

// With four heroes the indices run from Artemis at 0 to Hercules at 3. Hercules at 3 may follow
// himself, while Odysseus at 2 may not, so nothing shows after him although he is still unsold.
TEST(UIHeroOfferButtons, TheCurrentButtonIsOfferedAgainOnlyAsTheListsLastEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> bought;
        std::string first;
        std::string again;
    };
    const Case cases[] = {
        {"the last entry is the only one left", {"Merlin", "Odysseus"}, "Hercules", "Hercules"},
        {"a middle entry is not offered twice", {"Merlin", "Hercules"}, "Odysseus", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fourth hero first in the list, bought.
        OfferRig r({"Artemis", "Merlin", "Odysseus", "Hercules"});
        r.Buy("Artemis");
        for (const std::string& hero : c.bought) r.Buy(hero);
        r.buttons->UpdateOffer();
        ASSERT_EQ(r.Shown(), c.first);
        // Three hours outlast the two-hour cooldown, so the second update has to search instead of
        // bringing the running offer back.
        r.rig.clock.Advance(Engine::TimeSpan::FromHours(3));
        r.buttons->UpdateOffer();
        EXPECT_EQ(r.Shown(), c.again);
    }
}

TEST(UIHeroOfferButtons, ASavedIndexOutsideTheButtonsIsClampedWithAWarning) {
    // With three buttons the valid range is 0 to 2: -4 becomes 0, which is Merlin, and 17 becomes
    // 2, which is Hercules.
    const std::pair<int32_t, std::string> cases[] = {{-4, "Merlin"}, {17, "Hercules"}};
    for (const auto& [saved, shown] : cases) {
        SCOPED_TRACE(saved);
        OfferRig r;
        r.proposals()->SetLastSaleHeroIndex(saved);
        Engine::LogCapture log;
        r.buttons->UpdateOffer();
        EXPECT_EQ(r.Shown(), shown);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning,
                                         "[UIHeroOfferButtons] The saved hero offer index"));
    }
}

TEST(UIHeroOfferButtons, NoOfferBeforeTheUnlockLevelAndAnUnknownHeroIsNeverOffered) {
    OfferRig r;
    // One below the unlock level, so the update shows nothing although all three heroes are for
    // sale.
    r.level->id = 4;
    r.buttons->UpdateOffer();
    EXPECT_EQ(r.Shown(), "");
    // Exactly the unlock level, which is already enough.
    r.level->id = 5;
    // Points the first button at a name that has no archetype. The saved index still starts the
    // search there, so the unknown hero must be passed over in favour of Odysseus at 1.
    r.buttons->buttons()[0]->Use("Nobody", &r.buttons->buttons()[0]->gameObject());
    r.buttons->UpdateOffer();
    EXPECT_EQ(r.Shown(), "Odysseus");
}

TEST(HeroOfferButton, TheLastHeroToSellShowsItsNameInsteadOfACountdown) {
    OfferRig r;
    r.Buy("Merlin");
    r.Buy("Hercules");
    // Odysseus is the one hero still unsold, so the check holds for him. Merlin is already bought
    // and therefore not the last one to sell.
    EXPECT_TRUE(r.buttons->CheckOnLastHero(Settings::HeroArchetype("Odysseus")));
    EXPECT_FALSE(r.buttons->CheckOnLastHero(Settings::HeroArchetype("Merlin")));
}

}  // namespace
