#pragma once
#include <string_view>

namespace Bowfolk {

// The tavern as code below the screens sees it: opened by its key, asked whether it is open.
class IHeroScreen {
public:
    static constexpr std::string_view kAddressableKey = "UIHeroTavernScreen";

    virtual ~IHeroScreen() = default;
};

}  // namespace Bowfolk
