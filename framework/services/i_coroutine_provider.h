#pragma once
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"

namespace Thornvale::Utils {

// Runs timed routines for plain services, which have no component of their own to host them.
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;
    // Starts the routine (its first step runs before this returns) and gives its handle.
    virtual Engine::Coroutine StartCoroutine(Engine::Routine routine) = 0;
    // Stops it: it runs no further step. An empty or ended handle is ignored.
    virtual void StopCoroutine(const Engine::Coroutine& coroutine) = 0;
};

}  // namespace Thornvale::Utils
