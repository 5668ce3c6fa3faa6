#pragma once
#include <memory>
#include <string_view>

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

// The popup that offers one skin, as the skins popup actor below the screens fills it: the actor
// opens the screen by key and hands it the skin before showing it.
class INewSkinPopup {
public:
    static constexpr std::string_view kAddressableKey = "Popup_GetNewSkin";

    virtual ~INewSkinPopup() = default;
    // The skin to present; the popup notes that it has now been shown.
    virtual void Setup(std::shared_ptr<Skins::ISkin> skin) = 0;
};

}  // namespace Bowfolk
