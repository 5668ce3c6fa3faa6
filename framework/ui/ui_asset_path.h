#pragma once
#include <string_view>

namespace Thornvale::UI {

// Where the window toolkit finds its templates in the asset store.
struct UIAssetPath {
    // Folder of the window templates and of the project's own background: "UI/" + name.
    static constexpr std::string_view UIPath = "UI";
    // Folder of the toolkit's default UI roots and default background.
    static constexpr std::string_view UIDefault = "UIDefault";
    static constexpr std::string_view Window = "Window";
    // Asset name of the background template.
    static constexpr std::string_view UIBackground = "UIBackground";
};

}  // namespace Thornvale::UI
