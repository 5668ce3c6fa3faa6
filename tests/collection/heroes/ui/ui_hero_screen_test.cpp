// The tavern made from its shipped template over the card rig: which heroes get a card, a card's
// upgrade levelling its hero through the player heroes service, and the message when no
// construction point is free.
#include "collection/heroes/ui/ui_hero_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/game_configs/heroes_settings.h"
#include "persistence/settings/settings_instance.h"
#include "tests/collection/heroes/ui/hero_card_rig.h"

namespace {

using Bowfolk::HeroPanel;
using Bowfolk::UIHeroScreen;
using HeroCardTesting::Hero;
using HeroCardTesting::HeroCardRig;

// Holds one settings object and returns that same pointer from S(), so what the rig writes into it
// through the public field is what a reader of the bound instance gets.
class HeldSettings final : public Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
public:
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return settings; }
};

// Fills the settings with four heroes and binds them over the card rig. The order of the list
// matters: the tests read the cards back in that order, with Merlin in front.
struct TavernRig {
    TavernRig() {
        auto held = std::make_shared<HeldSettings>();
        Bowfolk::Settings::HeroArchetype hercules = Hero("Hercules", "hercules");
        // Hercules alone carries this flag, so the other heroes show what an unbought hero without
        // it gets.
        hercules.hideInTavernUntilBought = true;
        held->settings->SetAllHeroesArchetypes(
            {Hero("Merlin", "merlin"), hercules, Hero("Odysseus", "odysseus"), Hero("Jarra", "jarra")});
        // Bound in the constructor, before Open makes the screen out of the same container.
        f.rig.container()
            .Bind<Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings>>()
            .FromInstance(held);
    }
    // Makes the screen and runs its Setup by hand. The result is null when the template cannot be
    // made or has no UIHeroScreen on it, so each test asserts on it before use.
    UIHeroScreen* Open() {
        Engine::GameObject* made = f.rig.container().InstantiateTemplate("UI/Screens/UIHeroScreen");
        UIHeroScreen* screen = made ? made->GetComponent<UIHeroScreen>() : nullptr;
        if (screen) screen->Setup();
        return screen;
    }
    // Reads the names in card order, so comparing the lists checks the order as well as the set.
    static std::vector<std::string> Names(const UIHeroScreen& screen) {
        std::vector<std::string> names;
        for (HeroPanel* card : screen.cards()) names.push_back(card->gameObject().name());
        return names;
    }
    HeroCardRig f;
};

// Jarra, last in the list, never gets a card.
TEST(UIHeroScreen, AHeroHiddenUntilBoughtGetsACardOnlyOnceBought) {
    struct Case {
        bool bought;
        std::vector<std::string> cards;
    };
    for (const Case& c : {Case{false, {"HeroCard_merlin", "HeroCard_odysseus"}},
                          Case{true, {"HeroCard_merlin", "HeroCard_hercules", "HeroCard_odysseus"}}}) {
        SCOPED_TRACE(c.bought);
        TavernRig t;
        // Set before Open, so the cards are built with the flag already decided. Bought, Hercules
        // lands between Merlin and Odysseus, his place in the settings list, and not at the end.
        t.f.Record("hercules")->SetIsBought(c.bought);
        UIHeroScreen* screen = t.Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TavernRig::Names(*screen), c.cards);
        for (HeroPanel* card : screen->cards())
            EXPECT_EQ(card->transform().parent()->gameObject().name(), "Content");
    }
}

TEST(UIHeroScreen, ACardsUpgradeLevelsItsHeroAndTheMarkersFollowThePoints) {
    TavernRig t;
    t.f.Record("merlin")->SetIsBought(true);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    // Merlin is first in the settings list, hence the front card.
    HeroPanel* merlin = screen->cards().front();
    HeroCardRig::Press(*merlin, "UpgradeButton");
    EXPECT_EQ(t.f.Record("merlin")->Level(), 2) << "off the castle: the saved level rises";
    EXPECT_EQ(t.f.rig.Balance("Gem"), 915);
    EXPECT_EQ(HeroCardRig::Text(*merlin, "Level"), "LVL 2");

    // A marker is on while its point is free. Equipping Merlin takes the first point, so Slot0
    // goes off and Slot1 stays on.
    Engine::Transform* slot0 = screen->transform().Find("Slots/Slot0");
    ASSERT_NE(slot0, nullptr);
    EXPECT_TRUE(slot0->gameObject().activeSelf());
    HeroCardRig::Press(*merlin, "EquipButton");
    EXPECT_FALSE(slot0->gameObject().activeSelf());
    EXPECT_TRUE(screen->transform().Find("Slots/Slot1")->gameObject().activeSelf());
}

TEST(UIHeroScreen, NoFreePointShowsAShortMessage) {
    TavernRig t;
    // The count is set first because the next call generates the points from it. With a count of 0
    // there is no point left to equip a hero to.
    t.f.gameplay->DynamicConstructionPointsCount = 0;
    t.f.heroes->GenerateDynamicBuildingsPoints();
    t.f.Record("merlin")->SetIsBought(true);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    Engine::Transform* message = screen->transform().Find("NoPlaceMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->gameObject().activeSelf());
    HeroCardRig::Press(*screen->cards().front(), "EquipButton");
    EXPECT_TRUE(message->gameObject().activeSelf());
    // The refused press leaves the hero unequipped, which the record holds as index -1.
    EXPECT_EQ(t.f.Record("merlin")->EquipIndex(), -1);
    // Nothing is pressed during these 120 frames, so the message has to go away by itself within
    // them.
    for (int i = 0; i < 120; ++i) t.f.rig.Frame();
    EXPECT_FALSE(message->gameObject().activeSelf());
}

}  // namespace
