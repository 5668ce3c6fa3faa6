#pragma once

// Forward declarations of the engine's math types, to keep headers light.
namespace Engine {
struct Mathf;
struct Vector2;
struct Vector2Int;
struct Vector3;
struct Vector3Int;
struct Vector4;
struct Quaternion;
class Matrix4x4;
struct Color;
struct Color32;
class ColorUtility;
struct Rect;
struct RectInt;
class Ray;
class Bounds;
struct BoundsInt;
class LayerMask;
class LayerNames;
struct Keyframe;
class AnimationCurve;
struct GradientColorKey;
struct GradientAlphaKey;
class Gradient;
}  // namespace Engine
