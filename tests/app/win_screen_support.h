#pragma once
// The win screen's controls that move the game on, for tests that play through a win: the
// roulette's decline once it has come in (a battle that paid gold or gems), else the continue
// button.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/ui_driver.h"

namespace AppTestSupport {

inline constexpr std::string_view kWinDecline =
    "UIWinScreen/Panel/DoubleRewardGroup/RWRoulette/DeclineButton";
inline constexpr std::string_view kWinContinue = "UIWinScreen/Panel/DefaultGroup/ContinueButton";
// The count texts of the win panel's gold and gems rows ("+15").
inline constexpr std::string_view kWinCoinsCount = "UIWinScreen/Panel/Rewards/Coins/CoinsCount";
inline constexpr std::string_view kWinGemsCount = "UIWinScreen/Panel/Rewards/Gems/GemsCount";

// The control that moves on, once it can be pressed; empty while neither can.
inline std::string_view WinScreenWayOn(const Engine::UiDriver& ui) {
    if (ui.IsInteractable(kWinDecline)) return kWinDecline;
    // The continue button scales in last, and is tapped once it has.
    if (ui.IsInteractable(kWinContinue) && ui.Find(kWinContinue)->transform().localScale().x >= 1.0f)
        return kWinContinue;
    return {};
}

}  // namespace AppTestSupport
