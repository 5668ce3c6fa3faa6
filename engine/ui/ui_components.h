#pragma once

namespace Engine {

// Registers the UI's component types with the component registry (templates name them).
void RegisterUiComponents();

}  // namespace Engine
