// The battle screen's floating texts: a pool that grows only while every lettering is busy and
// hands finished ones out again in pool order, each putting its coin icon back.
#include "screens/battle/ui_letterings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/battle/ui_lettering_killed.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

// The tests lean on these numbers: a life of 1 s, a resting height of -200 and a coin at x = 80.
const std::string kLettering = R"({"name": "Lettering", "components": [)" +
                               HudTest::Rect(0.5f, 0.5f, 0, -200, 200, 80) +
                               R"(, {"type": "CanvasGroup"},
      {"type": "UILetteringKilled", "fields": {"coinCount": "Count", "coins": "Coin", "lifeTime": 1.0}}],
    "children": [
      {"name": "Count", "components": [)" +
                               HudTest::Rect(0.5f, 0.5f, 0, 0, 150, 60) +
                               R"(, {"type": "Text"}]},
      {"name": "Coin", "components": [)" +
                               HudTest::Rect(0.5f, 0.5f, 80, 0, 40, 40) + R"(]}]})";

const std::string kPool =
    R"({"name": "Letterings", "components": [)" + HudTest::Rect(0.5f, 0.5f, 0, 0, 10, 10) +
    R"(, {"type": "UILetterings", "fields": {"letteringPrefab": "UI/Battle/TestLettering"}}]})";

struct PoolWorld : HudTest::HudWorld {
    PoolWorld() {
        // The template is written and the store given its root before the pool is built, so the
        // pool's prefab path, which is this file's path without the extension, can be resolved
        // from then on.
        assets.Write("UI/Battle/TestLettering.json", kLettering);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        Engine::GameObject* root = Build(kPool);
        pool = root ? root->GetComponent<Bowfolk::UILetterings>() : nullptr;
    }
    // Returns a snapshot in pool order. Letterings added later do not appear in it, so a test that
    // checks for growth calls this again.
    std::vector<Bowfolk::UILetteringKilled*> Letterings() const {
        std::vector<Bowfolk::UILetteringKilled*> all;
        for (const auto& ref : pool->letterings()) all.push_back(ref.Get());
        return all;
    }
    TestSupport::TempAssetDir assets;
    Bowfolk::UILetterings* pool = nullptr;
};

TEST(UILetterings, KillsInQuickSuccessionGrowThePoolAndFinishedLetteringsAreReusedInOrder) {
    PoolWorld w;
    ASSERT_NE(w.pool, nullptr);
    // The ten-frame gaps fall within the 1 s life, so each call finds the earlier letterings still
    // busy and the pool has to add one.
    w.pool->ShowLettering(5);
    w.world.Step(10);
    w.pool->ShowLettering(7);
    w.world.Step(10);
    w.pool->ShowLettering(9);
    const std::vector<Bowfolk::UILetteringKilled*> made = w.Letterings();
    ASSERT_EQ(made.size(), 3u) << "no lettering shows two kills at once";
    const auto text = [](Bowfolk::UILetteringKilled* l) {
        return l->gameObject().transform().Find("Count")->gameObject().GetComponent<Engine::Text>()->text();
    };
    EXPECT_EQ(text(made[0]), "+5");
    EXPECT_EQ(text(made[2]), "+9");
    // Showed means that a lettering has finished and is free again, so it is false while the text
    // is still up.
    for (auto* l : made) EXPECT_FALSE(l->Showed());
    w.Run(1.2f);
    for (auto* l : made) {
        EXPECT_TRUE(l->Showed());
        EXPECT_FALSE(l->gameObject().activeSelf());
    }
    // No frame passes between these two calls, so the first has to mark its lettering busy at
    // once, or the second would take the same one. Text is shown as given, whereas a number gets a
    // plus sign in front.
    w.pool->ShowLettering("Level up");
    w.pool->ShowLettering("+3", Engine::Vector2(10, 20));
    EXPECT_EQ(w.Letterings().size(), 3u);
    EXPECT_EQ(text(made[0]), "Level up") << "the first finished one goes out first";
    EXPECT_EQ(text(made[1]), "+3");
    EXPECT_FALSE(made[0]->Showed());
    EXPECT_TRUE(made[2]->Showed());
}

// Whatever the random sideways nudge, the coin icon and the lettering end where they started.
TEST(UILetteringKilled, TheCoinIconAndTheLetteringEndWhereTheyStarted) {
    PoolWorld w;
    // Each round reuses the same lettering, so a small offset left behind by one round would carry
    // into the next as well as fail its own check.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        w.pool->ShowLettering(i);
        Bowfolk::UILetteringKilled* lettering = w.Letterings().front();
        auto* rect = static_cast<Engine::RectTransform*>(&lettering->transform());
        w.world.Step(20);
        EXPECT_GT(rect->anchoredPosition().y, -200.0f) << "it rises towards (0, 1)";
        EXPECT_LT(lettering->gameObject().GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
        w.Run(1.2f);
        EXPECT_FLOAT_EQ(lettering->coins()->localPosition().x, 80.0f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -200.0f);
        // Still one lettering, which is why front() above is the one just shown.
        EXPECT_EQ(w.Letterings().size(), 1u);
    }
}

}  // namespace
