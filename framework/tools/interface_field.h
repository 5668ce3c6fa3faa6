#pragma once
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Tools {

// A data field that holds a reference to an engine object (a component, mostly).
class InterfaceField {
public:
    virtual ~InterfaceField() = default;

    Engine::Object* object() const { return value.Get(); }
    // Whether TrySetFromObject would take the object.
    virtual bool CanBeSetFromObject(Engine::Object* obj) const = 0;

    Engine::Ref<Engine::Object> value;
};

// A reference to whatever engine object implements the interface T, exposed as a T. Templates
// name the object; its component that is a T is taken.
template <typename T>
class Interface final : public InterfaceField {
public:
    // The object as a T, or nothing when it is not one (or is gone).
    T* Item() const { return dynamic_cast<T*>(value.Get()); }
    operator T*() const { return Item(); }  // NOLINT(google-explicit-constructor)
    // Keeps the item when it is an engine object; anything else clears the reference.
    void SetItem(T* item) { value = item ? dynamic_cast<Engine::Object*>(item) : nullptr; }

    // Nothing clears the reference; a T is kept; a scene object gives its component that is a
    // T; anything else leaves the reference as it was.
    void TrySetFromObject(Engine::Object* obj) {
        if (!obj) {
            value = nullptr;
        } else if (dynamic_cast<T*>(obj)) {
            value = obj;
        } else if (auto* gameObject = dynamic_cast<Engine::GameObject*>(obj)) {
            SetFromGameObject(*gameObject);
        }
    }
    bool CanBeSetFromObject(Engine::Object* obj) const override {
        return dynamic_cast<T*>(obj) != nullptr || dynamic_cast<Engine::GameObject*>(obj) != nullptr;
    }
    // The object's component that is a T; nothing when it has none.
    void SetFromGameObject(Engine::GameObject& gameObject) {
        T* component = gameObject.GetComponent<T>();
        value = component ? dynamic_cast<Engine::Object*>(component) : nullptr;
    }
};

// In templates an interface field is the path of the object whose component implements T.
template <typename T>
void VisitValue(Engine::FieldVisitor& v, std::string_view name, Interface<T>& field) {
    Engine::ReferenceSlot slot;
    slot.ref = &field;
    slot.targetType = "Component";
    slot.get = [](const void* f) -> Engine::Object* { return static_cast<const Interface<T>*>(f)->object(); };
    slot.assign = [](void* f, Engine::GameObject* target) -> bool {
        auto& typed = *static_cast<Interface<T>*>(f);
        if (!target) {
            typed.value = nullptr;
            return true;
        }
        typed.SetFromGameObject(*target);
        return typed.object() != nullptr;
    };
    v.Reference(name, slot);
}

}  // namespace Thornvale::Tools
