/*
 * Checks at run time which asset key KeyOf gives for a screen class: the kAddressableKey that the
 * class declares or inherits, or else the class name without its namespace.
 */
#include "framework/ui/addressable_key.h"

#include <gtest/gtest.h>

#include "framework/ui/network_problem_popup.h"
#include "framework/ui/no_internet_popup.h"
#include "framework/ui/ui_exit_screen.h"
#include "framework/ui/ui_menu_screen.h"

namespace AddressableKeyTest {

using Thornvale::UI::KeyOf;

struct UIHeroScreen : Thornvale::UI::UIScreen {
    static constexpr std::string_view kAddressableKey = "UIHeroTavernScreen";
};
// Inherits the key of its base.
struct UIHeroScreenVariant : UIHeroScreen {};
struct EmptyKeyScreen : Thornvale::UI::UIScreen {
    static constexpr std::string_view kAddressableKey = "";
};

TEST(KeyOf, IsTheDeclaredKeyIncludingABaseClassOneElseTheBareClassName) {
    // For these two screens the key equals the class name, so the checks hold whether it is
    // declared or derived; the popups below differ from their class names, which a derived key
    // could not match.
    EXPECT_EQ(KeyOf<Thornvale::UI::UIExitScreen>(), "UIExitScreen");
    EXPECT_EQ(KeyOf<Thornvale::UI::UIMenuScreen>(), "UIMenuScreen");
    EXPECT_EQ(KeyOf<Thornvale::UI::NoInternetPopup>(), "Popup_NoInternet");
    EXPECT_EQ(KeyOf<Thornvale::UI::NetworkProblemPopup>(), "Popup_NetworkProblem");
    EXPECT_EQ(KeyOf<UIHeroScreen>(), "UIHeroTavernScreen");
    EXPECT_EQ(KeyOf<UIHeroScreenVariant>(), "UIHeroTavernScreen");
    EXPECT_EQ(KeyOf<EmptyKeyScreen>(), "EmptyKeyScreen");
}

}  // namespace AddressableKeyTest
