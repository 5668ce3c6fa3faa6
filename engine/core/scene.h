/*
 * Records what a scene is called, where it was loaded from and which root objects it holds, in
 * order. The root list stores plain pointers and frees nothing, so dropping a Scene does not
 * destroy its objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/sibling_list.h"

namespace Engine {

// A loaded (or loading) scene: its name, build index and root objects in order.
class Scene {
public:
    Scene(int handle, std::string name, int buildIndex)
        : handle_(handle), name_(std::move(name)), buildIndex_(buildIndex) {}

    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    bool isLoaded() const { return isLoaded_; }
    void SetLoaded(bool loaded) { isLoaded_ = loaded; }
    // Root objects in sibling order.
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_.items(); }
    // Subtracts the holes left by removals, so counting does not compact the list as
    // GetRootGameObjects does.
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    int handle_;
    std::string name_;
    int buildIndex_;
    std::string path_;
    bool isLoaded_ = false;
    // Transform edits this directly when a root changes its place.
    SiblingList<GameObject> roots_;
};

}  // namespace Engine
