#pragma once
// The free daily reward popup belongs to the screens above this layer; the entry chain's tests put
// this stand-in under the popup's key: a closable popup that keeps the show reason it was told.
#include <string>

#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_daily_reward_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace FreeRewardCommandTest {

class DailyRewardScreenStandIn final : public Thornvale::UI::UIPopupScreen,
                                       public Bowfolk::IDailyRewardScreen {
    BOWFOLK_COMPONENT(DailyRewardScreenStandIn)

public:
    void SetupAnalytics(std::string showReason) override { showReason_ = std::move(showReason); }
    const std::string& showReason() const { return showReason_; }

private:
    std::string showReason_ = "tap";
};

// Registers the stand-in and writes its template under the popup's key in `w`'s assets.
template <typename World>
void UseDailyRewardScreenStandIn(World& w) {
    Engine::ComponentRegistry::Of(w.world).template Register<DailyRewardScreenStandIn>();
    w.Write("UI/Screens/DailyRewardScreen",
            ScreenTest::ScreenTemplate("DailyRewardScreen", "DailyRewardScreenStandIn"));
}

}  // namespace FreeRewardCommandTest
