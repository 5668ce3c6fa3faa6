#pragma once

// The two registries each layer's Register...Components(registry) and Register...Modules(catalog)
// fill for the running program, declared only, for the layers' registration headers.
namespace Engine {
class ComponentRegistry;
}  // namespace Engine
namespace Thornvale::Core {
class ModuleCatalog;
}  // namespace Thornvale::Core
