// The level's play: the start of play and its camera pass, the hand-over of turns between the
// sides, the battle's end as the sides report it, and what the battle screen and the menu ask of
// the level meanwhile.
#include "battle/level/level.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/scene/camera_controller.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/routine_waits.h"
#include "framework/game/battle_signals.h"
#include "framework/services/music_controller.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "screens/contracts/result_screen_keys.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {
constexpr float kEndOfGameCameraTime = 0.15f;
constexpr float kAimZoomTime = 0.5f;
constexpr float kFocusCameraTime = 0.1f;
constexpr float kFocusOffCameraTime = 0.5f;
}  // namespace

// Starts the level without beginning a turn: the first one comes at the end of
// StartAnimationCoroutine. The screen switch is not waited for either, so OnLevelStarted may fire
// before the game screen is shown.
void Level::StartLevel() {
    if (presentation_) presentation_->ShowGameplay();
    levelStartTime_ = world().time().time();
    if (PlayerController* player = player_.Get()) player->StartLevel();
    if (AIController* ai = ai_.Get()) ai->StartLevel();
    ShowAndSwitchToGameScreen().Forget();
    Engine::StartCoroutine(*this, StartAnimationCoroutine());
    PlaySound(buttonPlaySFX_);
    if (Bowfolk::MusicController* music = music_.Get()) music->PlayGamePlayMusic();
    if (advertiser_) advertiser_->ShowBanner(levelId_);
    OnLevelStarted.Invoke();
}

Engine::Owned<void> Level::ShowAndSwitchToGameScreen() {
    Thornvale::UI::UIController* ui = ui_.Get();
    if (!ui) co_return;
    Engine::Task<Thornvale::UI::UIGameScreen*> opening =
        ui->SwitchScreenToAsync<Thornvale::UI::UIGameScreen>();
    // The battle ends on one of these: read while it is fought, so its last frame does not wait.
    ui->ReadAheadScreen(std::string(kWinScreenKey));
    ui->ReadAheadScreen(std::string(kLoseScreenKey));
    Thornvale::UI::UIGameScreen* screen = co_await opening;
    // The controller is fetched again because it may have gone while the coroutine was suspended.
    if ((ui = ui_.Get())) ui->ShowScreen(screen);
}

// Shows the enemy, returns to the player's castle, then opens the first turn. Objects are fetched
// anew after each wait, as they may disappear meanwhile. A missing camera or side skips only its
// own look; the waits and the turn still happen.
Engine::Routine Level::StartAnimationCoroutine() {
    co_await Engine::WaitForSeconds{kStartLookAtEnemyDelay};
    if (CameraController* c = camera())
        if (AIController* ai = ai_.Get())
            c->LookAt(ai->GetActiveFeaturesViewCenterPoint(), kStartCameraMoveTime,
                      ai->GetActiveFeaturesViewBounds());
    co_await Engine::WaitForSeconds{kStartEnemyViewSeconds};
    if (CameraController* c = camera())
        if (PlayerController* player = player_.Get())
            c->LookAt(player->CastlePoint(), kStartCameraMoveTime, player->CastleBounds());
    co_await Engine::WaitForSeconds{kStartBackToPlayerPause};
    // The player always has the first turn.
    turnTeam_ = 0;
    if (PlayerController* player = player_.Get()) player->StartTurn();
    if (signalBus_) signalBus_->Fire<Signals::TurnBegin>();
}

// Passes the turn from the player, team 0, to the enemy, team 1. TurnEnd fires before the
// gameEnded_ test, so listeners hear of the last turn's end as well.
void Level::PlayerController_OnEndTurn() {
    if (signalBus_) signalBus_->Fire(Signals::TurnEnd(state_));
    if (!gameEnded_) {
        turnTeam_ = 1;
        if (AIController* ai = ai_.Get()) ai->StartTurn();
        if (signalBus_) signalBus_->Fire<Signals::TurnBegin>();
        return;
    }
    // Reached only after the battle has ended: no new turn begins and the camera returns to the
    // player's castle.
    if (CameraController* c = camera())
        if (PlayerController* player = player_.Get())
            c->LookAt(player->CastlePoint(), kEndOfGameCameraTime, player->CastleBounds());
}

// Mirror of the player's hand-over, except that an ended battle leaves the camera where it is.
void Level::AIController_OnEndTurn() {
    if (signalBus_) signalBus_->Fire(Signals::TurnEnd(state_));
    if (gameEnded_) return;
    turnTeam_ = 0;
    // The side starts its turn before TurnBegin fires, so listeners find turnTeam_ set and the
    // side already started.
    if (PlayerController* player = player_.Get()) player->StartTurn();
    if (signalBus_) signalBus_->Fire<Signals::TurnBegin>();
}

void Level::PlayerController_UpdateAim(float /*angle*/, float power) {
    // The further the player pulls, the further the camera zooms out over the castle.
    if (CameraController* c = camera())
        if (PlayerController* player = player_.Get())
            c->SetCameraZoom(power, player->CastleBounds(), kAimZoomTime);
}

// Any running focus loop is stopped first, whichever value comes in. Two calls with true therefore
// leave one loop, and a call with false can move the camera back without the loop pulling it to
// the enemy again.
void Level::SetFocusEnemy(bool value) {
    Engine::StopCoroutine(focusCoroutine_);
    focusCoroutine_ = {};
    if (value) {
        focusCoroutine_ = Engine::StartCoroutine(*this, FocusEnemyRoutine());
        return;
    }
    if (CameraController* c = camera())
        if (PlayerController* player = player_.Get())
            c->LookAt(player->CastlePoint(), kFocusOffCameraTime, player->CastleBounds());
}

// Never ends by itself; SetFocusEnemy stops it. Aiming anew every frame, with a short 0.1 move
// time, lets the camera follow the enemy's view as its centre and bounds change.
Engine::Routine Level::FocusEnemyRoutine() {
    for (;;) {
        if (CameraController* c = camera())
            if (AIController* ai = ai_.Get())
                c->LookAt(ai->GetActiveFeaturesViewCenterPoint(), kFocusCameraTime,
                          ai->GetActiveFeaturesViewBounds());
        co_await Engine::NextFrame{};
    }
}

}  // namespace Bowfolk
