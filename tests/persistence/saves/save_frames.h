#pragma once
// A save scheduler for tests of a player's action that must be whole in one frame: the game
// commits a frame's preferences and its requested save together in the frame's late tick, so
// what an action changed is on disk whole exactly when all of it was changed before one late
// tick and a save was asked for before that tick. At every late tick of the world this calls the
// test's look with whether a save was asked for since the last one; the look reads what that
// tick would commit.
#include <functional>
#include <utility>

#include "engine/core/connection.h"
#include "engine/core/world.h"
#include "persistence/saves/save_scheduler.h"

namespace SaveTesting {

class SaveFrames final : public Thornvale::Saves::ISaveScheduler {
public:
    using Look = std::function<void(bool saveAsked)>;

    explicit SaveFrames(Engine::World& world)
        // After the late ticks, the save scheduler's among them, so the frame's changes are all in.
        : hook_(world.AddHook(Engine::FramePhase::LateUpdate, Engine::HookOrder::Tweens + 100, [this] {
              const bool asked = asked_;
              asked_ = false;
              if (look_) look_(asked);
          })) {}

    void ScheduleSave() override { asked_ = true; }
    void Watch(Look look) { look_ = std::move(look); }

private:
    bool asked_ = false;
    Look look_;
    Engine::Connection hook_;
};

}  // namespace SaveTesting
