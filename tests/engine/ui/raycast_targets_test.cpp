/*
 * Builds small UI screens and asks the event system which object lies under a given screen point.
 * Scene holds overlapping and masked boxes, and its At turns a hit into the object's name, so
 * expectations compare plain strings, with an empty one for a miss. The tests check draw order and
 * masking first, then apply one change at a time to a fresh Scene and query again. Column covers
 * nested layout, comparing a screen that was hit-tested before its text changed with one that was
 * not.
 */
#include "engine/ui/raycast_targets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using UiTest::UiWorld;

// Two overlapping boxes in the centre (Front drawn after Back), and a masked panel on the left
// whose child pokes out of it to the right.
struct Scene {
    // Declared first because the boxes below are created through it in their initialisers; clip
    // likewise has to precede poking, which takes it as parent.
    UiWorld w;
    Engine::RectTransform& back = w.Box("Back", nullptr, {0, 0}, {300, 300});
    Engine::RectTransform& front = w.Box("Front", nullptr, {0, 0}, {200, 200});
    Engine::RectTransform& clip = w.Box("Clip", nullptr, {-400, 0}, {200, 200});
    Engine::RectTransform& poking = w.Box("Poking", &clip, {150, 0}, {200, 50});
    Scene() {
        clip.gameObject().AddComponent<Engine::RectMask2D>();
        w.world.Step(1);
    }
    std::string At(Vector2 p) {
        const auto hit = w.events().Raycast(p);
        return hit.isValid() ? hit.gameObject->name() : "";
    }
};

const Vector2 kCentre{540, 960};
// Clip spans x 40 to 240, and Poking, centred at 140 + 150 = 290, spans 190 to 390, so x = 300 is
// on the child but past the mask's edge.
const Vector2 kOutsideMask{540 - 400 + 160, 960};  // on Poking, right of its mask

TEST(RaycastTargets, TheTopmostTargetWinsAndMasksHideWhatLiesOutside) {
    Scene s;
    EXPECT_EQ(s.At(kCentre), "Front");
    // Front ends at x = 640 and Back at 690, so x = 660 leaves Back alone.
    EXPECT_EQ(s.At({540 + 120, 960}), "Back");
    EXPECT_EQ(s.At({540 - 400 + 60, 960}), "Poking") << "inside its mask";
    EXPECT_EQ(s.At(kOutsideMask), "") << "outside its mask";
    EXPECT_EQ(s.At({10, 10}), "");
    const auto all = s.w.events().RaycastAll(kCentre);
    // An ASSERT, since the next line indexes element 1. The list runs from the topmost target
    // down.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject->name(), "Back");
}

// Each change must show in the very next hit test, with or without a frame between.
TEST(RaycastTargets, HitTestsFollowEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // Set for destroying and reordering, which are queried after one Step; the other cases are
        // queried straight after the change.
        bool frame;
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {"not a raycast target",
         [](Scene& s) { s.front.gameObject().GetComponent<Engine::Image>()->SetRaycastTarget(false); }, false,
         kCentre, "Back"},
        {"graphic disabled",
         [](Scene& s) { s.front.gameObject().GetComponent<Engine::Image>()->SetEnabled(false); }, false,
         kCentre, "Back"},
        {"deactivated", [](Scene& s) { s.front.gameObject().SetActive(false); }, false, kCentre, "Back"},
        {"destroyed", [](Scene& s) { s.w.world.Destroy(&s.front.gameObject()); }, true, kCentre, "Back"},
        {"group lets the pointer through",
         [](Scene& s) { s.front.gameObject().AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false); },
         false, kCentre, "Back"},
        {"moved by its transform",
         [](Scene& s) {
             // Front now spans x 840 to 1040, clear of its old 440 to 640, so a stale position
             // would miss at 940.
             s.front.SetLocalPosition({400, 0, 0});
         },
         false,
         {540 + 400, 960},
         "Front"},
        {"resized",
         [](Scene& s) {
             // The right edge moves to 740; x = 720 lies beyond both the old edge at 640 and
             // Back's at 690.
             s.front.SetSizeDelta({400, 400});
         },
         false,
         {540 + 180, 960},
         "Front"},
        {"parent moved",
         [](Scene& s) {
             // The mask now spans x 140 to 340 and Poking 290 to 490. x = 300 was on Poking before
             // too, but outside the old mask, so a hit shows that the mask moved with its panel.
             s.clip.SetAnchoredPosition({-300, 0});
         },
         false,
         {540 - 300 + 60, 960},
         "Poking"},
        {"mask disabled",
         [](Scene& s) { s.clip.gameObject().GetComponent<Engine::RectMask2D>()->SetEnabled(false); }, false,
         kOutsideMask, "Poking"},
        {"reordered", [](Scene& s) { s.back.SetAsLastSibling(); }, true, kCentre, "Back"},
        {"reparented on top", [](Scene& s) { s.back.SetParent(&s.front); }, false, kCentre, "Back"},
        {"new target on top",
         [](Scene& s) {
             s.w.Box("New", nullptr, {0, 0}, {50, 50});
         },
         false, kCentre, "New"},
    };
    for (const Case& c : cases) {
        // A new Scene per case keeps one change from affecting the next.
        Scene s;
        c.change(s);
        if (c.frame) s.w.world.Step(1);
        EXPECT_EQ(s.At(c.point), c.expected) << c.name;
    }
}

// A column at the top of the screen that fits its height to three rows, each an image around a
// label; the first label can grow and push the rows below it down.
struct Column {
    UiWorld w;
    std::vector<Engine::Text*> labels;
    Column() {
        auto& column = w.Rect("Column", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // With the pivot on the top edge, added height extends the column downwards.
        column.SetPivot({0.5f, 1});
        auto* group = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        column.gameObject().AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) {
            auto& row = w.Box("Row" + std::to_string(i), &column, {0, 0}, {100, 100});
            auto* rowGroup = row.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
            rowGroup->SetPadding({0, 600, 10, 10});
            auto& label = w.Rect("Label" + std::to_string(i), &row, {0, 1}, {0, 1}, {0, 0}, {10, 10});
            labels.push_back(label.gameObject().AddComponent<Engine::Text>());
            labels.back()->SetText("Row");
        }
        w.world.Step(1);
    }
    // What the pointer hits down the screen's left half.
    std::vector<std::string> Hits() {
        std::vector<std::string> out;
        // Takes sixty samples, from y = 1920 down to 1507. A miss adds an empty string, so an
        // index means the same height in each list.
        for (float y = 1920; y > 1500; y -= 7) {
            const auto hit = w.events().Raycast({300, y});
            out.push_back(hit.isValid() ? hit.gameObject->name() : "");
        }
        return out;
    }
};

TEST(RaycastTargets, AfterALabelGrowsItsRowTheRowsBelowAreHitWhereTheyNowAre) {
    Column changed, fresh;
    // Querying the old layout first means anything remembered from it would show in the final
    // comparison.
    const auto before = changed.Hits();
    changed.labels[0]->SetText("one\ntwo\nthree\nfour");
    fresh.labels[0]->SetText("one\ntwo\nthree\nfour");
    changed.w.world.Step(1);
    fresh.w.Layout();
    const auto after = changed.Hits();
    // Without this check the comparison below would also pass if the longer text moved nothing.
    EXPECT_NE(after, before) << "the rows moved";
    EXPECT_EQ(after, fresh.Hits()) << "as hit tests of a screen laid out whole and never tested before";
}

}  // namespace
