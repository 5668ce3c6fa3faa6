/*
 * Checks which collider contacts make the finish count as reached, and how often that is reported.
 * The fixture instantiates one small template with the finish, a stuntman that has an arm, and an
 * unrelated rock, then passes their colliders one at a time to the finish's trigger callback. A
 * subscription to the finish's event counts the reports, so the event and the Reached flag can be
 * compared after a touch. ResetFinish separates one attempt from the next.
 */
#include "slingshot/world/slingshot_finish.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/scene/template_instantiator.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::SlingshotFinish;
using SlingshotGame::SlingshotStuntman;

// A stuntman with a limb, and the finish; the trigger's contact is delivered by hand so each
// collider can be offered on its own.
struct FinishFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    SlingshotFinish* finish = nullptr;
    Engine::Collider* body = nullptr;
    Engine::Collider* limb = nullptr;
    Engine::Collider* stranger = nullptr;
    int reached = 0;
    Engine::Connection heard;

    FinishFixture() {
        // The stuntman and the rock stand 20 and 40 units from the finish and the test does not
        // step the world, so the contacts it sees are those passed to Touch.
        rig.assets.Write("Pieces.json", R"({"name": "Pieces", "children": [
            {"name": "Finish", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                              {"type": "SlingshotFinish"}]},
            {"name": "Stuntman", "transform": {"position": {"x": -20, "y": 0, "z": 0}},
             "components": [{"type": "SphereCollider"}, {"type": "SlingshotStuntman"}],
             "children": [{"name": "Arm", "components": [{"type": "SphereCollider"}]}]},
            {"name": "Rock", "transform": {"position": {"x": -40, "y": 0, "z": 0}},
             "components": [{"type": "SphereCollider"}]}]})");
        Engine::GameObject* root =
            rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Pieces");
        finish = root->transform().Find("Finish")->gameObject().GetComponent<SlingshotFinish>();
        body = root->transform().Find("Stuntman")->gameObject().GetComponent<Engine::Collider>();
        limb = root->transform().Find("Stuntman/Arm")->gameObject().GetComponent<Engine::Collider>();
        stranger = root->transform().Find("Rock")->gameObject().GetComponent<Engine::Collider>();
        heard = finish->OnReached().Subscribe([this](SlingshotStuntman&) { ++reached; });
    }
    // The cast makes the call through the base type, so access is checked against
    // Engine::Component's declaration and not against SlingshotFinish's.
    void Touch(Engine::Collider& other) { static_cast<Engine::Component*>(finish)->OnTriggerEnter(other); }
};

TEST_F(FinishFixture, OnlyTheStuntmansFinishColliderReachesItOncePerAttempt) {
    Touch(*stranger);
    Touch(*limb);
    EXPECT_FALSE(finish->Reached()) << "a limb in flight or something else does not count";
    EXPECT_EQ(reached, 0);
    Touch(*body);
    EXPECT_TRUE(finish->Reached());
    Touch(*body);
    Touch(*limb);
    EXPECT_EQ(reached, 1) << "a second touch raises nothing";

    // The reset clears the flag and arms the event again: the next touch of the body takes the
    // count from 1 to 2, where the repeated touch before it left the count at 1.
    finish->ResetFinish();
    EXPECT_FALSE(finish->Reached());
    Touch(*body);
    EXPECT_EQ(reached, 2);
}

}  // namespace
