// The statue of the last attempt in a freshly built level: only for the level the attempt was made
// on, only once it took the pose, replaced by the next build, and refused for a template that is
// missing or saved active.
#include "slingshot/gameplay/slingshot_last_attempt_body_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_last_attempt_body_view.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::ISlingshotLevelAreaParent;
using SlingshotGame::SlingshotAttemptBodyData;
using SlingshotGame::SlingshotLastAttemptBodyService;

// Level source whose number the tests set directly. It starts at 3, which is why a pose for level
// 3 matches and one for level 2 does not. Its event exists to satisfy the interface and is not
// raised by MoveTo.
class FixedLevel final : public SlingshotGame::ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return number; }
    void MoveTo(int levelNumber) override { number = levelNumber; }
    Engine::Event<>& UpdatedEvent() override { return updated_; }
    int number = 3;

private:
    Engine::Event<> updated_;
};

// Hands out a parent that is null until the fixture fills it in, which happens before the service
// is initialized.
class ParentProvider final : public Thornvale::Core::IProvider<ISlingshotLevelAreaParent> {
public:
    ISlingshotLevelAreaParent* instance() const override { return parent; }
    ISlingshotLevelAreaParent* parent = nullptr;
};

// A statue of a root and one drawn child named Body.
std::string StatueTemplate(bool active) {
    // The active flag is spliced into the JSON, so the two templates written by the fixture differ
    // in that flag alone.
    return std::string(R"({"name": "Statue", "active": )") + (active ? "true" : "false") +
           R"(, "components": [{"type": "SlingshotLastAttemptBodyView", "fields": {"statueMaterial": "Stone"}}],
             "children": [{"name": "Body", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})";
}

// A recorded pose of two nodes, the root and its child "0". The root lies at (25, 0.5, 0) turned
// 90 degrees about z, since 0.7071068 is both the sine and the cosine of 45 degrees. Passing
// another child name gives a pose that does not fit the statue template.
SlingshotAttemptBodyData Pose(int levelNumber, const std::string& childName = "Body") {
    SlingshotAttemptBodyData body;
    body.LevelNumber = levelNumber;
    body.Nodes = {{"", "", {25, 0.5f, 0}, {0, 0, 0.7071068f, 0.7071068f}, {1, 1, 1}},
                  {"0", childName, {0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1}}};
    return body;
}

// Wires the service to a real level parent, a real progress service and a level number under the
// test's control. The rig is declared first and the service last, so the world and the container
// outlive the service.
struct ServiceFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    SlingshotGame::SlingshotLevelAreaParent* parent = nullptr;
    std::shared_ptr<SlingshotGame::SlingshotLevelProgressService> progress =
        std::make_shared<SlingshotGame::SlingshotLevelProgressService>();
    std::shared_ptr<FixedLevel> levels = std::make_shared<FixedLevel>();
    std::shared_ptr<SlingshotGame::SlingshotGameSettings> settings =
        std::make_shared<SlingshotGame::SlingshotGameSettings>();
    SlingshotLastAttemptBodyService service;

    ServiceFixture() {
        // The signal is declared before the service initializes and before a test fires it.
        rig.container.signalBus().DeclareSignal<SlingshotGame::SlingshotLevelCreated>();
        rig.assets.Write("Areas/Area.json", SlingshotTestSupport::AreaTemplate("Area"));
        rig.assets.Write("Stone.json", R"({"name": "Stone"})");
        rig.assets.Write("Statue.json", StatueTemplate(false));
        rig.assets.Write("ActiveStatue.json", StatueTemplate(true));
        auto collection = std::make_shared<SlingshotGame::SlingshotLevelAreaCollection>();
        // One area is enough although the tests build level 3: CreateLevel is expected to succeed
        // for a number beyond the length of this list.
        collection->Levels = {"Areas/Area"};
        parent = rig.world.CreateGameObject("LevelAreaParent")
                     ->AddComponent<SlingshotGame::SlingshotLevelAreaParent>();
        parent->Use(&rig.container, collection);
        auto provider = std::make_shared<ParentProvider>();
        provider->parent = parent;
        settings->SetLastAttemptBodyPrefab("Statue");
        service.Use({&rig.container.signalBus(), progress, levels, provider, settings, &rig.container});
        service.Initialize();
    }
    // Dispose runs in the destructor body, while the bus, the parent and the world are still
    // alive.
    ~ServiceFixture() override { service.Dispose(); }

    // The level is built again and the signal fires, as the switch to the menu does; the frame ends.
    void BuildLevel() {
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_TRUE(parent->CreateLevel(levels->number));
        rig.container.signalBus().Fire(SlingshotGame::SlingshotLevelCreated{});
        rig.world.Step(1);
    }
    // The statues under the live level.
    std::vector<Engine::GameObject*> Statues() const {
        std::vector<Engine::GameObject*> found;
        // Without a live level the result is an empty list. The search covers direct children of
        // the area, so a statue placed deeper would not be counted.
        if (SlingshotGame::SlingshotLevelArea* area = parent->Level())
            for (Engine::Transform* child : area->transform().children())
                if (child->gameObject().GetComponent<SlingshotGame::SlingshotLastAttemptBodyView>())
                    found.push_back(&child->gameObject());
        return found;
    }
};

