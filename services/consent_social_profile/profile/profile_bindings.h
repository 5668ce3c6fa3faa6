#pragma once

namespace Engine {
class DiContainer;
}

namespace UserProfilePackage {

// The profile client's shared instances (Defaults) and its starter, late-initialised by the
// start-up sequence.
void BindProfileBackend(Engine::DiContainer& container);

}  // namespace UserProfilePackage
