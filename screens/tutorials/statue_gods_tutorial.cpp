/*
 * Runs the lesson as a chain of steps, where a tap on the fake button laid over one control calls
 * the method that prepares the next. From SelectStatueTutorial on, a step first clears the finger,
 * fake button and highlights of the step before, then looks up its own control and lifts it. The
 * main panel and the gods screen are kept as references and tested again at each use, since they
 * can go while the lesson waits for a tap. A step that can't find its control ends through
 * Abandon, and MoveMenuTutorial is where the save is told that the lesson was shown.
 */
#include "screens/tutorials/statue_gods_tutorial.h"

#include <string>

#include "collection/gods/god_currencies.h"
#include "collection/gods/ui/ui_gods_screen.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/ui/rect_transform.h"
#include "framework/commands/provider.h"
#include "framework/ui/fade_overlay.h"
#include "framework/ui/ui_controller.h"
#include "persistence/contracts/god_asset.h"
#include "persistence/game_saves/gods_save.h"
#include "screens/menu/ui_main_panel.h"
#include "screens/menu/ui_main_panel_button.h"
#include "screens/tutorials/gods_tutorial_top_up.h"
#include "screens/tutorials/tap_hint_pointer_factory.h"
#include "screens/tutorials/ui_highlighting.h"

namespace Bowfolk {

namespace {

using ScreenType = UIMainPanel::ScreenType;

}  // namespace

// A missing service narrows the lesson instead of breaking it: without the wallet or the
// currencies the top-up is skipped, and without the highlighting the steps run with nothing lifted
// or darkened. Without the controllers no main panel is found, so StartTutorial abandons.
void StatueGodsTutorial::Inject(Engine::Injector& injector) {
    MenuTutorial::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    highlighting_ = injector.TryGet<UIHighlighting>();
    pointers_ = injector.TryGet<TapHintPointerFactory>();
    gods_ = injector.TryGet<Thornvale::Bowfolk::Save::GodsSave>();
    currencies_ = injector.TryGet<GodCurrencies>();
}

Thornvale::UI::UIController* StatueGodsTutorial::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// `missing` opens the logged sentence, so callers pass a phrase such as "The main panel". The save
// is not touched here.
void StatueGodsTutorial::Abandon(std::string_view missing) {
    Engine::Log::Error("[GodsTutorial] {} is not there; the tutorial ends and comes again next time",
                       missing);
    EndHighlights();
    CompleteTutorial();
}

void StatueGodsTutorial::EndHighlights() {
    if (highlighting_) highlighting_->Flush();
}

// A null `fake` lifts the control alone. With both, the control sits at 50 and the fake button at
// 51, so the fake one lies on top.
void StatueGodsTutorial::Highlight(Engine::RectTransform& control, Engine::RectTransform* fake) {
    if (!highlighting_) return;
    highlighting_->Add(control, UIHighlighting::kTargetSortingOrder);
    if (fake) highlighting_->Add(*fake, UIHighlighting::kFakeButtonSortingOrder);
}

void StatueGodsTutorial::StartTutorial() {
    Thornvale::UI::UIController* ui = Controller();
    mainPanel_ =
        ui ? dynamic_cast<UIMainPanel*>(ui->GetNodeByID(Thornvale::UI::UINodeId::MainPanel)) : nullptr;
    // The panel, the god and the tab are all checked before the top-up and the fade, so a start
    // abandoned here has added nothing to the wallet and darkened nothing.
    if (!mainPanel_) return Abandon("The main panel");
    if (!tutorialGodAsset_) return Abandon("The tutorial god");
    Engine::RectTransform* tab = TabRect(mainPanel_.Get(), ScreenType::Gods);
    if (!tab) return Abandon("The main panel's Gods tab");

    if (wallet_ && currencies_) {
        const GodsTutorialTopUp added = TopUpFirstPerkPrice(*tutorialGodAsset_, *wallet_, *currencies_);
        // The nodes are updated for added currency only; with 0 currency and some tokens added,
        // just the log line follows.
        if (added.currency > 0 && ui) ui->UpdateNodes();
        if (added.currency > 0 || added.tokens > 0)
            Engine::Log::Info("[GodsTutorial] Added {} of {}'s currency and {} tokens for its first perk",
                              added.currency, tutorialGodAsset_->Name, added.tokens);
    }
    if (highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay()) overlay->FadeIn();

    Engine::RectTransform* fake = CreateFakeButton(*tab, [this] { OpenGodsScreenAsync(); });
    Highlight(*tab, fake);
    SetFingerPositions(kTabFinger, true);
}

void StatueGodsTutorial::OpenGodsScreenAsync() {
    // A second tap while the gods screen loads would start a second switch and drop the first.
    if (openingGodsScreen_) return;
    // Nothing in this class clears the flag again, so one tutorial opens the gods screen at most
    // once.
    openingGodsScreen_ = true;
    // The tap callback can't wait for the switch, so the task is let go and carries the lesson on
    // by itself.
    PartsOpenGodsScreenAsync().Forget();
}

Engine::Owned<void> StatueGodsTutorial::PartsOpenGodsScreenAsync() {
    Thornvale::UI::UIController* ui = Controller();
    UIMainPanel* panel = mainPanel_.Get();
    if (!ui || !panel) {
        Abandon("The main panel");
        co_return;
    }
    panel->SelectButton(ScreenType::Gods);
    Gameplay::UI::UIGodsScreen* screen = co_await ui->SwitchScreenToAsync<Gameplay::UI::UIGodsScreen>();
    // A null screen is stored too and still goes on to SelectStatueTutorial, which clears the
    // first step and then abandons, naming the gods screen.
    godsScreen_ = screen;
    // The cards are made before the next step, which looks up the first one.
    if (screen) screen->CreateTutorialCards();
    SelectStatueTutorial();
}

Engine::Routine StatueGodsTutorial::RefreshButtonVisual(Engine::Ref<Engine::GameObject> button) {
    if (Engine::GameObject* tab = button.Get()) {
        tab->SetActive(false);
        // Remembered for the hidden frame, so that OnDestroy can show the tab again if this
        // routine never gets to its second half.
        hiddenTab_ = tab;
    }
    co_await Engine::NextFrame{};
    // Resolved anew, because the tab may have been destroyed during the frame.
    if (Engine::GameObject* tab = button.Get()) tab->SetActive(true);
    hiddenTab_ = nullptr;
}

void StatueGodsTutorial::SelectStatueTutorial() {
    ResetFinger();
    DestroyFakeButton();
    EndHighlights();
    if (UIMainPanelButton* tab = mainPanel_ ? mainPanel_->GetButtonByScreenType(ScreenType::Gods) : nullptr)
        Engine::StartCoroutine(*this,
                               RefreshButtonVisual(Engine::Ref<Engine::GameObject>(&tab->gameObject())));
    Gameplay::UI::UIGodsScreen* screen = godsScreen_.Get();
    Engine::RectTransform* card =
        screen && screen->GodsPanel() ? RectOf(screen->GodsPanel()->FirstCard()) : nullptr;
    // The message tells the two failures apart: a screen without a card, or no screen at all.
    if (!card) return Abandon(screen ? "The gods screen's first card" : "The gods screen");
    Engine::RectTransform* fake = CreateFakeButton(*card, [this] { UpgradeStatueTutorial(); });
    Highlight(*card, fake);
    SetFingerPositions(kCardFinger, true);
}

void StatueGodsTutorial::UpgradeStatueTutorial() {
    ResetFinger();
    DestroyFakeButton();
    EndHighlights();
    Gameplay::UI::UIGodsScreen* screen = godsScreen_.Get();
    if (screen) screen->Show();
    Thornvale::UI::UIController* ui = Controller();
    Gameplay::UI::UIGodsScreen* active = nullptr;
    // Having a gods screen active is not enough; it must be the very one the earlier step opened,
    // as the button is taken from that one.
    if (!screen || !ui || !ui->TryGetActiveScreen(active) || active != screen)
        return Abandon("The open gods screen");
    Gameplay::UI::UIGodUpgradeButton* upgrade = screen->GodUpgradeButton();
    Engine::RectTransform* rect = RectOf(upgrade);
    if (!rect || !upgrade->button()) return Abandon("The gods screen's upgrade button");
    // Unlike the other steps, this one also hands over the real button, since the tap on it buys
    // the perk besides moving the lesson on.
    Engine::RectTransform* fake = CreateFakeButton(*rect, upgrade->button(), [this] { MoveMenuTutorial(); });
    Highlight(*rect, fake);
    SetFingerPositions(kUpgradeFinger, true);
}

void StatueGodsTutorial::MoveMenuTutorial() {
    // Counted as shown from the upgrade on: a tutorial left at the battle tab does not come back.
    if (gods_) gods_->SetGodsTutorialShowed(true);
    Engine::Log::Info("[GodsTutorial] The gods statue tutorial is shown");
    ResetFinger();
    DestroyFakeButton();
    EndHighlights();
    Engine::RectTransform* tab = TabRect(mainPanel_.Get(), ScreenType::Battle);
    // The flag is already set by now, so abandoning at this point ends the lesson for good.
    if (!tab) return Abandon("The main panel's Battle tab");
    // The last callback has no next step to clean up after it, so it ends the highlights itself
    // before completing.
    Engine::RectTransform* fake = CreateFakeButton(*tab, [this] {
        if (UIMainPanel* panel = mainPanel_.Get()) panel->SwitchScreen(ScreenType::Battle);
        EndHighlights();
        CompleteTutorial();
    });
    Highlight(*tab, fake);
    SetFingerPositions(kTabFinger, true);
}

void StatueGodsTutorial::OnStartClose() {
    EndHighlights();
    if (highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay()) overlay->FadeOut();
    gameObject().SetActive(false);
}

void StatueGodsTutorial::OnDestroy() {
    // Taken away without its close (the scene going): nothing it lifted or hid stays that way.
    EndHighlights();
    if (Engine::GameObject* tab = hiddenTab_.Get()) tab->SetActive(true);
    // A close that has begun already started the overlay's fade-out in OnStartClose, which is left
    // to run. Without one, an overlay still enabled is switched off directly.
    if (!IsClosing() && highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay(); overlay && overlay->Enabled())
            overlay->SetFade(false);
    MenuTutorial::OnDestroy();
}

}  // namespace Bowfolk
