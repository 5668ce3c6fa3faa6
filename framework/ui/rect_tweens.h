#pragma once
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace Engine {
class Random;
class RectTransform;
}  // namespace Engine

namespace Thornvale::UI {

// Tweens of a UI rectangle's size and anchored position that the bars and widgets share; each is
// filed under the rectangle and dies quietly with it.
namespace RectTweens {

// The rectangle's size (sizeDelta) to `size` over `duration`.
Engine::Tween SizeTo(Engine::RectTransform& rect, const Engine::Vector2& size, float duration);
// The anchored position to `target` over `duration`.
Engine::Tween AnchorTo(Engine::RectTransform& rect, const Engine::Vector2& target, float duration);
// Random jolts of the anchored position around where it is, ending where it started. The jolts
// are drawn from `random`: a bar's shake keeps its own generator, so it never shifts the draws a
// battle takes from the world's shared one.
Engine::Tween ShakeAnchor(Engine::RectTransform& rect, float duration, const Engine::Vector2& strength,
                          int vibrato, float randomness, bool snapping, bool fadeOut, Engine::Random& random);

}  // namespace RectTweens
}  // namespace Thornvale::UI
