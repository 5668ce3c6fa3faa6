#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/object_table.h"

namespace Engine {

// A weak handle to a world object: reads as empty once the object is destroyed.
// Hold scene objects through Ref<T>, never through a raw pointer kept across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : table_(other.table_), handle_(other.handle_), cached_(other.cached_) {}

    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    T* Get() const {
        if (!table_) return nullptr;
        Object* o = table_->Resolve(handle_);
        return o ? cached_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when this handle once named an object (alive or not).
    bool WasSet() const { return table_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    void Reset(T* object = nullptr);

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<ObjectTable> table_;
    ObjectHandle handle_;
    T* cached_ = nullptr;
};

// Shared access to a world's table, so Ref<T> can live in headers without world.h.
std::shared_ptr<ObjectTable> ObjectTableOf(const Object& object);

template <typename T>
void Ref<T>::Reset(T* object) {
    if (!object) {
        table_.reset();
        handle_ = {};
        cached_ = nullptr;
        return;
    }
    const Object* base;
    if constexpr (std::is_base_of_v<Object, T>) {
        base = static_cast<const Object*>(object);
    } else {
        // An interface a component implements.
        base = dynamic_cast<const Object*>(object);
    }
    if (!base) {
        Reset(nullptr);
        return;
    }
    table_ = ObjectTableOf(*base);
    handle_ = base->handle();
    cached_ = object;
}

}  // namespace Engine
