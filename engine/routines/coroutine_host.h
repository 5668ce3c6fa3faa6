#pragma once
#include "engine/core/component.h"
#include "engine/routines/coroutine.h"

namespace Engine {

// A component that only hosts routines: plain services (which are not components) run
// theirs on one, on an object of its own, so they live as long as that object.
class CoroutineHost : public Component {
public:
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();
    size_t runningCount() const;
    const char* TypeName() const override { return "CoroutineHost"; }
};

}  // namespace Engine
