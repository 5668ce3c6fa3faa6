// The off-screen markers: which targets get one (the nearest counted ones, ties by instance id,
// none while a counted one is on screen; the others always), where each goes on the edge of the
// safe area without overlapping, and the marker's whole-metre distance text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/text.h"
#include "slingshot/world/slingshot_level_marker.h"
#include "slingshot/world/slingshot_level_markers_panel.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_marker_layout.h"
#include "slingshot/world/slingshot_marker_selector.h"
#include "slingshot/world/slingshot_marker_target.h"
#include "tests/engine/ui/ui_test_world.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using namespace SlingshotGame;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// A camera at z = -10 looking along +z, and a registry whose targets are made on demand.
struct SelectorFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::Camera* camera = nullptr;
    SlingshotLevelMarkersRegistry* registry = nullptr;
    SlingshotMarkerSelector selector;
    std::vector<SlingshotMarkerTarget*> result;

    SelectorFixture() {
        Engine::GameObject* eye = rig.world.CreateGameObject("Camera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Engine::Camera>();
        // The fixed portrait size settles the camera's aspect ratio, so what counts as off screen
        // does not depend on a real window.
        camera->SetScreenSize(1080, 1920);
        registry = rig.world.CreateGameObject("Area")->AddComponent<SlingshotLevelMarkersRegistry>();
    }
    // Makes a target under the registry's object. By default it counts towards the limit and does
    // not ask to be hidden when it is behind.
    SlingshotMarkerTarget* Target(const char* name, Vector3 at, bool counts = true, bool hideWhenBehind = false) {
        Engine::GameObject* object = rig.world.CreateGameObject(name, &registry->transform());
        object->transform().SetPosition(at);
        auto* target = object->AddComponent<SlingshotMarkerTarget>();
        target->SetIcon("icon_slingshot_coin");
        target->SetCountsTowardsLimit(counts);
        target->SetHideWhenBehind(hideWhenBehind);
        // Registered when enabled; the fields came after, so again now.
        target->SetEnabled(false);
        target->SetEnabled(true);
        return target;
    }
    // Returns a copy, so a later call can not change a list that a test already holds. The
    // selector and its result vector are reused between calls, so entries left over from an
    // earlier selection would show up in the comparisons.
    std::vector<SlingshotMarkerTarget*> Select(int limit, Vector3 origin = {}) {
        selector.Select(registry->Targets(), *camera, origin, limit, result);
        return result;
    }
};

TEST_F(SelectorFixture, TheNearestCountedTargetsOffScreenGetMarkersUpToTheLimit) {
    // The farther target is made first, so the order of registration can not pass for the order by
    // distance.
    SlingshotMarkerTarget* far = Target("Far", {50.0f, 0.0f, 0.0f});
    SlingshotMarkerTarget* near = Target("Near", {30.0f, 0.0f, 0.0f});
    EXPECT_EQ(Select(2), (std::vector<SlingshotMarkerTarget*>{near, far})) << "nearer first";
    SlingshotMarkerTarget* middle = Target("Middle", {40.0f, 0.0f, 0.0f});
    EXPECT_EQ(Select(2), (std::vector<SlingshotMarkerTarget*>{near, middle}));
    // A limit of zero leaves no marker for counted targets, even though none of them is on screen.
    EXPECT_EQ(Select(0), (std::vector<SlingshotMarkerTarget*>{}));
    // Five counted targets and a limit of three.
    Target("Farther", {60.0f, 0.0f, 0.0f});
    Target("Farthest", {70.0f, 0.0f, 0.0f});
    // The limit applies after the ordering: the targets at 30, 40 and 50 units stay, those at 60
    // and 70 drop out, although Far was made before the two nearer ones.
    EXPECT_EQ(Select(3), (std::vector<SlingshotMarkerTarget*>{near, middle, far}));
}

TEST_F(SelectorFixture, TargetsAsFarAwayAreOrderedByTheirInstanceIds) {
    // All three lie exactly 40 units from the origin, so distance alone can not order them.
    SlingshotMarkerTarget* first = Target("First", {0.0f, 40.0f, 0.0f});
    SlingshotMarkerTarget* second = Target("Second", {40.0f, 0.0f, 0.0f});
    SlingshotMarkerTarget* third = Target("Third", {-40.0f, 0.0f, 0.0f});
    // The expected order holds only if an object made earlier has the smaller id, so that is
    // checked before the selection.
    ASSERT_LT(first->gameObject().GetInstanceID(), second->gameObject().GetInstanceID());
    EXPECT_EQ(Select(3), (std::vector<SlingshotMarkerTarget*>{first, second, third}));
    // The tie rule also decides who falls out at the limit: Third loses its place, which keeps the
    // choice the same from one call to the next.
    EXPECT_EQ(Select(2), (std::vector<SlingshotMarkerTarget*>{first, second}));
}

