// The chest screen opens the chest of the opened type, reveals the credited loot one tap at a
// time with the chest jumping for every card after the first, and ends on the result row.
#include "screens/results/open_chest_screen.h"

#include <gtest/gtest.h>

#include "economy/contracts/currencies.h"
#include "engine/ui/canvas_group.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::ChestOpenSource;
using Bowfolk::ChestType;
using Bowfolk::Loot;
using Bowfolk::LootResult;
using Bowfolk::OpenChestScreen;
using Thornvale::Wallet::CurrencyInstance;

// Feeds a scripted loot list to a real OpenChestScreen in the headless game world and checks what
// a player would see. A test calls OpenWith first, since the screen pointer is null until then,
// and moves on by stepping 1/60 s frames and clicking buttons by path. State is read back from two
// sides: the screen's own accessors for cards, index and chest, and the driver for texts and
// active objects. Frame counts are chosen to land just before or just after the screen's delays,
// so a changed delay moves them too.
LootResult ThreeLoots() {
    return {{Loot{&CurrencyInstance<Thornvale::Wallet::Gold>(), 120},
             Loot{&CurrencyInstance<Thornvale::Wallet::Gem>(), 7},
             Loot{&CurrencyInstance<Thornvale::Wallet::ZeusToken>(), 3}}};
}

struct ChestScreenFixture : testing::Test {
    GameScreenTest::GameScreenWorld w;
    // Initialised from w.Open(), so it must stay declared after w: members are built in
    // declaration order.
    Thornvale::UI::UIController* c = &w.Open();
    OpenChestScreen* screen = nullptr;

    // Stays a void function because the ASSERT macros return from it without a value. The cards
    // are built by Initialize, so a test can look at them before any frame has run.
    void OpenWith(ChestType type, const LootResult& loot) {
        auto task = c->AddScreenAsync<OpenChestScreen>();
        ASSERT_TRUE(w.Await(task));
        screen = task.Result();
        ASSERT_NE(screen, nullptr);
        screen->Initialize(type, loot, ChestOpenSource::Shop);
    }
    // Reads the card's fade from its CanvasGroup, 0 being hidden and 1 fully shown; at() throws
    // for an index past the cards instead of reading out of bounds.
    float Alpha(size_t card) const {
        return screen->lootCards().at(card).Get()->gameObject().GetComponent<Engine::CanvasGroup>()->alpha();
    }
    bool Shown(const char* button) const {
        return w.driver.IsActive(std::string("OpenChestScreen/") + button);
    }
};

TEST_F(ChestScreenFixture, ThreeCardsTakeThreeTapsAndAFourthForTheResultRow) {
    OpenWith(ChestType::Big, ThreeLoots());
    ASSERT_EQ(screen->lootCards().size(), 3u);
    EXPECT_EQ(w.driver.ReadText("LootCardsContainer/LootCard_Gold/Frame/Name"), "Gold");
    EXPECT_EQ(w.driver.ReadText("LootCardsContainer/LootCard_Gem/Frame/Count"), "7");
    EXPECT_EQ(w.driver.ReadText("LootCardsContainer/LootCard_Zeus/Frame/Name"), "Zeus tokens");
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(i), 0.0f) << "built hidden";
    ASSERT_NE(screen->currentChest(), nullptr);
    EXPECT_EQ(screen->currentChest()->Type(), ChestType::Big);
    EXPECT_FALSE(Shown("NextCardButton"));
    EXPECT_FALSE(Shown("CloseButton"));
    w.world.Step(2);
    EXPECT_TRUE(screen->currentChest()->IsOpen()) << "opened at once";

    // With the 2 frames above this makes 29 of 60, just short of the 0.5 s delay; the next 3 reach
    // 32 frames, about 0.53 s.
    w.world.Step(27);  // 0.48 s
    EXPECT_EQ(screen->lootCardIndex(), 0);
    w.world.Step(3);  // past the first card's delay of 0.5 s
    EXPECT_EQ(screen->lootCardIndex(), 1);
    EXPECT_TRUE(Shown("NextCardButton"));
    EXPECT_FALSE(screen->currentChest()->IsJumping()) << "no jump for the first card";
    w.world.Step(30);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);

    // The first card came by itself, so tap 2 brings the second card and hides card 0, and tap 3
    // brings the third and hides card 1.
    for (int tap = 2; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(w.driver.Click("OpenChestScreen/NextCardButton"));
        EXPECT_TRUE(screen->currentChest()->IsJumping());
        EXPECT_FLOAT_EQ(Alpha(static_cast<size_t>(tap - 2)), 0.0f) << "the previous card is hidden";
        w.world.Step(30);
    }
    EXPECT_EQ(screen->lootCardIndex(), 3);

    ASSERT_TRUE(w.driver.Click("OpenChestScreen/NextCardButton"));
    EXPECT_FALSE(w.driver.IsActive("OpenChestScreen/ChestContainer/ChestBig"));
    EXPECT_FALSE(Shown("NextCardButton"));
    EXPECT_TRUE(Shown("CloseButton"));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen->lootCards()[i].Get()->transform().parent()->gameObject().name(),
                  "RewardResultGroup");
    // The result row staggers the cards by 0.1 s: the third starts 0.2 s after the first.
    w.world.Step(9);  // 0.15 s
    // At 0.15 s the first card is already fading in, while the third, due at 0.2 s, has not begun.
    EXPECT_GT(Alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
    w.world.Step(60);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1.0f);

    Engine::GameObject* card = &screen->lootCards()[0].Get()->gameObject();
    // A Ref turns false once its object is destroyed, so it can be tested after the close, when
    // the raw pointer may no longer be followed.
    const Engine::Ref<Engine::GameObject> cardRef(card);
    ASSERT_TRUE(w.driver.Click("OpenChestScreen/CloseButton"));
    w.world.Step(5);
    EXPECT_FALSE(w.driver.Exists("Screens/OpenChestScreen"));
    EXPECT_FALSE(cardRef) << "the cards go with the screen";
}

