#include "framework/ui/timer_ui.h"

namespace Thornvale::UI {

void TimerUI::Setup(std::shared_ptr<ITimerText> gameTimer) {
    updateListener_.Reset();
    gameTimer_ = gameTimer;
    if (!gameTimer) return;
    ShowText();
    Engine::Ref<TimerUI> self(this);
    updateListener_ = gameTimer->OnUpdate().Subscribe([self] {
        if (TimerUI* label = self.Get()) label->ShowText();
    });
}

void TimerUI::ShowText() {
    auto gameTimer = gameTimer_.lock();
    Engine::Text* text = timer_.Get();
    if (gameTimer && text) text->SetText(gameTimer->TimerText());
}

void TimerUI::OnDisable() {
    updateListener_.Reset();
}

}  // namespace Thornvale::UI
