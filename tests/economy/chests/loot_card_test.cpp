// The loot card shows its loot and plays its appearance: from the start scale and a faint
// cover, down past its size while fading in, then back to its size under the cover's flash.
#include "economy/chests/loot_card.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/economy/chests/chest_ui_test_world.h"

namespace {

using Meta::LootCards::LootCard;

// Member order matters here: the world is built first, then the root made in it, then the card
// looked up on that root. A card that is missing stays null for the tests to assert on.
struct LootCardFixture : testing::Test {
    ChestUiTest::ChestUiWorld w;
    Engine::GameObject* root = w.Make("UI/LootCards/LootCard");
    LootCard* card = root ? root->GetComponent<LootCard>() : nullptr;

    float Alpha() const { return root->GetComponent<Engine::CanvasGroup>()->alpha(); }
    float Scale() const { return root->transform().localScale().x; }
    float Cover() const { return w.driver.Find("LootCard/Cover")->GetComponent<Engine::Image>()->color().a; }
    bool Particle() const { return w.driver.Find("LootCard/Glow")->activeSelf(); }
};

TEST_F(LootCardFixture, SetupShowsTheLogoTheNameAndThePrefixedCount) {
    ASSERT_NE(card, nullptr);
    card->Setup("loot_gold", "Gold", 1200, "");
    EXPECT_EQ(w.driver.Find("LootCard/Frame/Logo")->GetComponent<Engine::Image>()->spriteName(), "loot_gold");
    EXPECT_EQ(w.driver.ReadText("LootCard/Frame/Name"), "Gold");
    EXPECT_EQ(w.driver.ReadText("LootCard/Frame/Count"), "1200");
    // A second Setup replaces the first completely. The prefix goes straight before the number,
    // and 1200 above shows that counts are written out in full.
    card->Setup("loot_token_zeus", "Zeus tokens", 3, "x");
    EXPECT_EQ(w.driver.ReadText("LootCard/Frame/Count"), "x3");
}

TEST_F(LootCardFixture, EachAppearanceRunsItsPhasesAtItsOwnSpeedAfterItsDelay) {
    ASSERT_NE(card, nullptr);
    ASSERT_GT(card->appearanceTime(), 0.0f);
    ASSERT_GT(card->punchTime(), 0.0f);
    struct Case {
        const char* name;
        float delay;
        bool effects;
        bool show;  // ShowCard, else AnimateResult(delay, effects)
    };
    // All cases run on the same card, one after another, so each start also proves that the end
    // state of the case before it was reset.
    const Case cases[] = {
        {"the reveal", 0.0f, true, true},
        {"a result card after its delay", 0.3f, false, false},
        {"a result card with effects", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.show)
            card->ShowCard();
        else
            card->AnimateResult(c.delay, c.effects);
        const float speed = c.show ? card->showAnimationSpeed() : card->resultAnimationSpeed();
        // A speed divides the durations, so a speed of 2 would halve both. Here a is the time of
        // shrinking and fading in, and d the time of springing back.
        const float a = card->appearanceTime() / speed, d = card->punchTime() / speed;
        // Checked before any frame, so the start values must be set within the call, even when a
        // delay follows.
        EXPECT_FLOAT_EQ(Scale(), card->startScale());
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        EXPECT_FLOAT_EQ(Cover(), card->startCoverFade());
        EXPECT_FALSE(Particle());
        if (c.delay > 0.0f) {
            // For the 0.3 s delay this runs 15 frames and leaves 3, so the appearance starts after
            // 18 frames.
            w.Advance(c.delay - 0.05f);
            EXPECT_FLOAT_EQ(Scale(), card->startScale()) << "still waiting";
            EXPECT_FLOAT_EQ(Alpha(), 0.0f);
            w.Advance(0.05f);
        }
        w.Advance(a * 0.5f);
        // Halfway through the first phase the scale lies strictly between its start and its
        // smallest value, and the fade is also under way.
        EXPECT_LT(Scale(), card->startScale());
        EXPECT_GT(Scale(), card->minScale());
        EXPECT_GT(Alpha(), 0.0f);
        EXPECT_LT(Alpha(), 1.0f);
        // The extra frame makes sure the first phase has ended although its length need not be a
        // whole number of frames. The spring has then barely begun, so the scale is still below 1.
        w.Advance(a * 0.5f + 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_EQ(Particle(), c.effects);
        EXPECT_LT(Scale(), 1.0f) << "springing back from the smallest scale";
        // Takes the extra frame off again, so the time since the start is about a plus a quarter
        // of d.
        w.Advance(d * 0.25f - 1.0f / 60.0f);
        EXPECT_GT(Cover(), 0.8f) << "the flash peaks a quarter in";
        // Brings the total to about a plus 1.25 d, which is past the end of the spring.
        w.Advance(d);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_NEAR(Cover(), 0.0f, 1e-4f);
        EXPECT_FALSE(card->IsAppearing());
    }
}

TEST_F(LootCardFixture, HideStopsTheAppearanceWhereItIsAndANewRevealStartsOver) {
    ASSERT_NE(card, nullptr);
    card->ShowCard();
    w.Advance(0.25f);
    // The glow comes on when the first phase ends, so this places the hide within the spring.
    ASSERT_TRUE(Particle());
    const float midway = Scale();
    card->Hide();
    EXPECT_FALSE(card->IsAppearing());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Particle());
    w.Advance(1.0f);
    // Hide zeroes the alpha and turns the glow off but leaves the scale alone. Had the tweens been
    // completed or left running, the scale would have reached 1 by now.
    EXPECT_FLOAT_EQ(Scale(), midway) << "nothing completes after a hide";
    card->ShowCard();
    EXPECT_FLOAT_EQ(Scale(), card->startScale());
}

}  // namespace
