#pragma once
#include "engine/di/context.h"

namespace Engine {

// The application-wide context: the root of the container chain, living for the whole run.
// Objects its bindings make in the world survive scene loads. It binds the World itself.
// It must outlive every scene context below it.
class ProjectContext : public Context {
public:
    explicit ProjectContext(World& world);
};

}  // namespace Engine
