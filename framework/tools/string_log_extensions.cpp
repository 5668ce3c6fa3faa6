/*
 * Wraps log text in colour tags; the named colours each pass a constant colour to ToColor, which
 * does the formatting.
 */
#include "framework/tools/string_log_extensions.h"

#include <fmt/format.h>

namespace Thornvale::Tools {
namespace {
// Cuts rather than rounds: 0.5 gives 127, written 7F. Channels are expected between 0 and 1, which
// keeps each of them at two hex digits.
int Channel(float value) {
    return static_cast<int>(value * 255.0f);
}
}  // namespace

std::string StringLogExtensions::ToColor(std::string_view value, const Engine::Color& color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(color.r), Channel(color.g),
                       Channel(color.b), value);
}

std::string StringLogExtensions::ToYellow(std::string_view value) {
    // The fractions are 235/255 and 4/255, so the tag reads #FFEB04.
    return ToColor(value, {1.0f, 0.92156863f, 0.015686275f, 1.0f});
}

std::string StringLogExtensions::ToCyan(std::string_view value) {
    return ToColor(value, {0.0f, 1.0f, 1.0f, 1.0f});
}

std::string StringLogExtensions::ToMagenta(std::string_view value) {
    return ToColor(value, {1.0f, 0.0f, 1.0f, 1.0f});
}

std::string StringLogExtensions::ToRed(std::string_view value) {
    return ToColor(value, {1.0f, 0.0f, 0.0f, 1.0f});
}

std::string StringLogExtensions::ToGreen(std::string_view value) {
    return ToColor(value, {0.0f, 1.0f, 0.0f, 1.0f});
}

std::string StringLogExtensions::ToBlue(std::string_view value) {
    return ToColor(value, {0.0f, 0.0f, 1.0f, 1.0f});
}

}  // namespace Thornvale::Tools
