#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine {
class FieldVisitor;
}

namespace Bowfolk {

// A reference to one component of a scene object in scene data: the object's path and the
// component's registered type name. Either may be left out, which makes an empty entry.
struct ComponentReference {
    Engine::Ref<Engine::GameObject> object;
    std::string type;

    void Visit(Engine::FieldVisitor& visitor);
    // The first such component of the object, or null for an empty entry.
    Engine::Component* Resolve() const;
};

}  // namespace Bowfolk
