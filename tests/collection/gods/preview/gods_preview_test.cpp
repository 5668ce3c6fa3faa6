// The gods look's army arrangement over plain scene objects: the god units move as one block so
// that the leftmost stands on the line-up point, the other units hide, and hiding puts back
// exactly what was there.
#include "collection/gods/preview/gods_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using Gods::Preview::GodsPreview;

struct PreviewField {
    PreviewField() {
        module = world.CreateGameObject("GodModule");
        module->transform().SetPosition({8, 1, 0});
        preview = world.CreateGameObject("Preview")->AddComponent<GodsPreview>();
        GodsPreview::Army army;
        army.units = [this] { return Live(units); };
        army.godUnits = [this] { return Live(gods); };
        army.changed = &changed;
        army.godModule = [this]() -> Engine::Transform* { return module ? &module->transform() : nullptr; };
        preview->Use(army);
    }

    Engine::GameObject* Unit(float x, bool god) {
        Engine::GameObject* unit = world.CreateGameObject(god ? "God" : "Warrior");
        unit->transform().SetPosition({x, 0, -2});
        units.emplace_back(unit);
        if (god) gods.emplace_back(unit);
        return unit;
    }

    static std::vector<Engine::GameObject*> Live(const std::vector<Engine::Ref<Engine::GameObject>>& refs) {
        std::vector<Engine::GameObject*> out;
        for (const auto& ref : refs)
            if (ref.Get()) out.push_back(ref.Get());
        return out;
    }

    Engine::World world;
    Engine::GameObject* module = nullptr;
    GodsPreview* preview = nullptr;
    Engine::Event<> changed;
    std::vector<Engine::Ref<Engine::GameObject>> units;
    std::vector<Engine::Ref<Engine::GameObject>> gods;
};

TEST(GodsPreview, TheGodUnitsLineUpFromTheirLeftmostAndTheOthersHideUntilHidden) {
    PreviewField f;
    Engine::GameObject* a = f.Unit(5, true);
    Engine::GameObject* b = f.Unit(3, true);
    Engine::GameObject* c = f.Unit(4, true);
    Engine::GameObject* warrior = f.Unit(20, false);
    Engine::GameObject* resting = f.Unit(22, false);
    resting->SetActive(false);

    f.preview->Show();
    ASSERT_TRUE(f.preview->IsShown());
    // The module at x 8 with the line-up point 2 to its right: the leftmost (x 3) goes to 10.
    EXPECT_FLOAT_EQ(a->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(b->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(c->transform().position().x, 11.0f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 1.0f);
    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_FALSE(resting->activeSelf());

    f.preview->Hide();
    EXPECT_FALSE(f.preview->IsShown());
    EXPECT_FLOAT_EQ(a->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 0.0f);
    EXPECT_TRUE(warrior->activeSelf());
    EXPECT_FALSE(resting->activeSelf()) << "a unit hidden before the look stays hidden";

    // Hiding again, or without showing, changes nothing.
    a->transform().SetPosition({40, 0, 0});
    f.preview->Hide();
    EXPECT_FLOAT_EQ(a->transform().position().x, 40.0f);
}

TEST(GodsPreview, WithoutGodUnitsOnlyTheArmyHidesAndAnArmyChangeIsFollowed) {
    PreviewField f;
    Engine::GameObject* warrior = f.Unit(20, false);
    f.preview->Show();
    EXPECT_FALSE(warrior->activeSelf());

    // An upgrade rebuilds the army while the look is shown: the new god unit lines up too.
    Engine::GameObject* newcomer = f.Unit(6, true);
    Engine::GameObject* recruit = f.Unit(25, false);
    f.changed.Invoke();
    EXPECT_FLOAT_EQ(newcomer->transform().position().x, 10.0f);
    EXPECT_FALSE(recruit->activeSelf());
    EXPECT_FALSE(warrior->activeSelf());

    // A unit destroyed while shown is skipped when the army is put back.
    Engine::Destroy(warrior);
    f.world.Frame();
    f.preview->Hide();
    EXPECT_FLOAT_EQ(newcomer->transform().position().x, 6.0f);
    EXPECT_TRUE(recruit->activeSelf());
    f.changed.Invoke();
    EXPECT_FLOAT_EQ(newcomer->transform().position().x, 6.0f) << "no longer following the army";
}

TEST(GodsPreview, WithoutAGodModuleTheGodUnitsStayWhereTheyAre) {
    PreviewField f;
    Engine::GameObject* god = f.Unit(5, true);
    Engine::Destroy(f.module);
    f.world.Frame();
    f.module = nullptr;
    f.preview->Show();
    f.preview->Show();
    EXPECT_FLOAT_EQ(god->transform().position().x, 5.0f);
    EXPECT_TRUE(god->activeSelf());
}

}  // namespace
