#include "framework/ui/timer_ui.h"

namespace Thornvale::UI {

void TimerUI::Setup(std::shared_ptr<ITimerText> gameTimer) {
    updateListener_.Reset();
    gameTimer_ = gameTimer;
    if (!gameTimer) return;
    ShowText();
    // Ends with the label (the connection is its own), or earlier in OnDisable.
    updateListener_ = gameTimer->OnUpdate().Subscribe([this] { ShowText(); });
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
