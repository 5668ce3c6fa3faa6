#pragma once

// Forward declarations of the engine's core types, to keep headers light.
namespace Engine {
class Object;
class GameObject;
class Component;
class Transform;
class World;
class Scene;
class Time;
class IClock;
class Injector;
class Collider;
class FieldVisitor;
struct Collision;
template <typename T>
class Ref;
}  // namespace Engine
