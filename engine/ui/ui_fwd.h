#pragma once

// Forward declarations of the UI types, to keep headers light.
namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Graphic;
class Image;
class Text;
class Selectable;
class Button;
class Toggle;
class ToggleGroup;
class Slider;
class Dropdown;
class InputField;
class ScrollRect;
class Mask;
class RectMask2D;
class LayoutElement;
class LayoutGroup;
class ContentSizeFitter;
class SafeArea;
class EventSystem;
class UiSystem;
class IUiCamera;
class ITextMeasurer;
struct PointerEventData;
}  // namespace Engine
