#include "slingshot/screens/slingshot_ui_result_screen.h"

#include <cmath>
#include <string>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/services/slingshot_prizes_service.h"

namespace SlingshotGame {

void SlingshotUIResultScreen::Inject(Engine::Injector& injector) {
    Prizes = injector.TryGet<SlingshotPrizesService>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    ShooterProvider = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
}

void SlingshotUIResultScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("distanceText", distanceText_);
    v.Field("coinsText", coinsText_);
    v.Field("continueButton", continueButton_);
}

void SlingshotUIResultScreen::Start() {
    if (Prizes) attemptId_ = Prizes->AttemptId();
    if (Engine::Text* text = distanceText_.Get()) {
        const SlingshotShooter* shooter = ShooterProvider ? ShooterProvider->instance() : nullptr;
        const float metres = shooter ? std::floor(shooter->DistanceTravelled()) : 0.0f;
        text->SetText(std::to_string(static_cast<long long>(metres)) + " m");
    }
    if (Engine::Text* text = coinsText_.Get())
        text->SetText("+" + (Prizes ? Prizes->CoinsReward() : Thornvale::Wallet::Amount(0)).ToString());
    if (Engine::Button* button = continueButton_.Get())
        clicked_ = button->onClick().Subscribe([this] { Continue(); });
}

void SlingshotUIResultScreen::OnDestroy() {
    clicked_.Disconnect();
    UIScreen::OnDestroy();
}

void SlingshotUIResultScreen::Continue() {
    if (wentOn_ || IsClosing()) return;
    wentOn_ = true;
    if (Prizes) (void)Prizes->TryResolve(attemptId_);
    if (SignalBus) FireGoingOn(*SignalBus);
}

}  // namespace SlingshotGame
