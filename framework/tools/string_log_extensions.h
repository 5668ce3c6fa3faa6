#pragma once
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace Thornvale::Tools {

// Colour mark-up for log lines the log viewer shows in colour.
struct StringLogExtensions {
    // "<color=#RRGGBB>text</color>", each channel times 255 cut to a whole number; alpha is ignored.
    static std::string ToColor(std::string_view value, const Engine::Color& color);
    static std::string ToYellow(std::string_view value);
    static std::string ToCyan(std::string_view value);
    static std::string ToMagenta(std::string_view value);
    static std::string ToRed(std::string_view value);
    static std::string ToGreen(std::string_view value);
    static std::string ToBlue(std::string_view value);
};

}  // namespace Thornvale::Tools
