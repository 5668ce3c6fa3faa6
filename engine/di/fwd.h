#pragma once

// Forward declarations of the injection container's types, to keep headers light.
namespace Engine {
class DiContainer;
class Injector;
class ExtraArg;
class SignalBus;
class Connection;
class Installer;
class Context;
class ProjectContext;
class SceneContext;
class IResourceLoader;
class ITemplateInstantiator;
class IInitializable;
class ITickable;
class IFixedTickable;
class ILateTickable;
class IDisposable;
}  // namespace Engine
