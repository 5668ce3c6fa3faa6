/*
 * Builds the dotted preview of a shot from a JSON template and checks where its points lie and how
 * they look. The template's child serves as the pattern for the points, and the settings give
 * their number and the time between them. Points are made when the preview starts up and stay
 * hidden until a valid shot is shown; an invalid shot hides them again.
 */
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_instantiator.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::SlingshotShootTrajectory;
using SlingshotGame::SlingshotShotData;

struct PreviewFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    std::shared_ptr<SlingshotGame::SlingshotGameSettings> settings =
        std::make_shared<SlingshotGame::SlingshotGameSettings>();

    // Writes a template around the given child JSON, instantiates it and returns the running
    // preview. The settings are injected during instantiation, and the step afterwards lets the
    // component start. The tests set the point count before this call because the points already
    // exist when it returns.
    SlingshotShootTrajectory* Make(const std::string& children) {
        rig.assets.Write("Preview.json",
                         R"({"name": "Preview", "components": [{"type": "SlingshotShootTrajectory"}],
            "children": [)" + children +
                             "]}");
        Engine::InstantiateOptions options;
        options.inject = [this](Engine::GameObject& root) {
            root.GetComponent<SlingshotShootTrajectory>()->Use(settings);
        };
        auto* preview = rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>()
                            .Instantiate("Preview", options)
                            ->GetComponent<SlingshotShootTrajectory>();
        rig.world.Step(1);
        return preview;
    }
};

// A shot from the origin with velocity (10, 10) under gravity of -10, so its height is 10t - 5t^2.
// The speed and angle passed beside it agree with that velocity: sqrt(200) is 14.142, at 45
// degrees.
const SlingshotShotData kShot(Vector3{}, Vector3(10, 10, 0), {}, 14.142f, 45.0f, 0.5f, 0.5f,
                              Vector3(0, -10, 0));

TEST_F(PreviewFixture, APreviewWithoutAChildPointWarnsAndDrawsNothing) {
    // The capture has to start before Make, as the warning comes while the preview starts up.
    Engine::LogCapture log;
    SlingshotShootTrajectory* preview = Make("");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "SlingshotShootTrajectory needs one child point as its template."));
    preview->Show(kShot, 1.0f);
    EXPECT_TRUE(preview->Points().empty());
}

TEST_F(PreviewFixture, TheChildIsCopiedIntoThePointsWhichFollowTheShotAndFadeAlongIt) {
    settings->trajectoryPointsCount = 4;
    settings->trajectoryStep = 0.1f;
    SlingshotShootTrajectory* preview =
        Make(R"({"name": "Dot", "transform": {"scale": {"x": 2, "y": 2, "z": 2}},
        "components": [{"type": "SpriteRenderer", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 0.8}}}]})");
    ASSERT_EQ(preview->Points().size(), 4u);
    EXPECT_EQ(preview->VisibleCount(), 0) << "hidden until a shot is shown";
    preview->Show(kShot, 0.5f);
    EXPECT_EQ(preview->VisibleCount(), 4);
    // Each point one step further along the parabola, from the origin lifted by the offset.
    for (int i = 0; i < 4; ++i) {
        // The first point lies one step along the path, not at the origin. At t = 0.1 it is at (1,
        // 1.95) and the fourth, at t = 0.4, is at (4, 4.2), both including the lift of 1.
        const float t = 0.1f * static_cast<float>(i + 1);
        const Vector3 p = preview->Points()[static_cast<size_t>(i)].Get()->position();
        EXPECT_NEAR(p.x, 10.0f * t, 1e-4f);
        EXPECT_NEAR(p.y, 1.0f + 10.0f * t - 5.0f * t * t, 1e-4f);
    }
    // The look by place on the line: scale and alpha fall from 1 to 0 along the default curves.
    const auto* first = preview->Points()[0].Get();
    const auto* last = preview->Points()[3].Get();
    // The curve multiplies the template's own scale of 2, so the line starts at 2 and ends at 0.
    // The last point still counts as visible at scale 0.
    EXPECT_NEAR(first->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(last->localScale().x, 0.0f, 1e-5f);
    // Three factors meet in the alpha: the template's 0.8, the 0.5 passed to Show and the curve's
    // 1 at the start, which gives 0.4. The opacity passed to Show leaves the scale alone.
    EXPECT_NEAR(first->gameObject().GetComponent<Engine::SpriteRenderer>()->color().a, 0.4f, 1e-5f);
    EXPECT_NEAR(last->gameObject().GetComponent<Engine::SpriteRenderer>()->color().a, 0.0f, 1e-5f);
    preview->Show(SlingshotShotData::Invalid({}), 1.0f);
    EXPECT_EQ(preview->VisibleCount(), 0);
}

// With a single point, a place reckoned as index / (count - 1) would be 0 / 0. The point must take
// the start of the curves, and a NaN scale would fail the comparison below.
TEST_F(PreviewFixture, ASinglePointTakesTheLookOfTheLineStart) {
    settings->trajectoryPointsCount = 1;
    SlingshotShootTrajectory* preview =
        Make(R"({"name": "Dot", "components": [{"type": "SpriteRenderer"}]})");
    ASSERT_EQ(preview->Points().size(), 1u);
    preview->Show(kShot, 1.0f);
    EXPECT_NEAR(preview->Points()[0].Get()->localScale().x, 1.0f, 1e-5f);
}

}  // namespace
