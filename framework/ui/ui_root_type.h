#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {

// Which of the toolkit's UI roots a window goes under: one kept across scenes, one per scene,
// or one drawn in front of the scene's camera.
enum class UIRootType : int32_t { Global = 1, Local = 2, Camera = 3 };

inline constexpr Engine::EnumEntry kUIRootTypeNames[] = {{"Global", 1}, {"Local", 2}, {"Camera", 3}};
constexpr Engine::EnumNames FieldEnumNames(UIRootType) {
    return {"UIRootType", kUIRootTypeNames};
}

}  // namespace Thornvale::UI