TEST_F(SelectorFixture, ACountedTargetOnScreenSilencesTheOtherCountedOnesButNotTheRest) {
    // The ticket does not count towards the limit. It is farther away than the coin and still gets
    // its marker, because the silencing concerns counted targets only.
    SlingshotMarkerTarget* ticket = Target("Ticket", {80.0f, 0.0f, 0.0f}, false);
    Target("Coin", {30.0f, 0.0f, 0.0f});
    // This one stands 10 units straight in front of the camera, in the middle of the view.
    SlingshotMarkerTarget* visible = Target("Visible", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Select(2), (std::vector<SlingshotMarkerTarget*>{ticket}));
    visible->SetCountsTowardsLimit(false);
    // Once the visible target no longer counts, the coin gets its marker back beside the ticket.
    // The visible one has none itself, being on screen, so the size is 2 and not 3.
    EXPECT_EQ(Select(2).size(), 2u) << "an uncounted target on screen silences nothing";
    visible->gameObject().SetActive(false);
    EXPECT_EQ(registry->Targets().size(), 2u) << "a disabled target unregisters";
}

TEST_F(SelectorFixture, ATargetBehindTheCharacterOrWithoutAnIconGetsNoMarker) {
    // Behind and Ahead both ask to be hidden when behind. Seen from the origin at x = 5 used
    // below, -30 is dropped and 30 is kept.
    Target("Behind", {-30.0f, 0.0f, 0.0f}, true, true);
    SlingshotMarkerTarget* ahead = Target("Ahead", {30.0f, 0.0f, 0.0f}, true, true);
    // At z = -50 this target is 40 units behind the camera, which stands at -10. It does not ask
    // to be hidden, so it keeps its marker.
    SlingshotMarkerTarget* plain = Target("Plain", {0.0f, 0.0f, -50.0f}, false);
    SlingshotMarkerTarget* blank = Target("Blank", {0.0f, 60.0f, 0.0f}, false);
    blank->SetIcon("");
    // Plain comes first although it is about 50 units from the origin and Ahead only 25: the
    // uncounted target is listed before the counted one. Blank is off screen too and is left out
    // for want of an icon.
    EXPECT_EQ(Select(2, {5.0f, 0.0f, 0.0f}), (std::vector<SlingshotMarkerTarget*>{plain, ahead}))
        << "behind the camera is off screen too";
}

