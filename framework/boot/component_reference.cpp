/*
 * Finds a component from an object reference and a type name read from scene data.
 */
#include "framework/boot/component_reference.h"

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void ComponentReference::Visit(Engine::FieldVisitor& visitor) {
    visitor.Field("object", object);
    visitor.Field("type", type);
}

Engine::Component* ComponentReference::Resolve() const {
    Engine::GameObject* go = object.Get();
    if (!go || type.empty()) return nullptr;
    // The name must match exactly, and a component about to be destroyed does not hide a later
    // live one.
    for (const auto& component : go->components())
        if (!component->IsDestroyPending() && type == component->TypeName()) return component.get();
    return nullptr;
}

}  // namespace Bowfolk
