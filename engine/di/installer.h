#pragma once
#include "engine/di/fwd.h"

namespace Engine {

// Adds a group of bindings to a container; a context runs its installers in order. It is a
// plain interface so a scene component can be an installer too (fields pointing at scene objects).
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Engine