TEST(SlingshotMarkerLayout, EdgePointsPerimeterWalkAndPlacementWithoutOverlap) {
    const Rect bounds = Rect::MinMaxRect(-400.0f, -800.0f, 400.0f, 800.0f);
    struct Edge {
        Vector2 direction, point;
    };
    // The direction is stretched from the centre until it meets the first edge, so its length does
    // not matter. For (-2, -8) the sides allow a factor of 400 / 2 = 200 and the bottom 800 / 8 =
    // 100; the smaller one gives (-200, -800). A direction of zero or nearly zero length has no
    // usable heading and goes to the middle of the bottom edge.
    const Edge edges[] = {{{1.0f, 0.0f}, {400.0f, 0.0f}},    {{0.0f, 3.0f}, {0.0f, 800.0f}},
                          {{1.0f, 1.0f}, {400.0f, 400.0f}},  {{-2.0f, -8.0f}, {-200.0f, -800.0f}},
                          {{0.0f, 0.0f}, {0.0f, -800.0f}},   {{0.001f, 0.0f}, {0.0f, -800.0f}}};
    for (const Edge& e : edges) {
        const Vector2 p = SlingshotMarkerLayout::ProjectToEdge(bounds, e.direction);
        EXPECT_NEAR(p.x, e.point.x, 1e-3f) << e.direction.x << "," << e.direction.y;
        EXPECT_NEAR(p.y, e.point.y, 1e-3f) << e.direction.x << "," << e.direction.y;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The walk starts at the bottom left corner and runs along the bottom (800), up the right side
    // (1600, to 2400), back along the top (to 3200) and down the left side (to 4800). So 900 is
    // 100 up the right side, and 4700 is 100 short of the start.
    const struct {
        float distance;
        Vector2 point;
    } walk[] = {{0, {-400, -800}}, {800, {400, -800}}, {900, {400, -700}}, {2400, {400, 800}},
                {2500, {300, 800}}, {3200, {-400, 800}}, {4700, {-400, -700}}};
    for (const auto& w : walk) {
        const Vector2 p = SlingshotMarkerLayout::PointOnPerimeter(bounds, w.distance);
        EXPECT_NEAR(p.x, w.point.x, 1e-3f) << w.distance;
        EXPECT_NEAR(p.y, w.point.y, 1e-3f) << w.distance;
    }

    // Five markers wanting the same point: each next one takes the nearest free point of the edge.
    const Vector2 size{210.0f, 250.0f};
    std::vector<Vector2> occupied;
    for (int i = 0; i < 5; ++i) {
        Vector2 placed;
        ASSERT_TRUE(SlingshotMarkerLayout::TryPlace(occupied, bounds, {400.0f, 0.0f}, size, 12.0f, placed)) << i;
        // The check runs before the new point joins the occupied ones; afterwards the marker would
        // collide with itself.
        EXPECT_TRUE(SlingshotMarkerLayout::Fits(placed, size, 12.0f, occupied)) << i;
        occupied.push_back(placed);
    }
    EXPECT_EQ(occupied[0], (Vector2{400.0f, 0.0f}));
    // On the right edge markers stack vertically, so the height counts: 250 plus the gap of 12 is
    // 262. The second marker may go up or down, hence the absolute value.
    EXPECT_NEAR(std::abs(occupied[1].y), 262.0f, 8.0f) << "one footprint plus the gap along the edge";
    EXPECT_EQ(occupied[1].x, 400.0f);

    // An edge without room: the marker is not placed.
    const Rect tiny = Rect::MinMaxRect(-10.0f, -10.0f, 10.0f, 10.0f);
    Vector2 placed;
    EXPECT_FALSE(SlingshotMarkerLayout::TryPlace({{0.0f, 0.0f}}, tiny, {10.0f, 0.0f}, size, 12.0f, placed));
}

TEST(SlingshotLevelMarker, TheDistanceShowsWholeMetresAndIsRewrittenOnlyWhenTheNumberChanges) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    // The template starts inactive, so the check of activeSelf after Show proves that Show itself
    // switches the marker on.
    rig.assets.Write("Marker.json", R"({"name": "Marker", "active": false, "components": [
        {"type": "RectTransform"},
        {"type": "SlingshotLevelMarker", "fields": {"icon": "Icon", "distanceText": "Distance", "arrowPivot": "Arrow"}}],
        "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Arrow", "components": [{"type": "RectTransform"}]},
                     {"name": "Distance", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
    Engine::GameObject* root = rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Marker");
    auto* marker = root->GetComponent<SlingshotLevelMarker>();
    auto* text = root->transform().Find("Distance")->gameObject().GetComponent<Engine::Text>();
    // The distance is cut to whole metres and not rounded: 12.9 reads as 12.
    marker->Show("icon_slingshot_coin", 12.9f, {300.0f, -20.0f}, {0.0f, 1.0f});
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(text->text(), "12 m");
    EXPECT_EQ(root->transform().localPosition(), (Vector3{300.0f, -20.0f, 0.0f}));
    // Turning the local x axis by the arrow's rotation gives the way it points. For the direction
    // (0, 1) that is a quarter turn, which leaves y at 1.
    const Vector3 arrowRight = root->transform().Find("Arrow")->rotation() * Vector3{1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(arrowRight.y, 1.0f, 1e-4f) << "the arrow turns towards the direction";
    // Writing 12 m again would look the same as leaving the text alone, so a foreign word is put
    // in its place; it survives only if Show does not touch the text.
    text->SetText("kept");
    marker->Show("icon_slingshot_coin", 12.1f, {300.0f, -20.0f}, {0.0f, 1.0f});
    EXPECT_EQ(text->text(), "kept") << "the same whole number: no rewrite";
    marker->Show("icon_slingshot_coin", 13.0f, {300.0f, -20.0f}, {0.0f, 1.0f});
    EXPECT_EQ(text->text(), "13 m");
}

}  // namespace

namespace {

// The panel over a whole 1080 x 1920 overlay canvas: marker centres keep half a footprint plus
// the padding inside the safe area, and no room leaves no bounds.
TEST(SlingshotLevelMarkersPanel, MarkerCentresKeepHalfAFootprintAndThePaddingInsideTheSafeArea) {
    UiTest::UiWorld ui;
    Engine::RectTransform& rect = ui.Rect("Panel", nullptr, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* panel = rect.gameObject().AddComponent<SlingshotGame::SlingshotLevelMarkersPanel>();
    ui.Layout();
    struct Case {
        Engine::Rect safe;
        bool valid;
        Engine::Vector2 min, max;
    };
    // Half a footprint is 105 by 125, and with the padding of 20 the centres keep 125 from the
    // sides and 145 from top and bottom. The second area runs from y = 60 to 1840, so it loses 60
    // below and 80 above as well, giving -755 to 735. The third is 250 wide, and 125 on each side
    // leaves nothing.
    const Case cases[] = {
        {Engine::Rect(0, 0, 1080, 1920), true, {-540 + 105 + 20, -960 + 125 + 20}, {540 - 125, 960 - 145}},
        {Engine::Rect(0, 60, 1080, 1780), true, {-415, -960 + 60 + 145}, {415, 960 - 80 - 145}},
        {Engine::Rect(400, 0, 250, 1920), false, {}, {}},
    };
    for (const Case& c : cases) {
        ui.input().SetSafeArea(c.safe);
        Engine::Rect bounds;
        ASSERT_EQ(panel->TryGetBounds(bounds), c.valid) << c.safe.x;
        // Without room the bounds hold no result to compare.
        if (!c.valid) continue;
        UiTest::ExpectNear(bounds.min(), c.min);
        UiTest::ExpectNear(bounds.max(), c.max);
    }
    // Without a level, a registry or a shooter it shows nothing, and makes nothing.
    panel->Refresh();
    EXPECT_TRUE(panel->Views().empty());
}

}  // namespace
