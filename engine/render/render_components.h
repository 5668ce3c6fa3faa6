#pragma once

namespace Engine {

// Registers the cameras, renderers, mesh filters and lights by name; RegisterEngineComponents calls it.
void RegisterRenderComponents();

}  // namespace Engine