// Without a model the screen could otherwise never reach its close button.
TEST_F(ChestScreenFixture, AChestTypeWithoutAModelIsLoggedAndTheCardsStillComeAfterTheirDelay) {
    // The capture starts before OpenWith because the error is logged while the screen is being set
    // up.
    Engine::LogCapture log;
    OpenWith(static_cast<ChestType>(7), ThreeLoots());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, OpenChestScreen::kMissingChestType));
    EXPECT_EQ(screen->currentChest(), nullptr);
    w.world.Step(5);
    EXPECT_FALSE(w.driver.Exists("ChestContainer/ChestRegular")) << "the models tried are gone";
    EXPECT_FALSE(Shown("NextCardButton"));
    // 5 + 27 frames are again 32, past the 0.5 s delay, so the missing chest neither holds the
    // first card back nor brings it early.
    w.world.Step(27);
    EXPECT_EQ(screen->lootCardIndex(), 1);
    EXPECT_TRUE(Shown("NextCardButton"));
    // Two taps bring cards two and three, and the third goes on to the result row with its close
    // button.
    for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(w.driver.Click("OpenChestScreen/NextCardButton"));
    EXPECT_TRUE(Shown("CloseButton"));
}

// Loot that is no currency has no display data: its card is blank, and the opening still ends.
TEST_F(ChestScreenFixture, ALootWithoutDisplayDataGetsABlankCardAndTheOpeningEnds) {
    Engine::LogCapture log;
    OpenWith(ChestType::Big,
             LootResult{{Loot{nullptr, 2}, Loot{&CurrencyInstance<Thornvale::Wallet::Gold>(), 50}}});
    ASSERT_EQ(screen->lootCards().size(), 2u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning,
                                     "[OpenChestScreen] The loot '(no currency)' has no display data"));
    EXPECT_EQ(w.driver.ReadText("LootCardsContainer/LootCard_None/Frame/Name"), "");
    EXPECT_EQ(w.driver.ReadText("LootCardsContainer/LootCard_None/Frame/Count"), "2");
    // The blank card takes its turn like any other: it comes by itself after the delay, the first
    // tap brings the gold and the second ends the reveal.
    w.world.Step(32);
    for (int tap = 0; tap < 2; ++tap) ASSERT_TRUE(w.driver.Click("OpenChestScreen/NextCardButton"));
    EXPECT_TRUE(Shown("CloseButton"));
}

// Closing is already under way when Initialize returns, before a frame has run, yet the chest has
// been created; the screen object itself is gone within the 3 frames that follow.
TEST_F(ChestScreenFixture, AnEmptyLootStartsTheChestOpeningAndClosesAtOnce) {
    OpenWith(ChestType::Regular, LootResult{});
    ASSERT_NE(screen->currentChest(), nullptr);
    EXPECT_TRUE(screen->IsClosing());
    w.world.Step(3);
    EXPECT_FALSE(w.driver.Exists("Screens/OpenChestScreen"));
}

}  // namespace
