/*
 * Supplies the animation tests with a controller described as JSON text, a helper that parses it,
 * and world options with a fixed frame length and seed. The particle and trail fixtures take just
 * the options, so a change there shifts the counts and positions those tests expect.
 */
#pragma once
#include <memory>

#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"

// A door controller used by the animation tests: a looping idle with events, a trigger into an
// opening that leads on by exit time, an any-state flinch, and a second layer.
namespace AnimatorTest {

// States and parameters are tied together by name, so a rename has to be repeated in the
// transitions and conditions; "Open" is both a trigger and a state. Level starts at 2, which
// already meets the "Greater" 1 condition on the way to Tired.
inline constexpr const char* kDoorController = R"({
  "parameters": [
    { "name": "Open", "type": "Trigger" },
    { "name": "Speed", "type": "Float", "default": 1 },
    { "name": "Hurt", "type": "Bool" },
    { "name": "Level", "type": "Int", "default": 2 }
  ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle", "weight": 0.25,
      "states": [
        { "name": "Idle", "length": 1, "loop": true, "speedParameter": "Speed",
          "events": [ { "time": 0, "function": "IdleStart" }, { "time": 0.5, "function": "Step", "int": 1 } ],
          "transitions": [
            { "to": "Opening", "conditions": [ { "parameter": "Open", "mode": "If" } ] },
            { "to": "Tired", "hasExitTime": true, "exitTime": 3,
              "conditions": [ { "parameter": "Level", "mode": "Greater", "threshold": 1 } ] } ] },
        { "name": "Opening", "length": 0.5,
          "events": [ { "time": 1, "function": "Opened", "string": "door", "float": 2.5 } ],
          "transitions": [ { "to": "Open", "hasExitTime": true, "exitTime": 1, "duration": 0.2 } ] },
        { "name": "Open", "length": 2, "loop": true, "tag": "Done" },
        { "name": "Tired", "clip": "Idle" },
        { "name": "Flinch", "length": 0.3,
          "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }
      ],
      "anyState": [ { "to": "Flinch", "conditions": [ { "parameter": "Hurt", "mode": "If" } ] } ] },
    { "name": "Shield", "weight": 0, "defaultState": "Down",
      "states": [ { "name": "Down", "length": 1 }, { "name": "Up", "length": 1 } ] }
  ]
})";

inline std::shared_ptr<const Engine::AnimatorController> Door() {
    return Engine::AnimatorController::FromText(kDoorController, "Door");
}

inline Engine::WorldOptions TenthSecondFrames() {
    Engine::WorldOptions options;
    // Step(n) therefore covers n * 0.1 s, so Step(5) is half a second.
    options.frameDelta = 0.1;
    options.seed = 3;
    return options;
}

}  // namespace AnimatorTest
