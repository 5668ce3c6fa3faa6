#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Engine::Testing {

using Journal = std::vector<std::string>;

// Notes "update <frame>" in a journal each Update, so tests can see where continuations land.
class UpdateRecorder : public Component {
public:
    Journal* log = nullptr;

protected:
    void Update() override {
        if (log) log->push_back("update " + std::to_string(world().time().frameCount()));
    }
};

}  // namespace Engine::Testing
