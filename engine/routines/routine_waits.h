#pragma once
#include <functional>
#include <utility>

namespace Engine {

// What a routine can co_await (besides another routine, a Coroutine handle and a Task).
// Frame waits never resume in the routine pass they were started in.

// Resumes in phase 4 of the next frame, after Update.
struct NextFrame {};
// Resumes in phase 7 of this frame (the next frame's when started in phase 7 or between
// frames), before the frame's deferred destruction.
struct WaitForEndOfFrame {};
// Resumes in phase 2 after the next fixed step's physics; no fixed step, no resume.
struct WaitForFixedUpdate {};
// Resumes in phase 4 of the first later frame whose time().timeAsDouble() reaches the time
// of the wait plus `seconds` (game time: slower under a lower time scale, frozen at 0).
struct WaitForSeconds {
    float seconds = 0.0f;
};
// As WaitForSeconds, on time().realtimeSinceStartupAsDouble(): ignores the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

// Base of wait objects with a condition, asked in phase 4 of every frame after the wait
// started until it answers false. The object must outlive the wait (a temporary in the
// co_await expression does).
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() = 0;
};

// Waits until the predicate holds.
class WaitUntil final : public CustomWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Waits while the predicate holds.
class WaitWhile final : public CustomWait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

}  // namespace Engine
