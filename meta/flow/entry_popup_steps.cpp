/*
 * Decides, popup by popup, whether the menu has something to show, and keeps the chain waiting
 * while it does. Inject fills shared pointers that may stay empty, and Execute tests what it needs
 * and returns unlocked when there is nothing to do. Most of the steps hand a coroutine to
 * HoldUntilDone; the offer-popup wait and the feature announcements lock and unlock the command
 * themselves. The coroutines take their services by value, because they outlive the Execute call
 * that started them. Tests for the menu come before a pending flag is cleared or a proposal is
 * recorded, so an early firing uses nothing up.
 */
#include "meta/flow/entry_popup_steps.h"

#include <exception>
#include <functional>
#include <string>

#include "battle/level/level.h"
#include "battle/level/level_service.h"
#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"
#include "collection/skins/skins_pop_up_actor.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "framework/game/menu_signals.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/tools/wait_ui_screen_closed.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/flow/step_base/popup_chain_step.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_no_ads_choice_popup.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Thornvale::Bowfolk::Flow {

namespace {

// The slingshot mode's proposal belongs to that mode's screens; the chain only opens it by key.
constexpr std::string_view kSlingshotProposalKey = "OpenSlingshotGameScreen";

// Runs in three stages: make and show the choice, wait for it to close, then show an advertisement
// if that was the answer. Each early co_return simply ends the task, so a missing screen or
// advertiser never stops the chain.
Engine::Task<void> ChooseThenMaybeWatch(std::shared_ptr<ControllerProvider> controllers,
                                        std::shared_ptr<::Bowfolk::IAdvertiser> advertiser,
                                        std::shared_ptr<Core::IProvider<::Bowfolk::Level>> levels) {
    // The choice lives with the offer screens: opened by its key, asked as it starts to close
    // (it is destroyed once it has closed).
    ::Thornvale::UI::UIController& ui = Detail::RequireController(controllers);
    Engine::Task<::Thornvale::UI::UIScreen*> making = ui.AddScreenAsync<::Thornvale::UI::UIScreen>(
        std::string(::Bowfolk::INoAdsChoicePopup::kAddressableKey));
    ::Thornvale::UI::UIScreen* screen = co_await making;
    if (!screen) {
        Engine::Log::Warning("[PopupChain] The no-ads choice could not be made; the chain goes on");
        co_return;
    }
    // Stays false unless the popup reports otherwise, so a screen without the INoAdsChoicePopup
    // component counts as no advertisement wanted.
    bool withAds = false;
    auto* choice = screen->gameObject().GetComponent<::Bowfolk::INoAdsChoicePopup>();
    // The handler writes to a local by reference. That local lives in the coroutine's frame, which
    // stays in place while the task is suspended, and the handler is disconnected before the frame
    // can end. Subscribing before the screen is shown means that even an immediate close is heard.
    Engine::Connection listening = screen->OnClose().Subscribe([&withAds, choice] {
        if (choice) withAds = choice->PlayWithAdsChosen();
    });
    Detail::ShowMade(controllers, *screen);
    Engine::Task<void> closing = screen->WaitUntilClosed();
    co_await closing;
    listening.Disconnect();
    if (!withAds || !advertiser) co_return;
    ::Bowfolk::Level* level = levels ? levels->instance() : nullptr;
    // Without a loaded level the cap is asked about level 0.
    const int levelId = level ? level->LevelId() : 0;
    const std::string placement(ShowLevelFiveNoAdsChoiceCommand::InterstitialPlacement);
    if (!advertiser->HasInterstitialAndNotCapped(placement, levelId)) co_return;
    // Whatever the advertisement's result, the chain goes on after it.
    Engine::Task<::Bowfolk::AdWatchResult> watching = advertiser->ShowInterstitialAd(placement);
    (void)co_await watching;
}

// Unlike the no-ads choice, no answer is read here: the task only shows the screen and waits for
// its close.
Engine::Task<void> ShowSlingshotProposal(std::shared_ptr<ControllerProvider> controllers,
                                         std::shared_ptr<Save::ProposalsSave> proposals,
                                         std::shared_ptr<::Bowfolk::LevelService> levels) {
    ::Thornvale::UI::UIController& ui = Detail::RequireController(controllers);
    Engine::Task<::Thornvale::UI::UIScreen*> making =
        ui.AddScreenAsync<::Thornvale::UI::UIScreen>(std::string(kSlingshotProposalKey));
    ::Thornvale::UI::UIScreen* screen = co_await making;
    if (!screen) {
        Engine::Log::Warning("[PopupChain] The slingshot proposal could not be made; nothing is recorded");
        co_return;
    }
    // Recorded after the screen exists but before it is shown: a failed creation has already
    // returned above, so the proposal is not marked as made when the player never saw it.
    if (proposals && levels) proposals->RegisterSlingshotProposal(levels->CurrentLevel());
    Detail::ShowMade(controllers, *screen);
    Engine::Task<void> closing = screen->WaitUntilClosed();
    co_await closing;
}

// Waits for the offer popup the menu opened itself; one already closed or gone ends the wait.
Engine::Routine WaitForProposal(std::shared_ptr<Core::ICommand> keep,
                                Engine::Ref<::Thornvale::UI::UIScreen> screen) {
    // The cast is unchecked, so keep must point to a LockableCommand; the caller passes its own
    // shared_from_this. Holding it as a parameter keeps the command alive until Unlock, however
    // long the popup stays open.
    auto& command = static_cast<Core::LockableCommand&>(*keep);
    command.Lock();
    // The reference is resolved again on every pass, because the screen may be destroyed between
    // two frames. A null reference skips the loop altogether, and the command is unlocked straight
    // away.
    while (::Thornvale::UI::UIScreen* open = screen.Get()) {
        if (open->IsClosed()) break;
        co_await Engine::NextFrame{};
    }
    command.Unlock();
}

// Turns the actor's Task<bool> into the Task<void> that is handed to HoldUntilDone. The result is
// dropped because the step ends the same way whether or not a popup appeared; the parameter keeps
// the actor alive meanwhile.
Engine::Task<void> AwaitSkinPopup(std::shared_ptr<::Bowfolk::SkinsPopUpActor> actor) {
    Engine::Task<bool> showing = actor->TryShowPopUpAsync();
    (void)co_await showing;
}

}  // namespace

