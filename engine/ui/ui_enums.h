#pragma once
// The UI's enumerations, with the names templates spell them by.
#include "engine/serialization/field_visitor.h"

// An enum's value names for data: a table and the FieldEnumNames the field visitor looks up.
#define BOWFOLK_UI_ENUM_NAMES(Type, ...)                         \
    inline constexpr EnumEntry k##Type##Names[] = {__VA_ARGS__}; \
    constexpr EnumNames FieldEnumNames(Type) {                   \
        return {#Type, k##Type##Names};                          \
    }

namespace Engine {

// Where a canvas draws: over the screen in pixels, in front of a camera, or in the world.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
BOWFOLK_UI_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2})

// How a root canvas turns screen pixels into its own units.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
BOWFOLK_UI_ENUM_NAMES(CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})

// A position in a box: text alignment and the child alignment of layout groups.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
BOWFOLK_UI_ENUM_NAMES(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                      {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                      {"LowerRight", 8})

// Whether text wraps at the rectangle's width or runs past it.
enum class HorizontalWrapMode { Wrap, Overflow };
BOWFOLK_UI_ENUM_NAMES(HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1})

// Whether lines below the rectangle are cut or drawn.
enum class VerticalWrapMode { Truncate, Overflow };
BOWFOLK_UI_ENUM_NAMES(VerticalWrapMode, {"Truncate", 0}, {"Overflow", 1})

// How an image fills its rectangle.
enum class ImageType { Simple, Sliced, Tiled, Filled };
BOWFOLK_UI_ENUM_NAMES(ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3})

// The shape a filled image grows in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
BOWFOLK_UI_ENUM_NAMES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
                      {"Radial360", 4})

// How a selectable shows its state.
enum class SelectableTransition { None, ColorTint };
BOWFOLK_UI_ENUM_NAMES(SelectableTransition, {"None", 0}, {"ColorTint", 1})

// The way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
BOWFOLK_UI_ENUM_NAMES(SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                      {"TopToBottom", 3})

// Which characters an input field accepts.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
BOWFOLK_UI_ENUM_NAMES(InputContentType, {"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2},
                      {"Alphanumeric", 3}, {"Password", 4})

// The corner a grid starts filling from.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
BOWFOLK_UI_ENUM_NAMES(GridCorner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3})

// The direction a grid fills first.
enum class GridAxis { Horizontal, Vertical };
BOWFOLK_UI_ENUM_NAMES(GridAxis, {"Horizontal", 0}, {"Vertical", 1})

// What fixes a grid's column or row count.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
BOWFOLK_UI_ENUM_NAMES(GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2})

// How a content size fitter sizes its rectangle on one axis.
enum class FitMode { Unconstrained, MinSize, PreferredSize };
BOWFOLK_UI_ENUM_NAMES(FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2})

// How a scroll view treats content dragged past its edges.
enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
BOWFOLK_UI_ENUM_NAMES(ScrollMovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2})

// An edge of a parent rectangle.
enum class RectEdge { Left, Right, Top, Bottom };

// One of the two axes of a rectangle.
enum class RectAxis { Horizontal, Vertical };

}  // namespace Engine
