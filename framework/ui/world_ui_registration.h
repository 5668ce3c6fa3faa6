#pragma once

// What the framework's world-space UI registers while the program starts; call once before the
// first scene loads (RegisterFrameworkComponents is the natural place). Safe to call more than once.
namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace Bowfolk {

// HealthBar and LookAtCamera, by the names templates use.
void RegisterWorldUiComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