// --- the no-ads choice

void ShowLevelFiveNoAdsChoiceCommand::Inject(Engine::Injector& injector) {
    GameStagesSave = injector.TryGet<Save::GameStagesSave>();
    AdsSave = injector.TryGet<Save::AdsSave>();
    Advertiser = injector.TryGet<::Bowfolk::IAdvertiser>();
    Level = injector.TryGet<Core::IProvider<::Bowfolk::Level>>();
    UIController = injector.TryGet<ControllerProvider>();
}

void ShowLevelFiveNoAdsChoiceCommand::Execute() {
    if (!GameStagesSave || !GameStagesSave->PendingLevelFiveNoAdsChoice()) return;
    // Must stay ahead of clearing the flag: a firing without the menu then leaves the choice
    // pending for a later one.
    if (!MenuIsUp(UIController)) return;
    // Offered at most once, also when the player bought the advertisements away meanwhile.
    GameStagesSave->SetPendingLevelFiveNoAdsChoice(false);
    if (AdsSave && AdsSave->NoAdsBought()) return;
    HoldUntilDone(*this, ChooseThenMaybeWatch(UIController, Advertiser, Level),
                  "[ShowLevelFiveNoAdsChoiceCommand] The no-ads choice");
}

// --- the proposals

void WaitProposalPopupsCommand::Inject(Engine::Injector& injector) {
    Signal = injector.TryGet<::Bowfolk::Signals::StartEntryPopupsChain>();
    CoroutineProvider = injector.TryGet<Utils::ICoroutineProvider>();
    UIController = injector.TryGet<ControllerProvider>();
    ProposalsSave = injector.TryGet<Save::ProposalsSave>();
    LevelService = injector.TryGet<::Bowfolk::LevelService>();
}

