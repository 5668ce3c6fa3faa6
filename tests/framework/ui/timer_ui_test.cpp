#include "framework/ui/timer_ui.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace TimerUITest {

class Timer final : public Thornvale::UI::ITimerText {
public:
    std::string text = "05:00";
    Engine::Event<> updated;
    std::string TimerText() const override { return text; }
    Engine::Event<>& OnUpdate() override { return updated; }
};

TEST(TimerUI, FollowsTheTimerUntilDisabledAndNeedsANewSetupAfterwards) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Timer");
    auto* label = go->AddComponent<Engine::Text>();
    auto* timerUi = go->AddComponent<Thornvale::UI::TimerUI>();
    timerUi->SetTimer(label);
    auto timer = std::make_shared<Timer>();

    timerUi->SetEnabled(false);  // disabled before any set-up: nothing to let go of
    timerUi->SetEnabled(true);
    timerUi->Setup(timer);
    EXPECT_EQ(label->text(), "05:00");
    timer->text = "04:59";
    timer->updated.Invoke();
    EXPECT_EQ(label->text(), "04:59");

    // Disabling drops the subscription, and enabling does not bring it back, so the label stays at
    // 04:59 until Setup is called again.
    timerUi->SetEnabled(false);
    timerUi->SetEnabled(true);
    timer->text = "04:58";
    timer->updated.Invoke();
    EXPECT_EQ(label->text(), "04:59") << "re-enabling does not subscribe again";
    EXPECT_EQ(timer->updated.handlerCount(), 0u);
    timerUi->Setup(timer);
    EXPECT_EQ(label->text(), "04:58");
}

}  // namespace TimerUITest