TEST_F(ServiceFixture, TheStatueStandsOnlyInTheLevelOfTheLastAttemptAndOnlyAfterOne) {
    BuildLevel();
    EXPECT_TRUE(Statues().empty()) << "no attempt yet";
    progress->RegisterDistance(25, Pose(2));
    BuildLevel();
    EXPECT_TRUE(Statues().empty()) << "the attempt was made on another level";

    // The distance is the same 25 as before, yet the statue appears below: the last attempt's body
    // is replaced even when the distance does not grow.
    progress->RegisterDistance(25, Pose(3));
    BuildLevel();
    const std::vector<Engine::GameObject*> statues = Statues();
    // The size is asserted because the following lines index the first element.
    ASSERT_EQ(statues.size(), 1u);
    // The template was saved inactive, so being active here means the service switched the statue
    // on after it was posed.
    EXPECT_TRUE(statues[0]->activeInHierarchy());
    EXPECT_EQ(service.Statue(), statues[0]);
    // The root node of the pose is applied as a local position under the level area.
    EXPECT_EQ(statues[0]->transform().localPosition(), Engine::Vector3(25, 0.5f, 0));

    // The next build, and a second signal without one, each leave one statue.
    BuildLevel();
    EXPECT_EQ(Statues().size(), 1u);
    // This time the area is not rebuilt, so the old statue does not vanish with its level and the
    // service has to remove it. The step lets the frame end before the statues are counted.
    rig.container.signalBus().Fire(SlingshotGame::SlingshotLevelCreated{});
    rig.world.Step(1);
    EXPECT_EQ(Statues().size(), 1u);
    progress->Reset();
    BuildLevel();
    EXPECT_TRUE(Statues().empty()) << "the progress was reset";
}

// The pose names its child "Chest" while the template's child is "Body". That mismatch alone makes
// the pose incompatible, as the node path and the count of nodes still agree.
TEST_F(ServiceFixture, AStatueThatCannotTakeThePoseIsNeverShownAndIsGone) {
    progress->RegisterDistance(25, Pose(3, "Chest"));
    Engine::LogCapture log;
    BuildLevel();
    EXPECT_TRUE(Statues().empty());
    EXPECT_EQ(service.Statue(), nullptr);
    // The whole list of warnings is compared, so a second warning from the same build would fail
    // the test too.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{SlingshotGame::SlingshotLastAttemptBodyView::kIncompatiblePose});
}

// Both cases share one fixture and one registered pose. A valid pose for the current level is in
// place, so the template is the remaining reason for not making a statue.
TEST_F(ServiceFixture, AMissingOrActiveTemplateMakesNoStatueAfterItsWarning) {
    progress->RegisterDistance(25, Pose(3));
    const std::pair<std::string, std::string> cases[] = {
        {"", SlingshotLastAttemptBodyService::kPrefabMissing},
        {"ActiveStatue", SlingshotLastAttemptBodyService::kPrefabActive},
    };
    for (const auto& [prefab, warning] : cases) {
        // The setting changes after the service was initialized, and the next build is expected to
        // use the new value.
        settings->SetLastAttemptBodyPrefab(prefab);
        // A fresh capture for each case keeps the first warning out of the second comparison.
        Engine::LogCapture log;
        BuildLevel();
        EXPECT_TRUE(Statues().empty()) << prefab;
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning), std::vector<std::string>{warning}) << prefab;
    }
}

}  // namespace