// The slingshot proposal goes first, and its return means that an offer popup named by the same
// signal is not waited for in this run. If the menu is not up, the slingshot branch is passed over
// and the offer popup is still considered.
void WaitProposalPopupsCommand::Execute() {
    if (!Signal) return;
    if (Signal->HasSlingshotProposal() && MenuIsUp(UIController)) {
        HoldUntilDone(*this, ShowSlingshotProposal(UIController, ProposalsSave, LevelService),
                      "[WaitProposalPopupsCommand] The slingshot proposal");
        return;
    }
    if (!Signal->HasProposalScreen()) return;
    if (!CoroutineProvider) {
        Engine::Log::Error("[PopupChain] No routine runner; the chain does not wait for the offer popup");
        return;
    }
    CoroutineProvider->StartCoroutine(WaitForProposal(shared_from_this(), Signal->ProposalScreen()));
}

// --- the feature announcements

void ShowFeatureUnlockCommand::Inject(Engine::Injector& injector) {
    FeatureUnlockService = injector.TryGet<::Bowfolk::IFeatureUnlockService>();
    UIController = injector.TryGet<ControllerProvider>();
}

void ShowFeatureUnlockCommand::Execute() {
    // An announcement counts as made once it is tried: before the menu is up it would be lost.
    ::Thornvale::UI::UIController* ui = UIController ? UIController->instance() : nullptr;
    if (!FeatureUnlockService || !MenuIsUp(UIController)) return;
    // The running sequence keeps this step; the service only reaches it while it lives, so a
    // popup still up at shutdown does not keep the two alive through each other.
    std::weak_ptr<Core::ICommand> weak = weak_from_this();
    // Only a true answer locks the command, and the callback is then what releases it. On false
    // the next step can run at once.
    const bool queued = FeatureUnlockService->TryShowFeatureUnlocks(ui, [weak] {
        if (auto self = weak.lock()) static_cast<Core::LockableCommand&>(*self).Unlock();
    });
    if (queued) Lock();
}

// --- the new-skin popup

void ShowSkinsPopUpCommand::Inject(Engine::Injector& injector) {
    SkinsPopUpActor = injector.TryGet<::Bowfolk::SkinsPopUpActor>();
    Signal = injector.TryGet<::Bowfolk::Signals::StartEntryPopupsChain>();
    UIController = injector.TryGet<ControllerProvider>();
}

void ShowSkinsPopUpCommand::Execute() {
    // Only the offer popup suppresses the skin. A slingshot proposal shown earlier in the chain
    // does not.
    if (Signal && Signal->HasProposalScreen()) return;
    if (!SkinsPopUpActor || !MenuIsUp(UIController)) return;
    HoldUntilDone(*this, AwaitSkinPopup(SkinsPopUpActor), "[ShowSkinsPopUpCommand] The new-skin popup");
}

// --- the hero cage

void ShowHeroCageCommand::Inject(Engine::Injector& injector) {
    HeroCageService = injector.TryGet<HeroCage::HeroCageService>();
    UIController = injector.TryGet<ControllerProvider>();
}

void ShowHeroCageCommand::Execute() {
    if (!HeroCageService || !HeroCageService->ShouldForceShowPopup()) return;
    ::Thornvale::UI::UIController* ui = UIController ? UIController->instance() : nullptr;
    // ui is used here without a null test of its own, so the MenuIsUp test has to stay in front of
    // it. A cage that is already open is not opened a second time, and the chain does not wait for
    // it.
    if (!MenuIsUp(UIController) || ui->HasActiveScreen<HeroCage::UI::UIHeroCagePopup>()) return;
    HoldUntilDone(*this, ShowScreenAndWait<HeroCage::UI::UIHeroCagePopup>(UIController),
                  "[ShowHeroCageCommand] The hero cage");
}

}  // namespace Thornvale::Bowfolk::Flow
