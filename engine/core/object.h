#pragma once
#include <memory>
#include <string>

#include "engine/core/object_table.h"

namespace Engine {

class World;

// Base of everything the world owns (objects and components): a name, an identity that
// Ref<T> can test for life, and the world it lives in.
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the object's life and never reused within a world.
    int64_t GetInstanceID() const { return instanceId_; }
    World& world() const { return *world_; }
    ObjectHandle handle() const { return handle_; }
    // True from the moment Destroy was asked until the object is gone at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    Object() = default;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    World* world_ = nullptr;
    ObjectHandle handle_;
    int64_t instanceId_ = 0;
    bool destroyPending_ = false;
};

}  // namespace Engine
