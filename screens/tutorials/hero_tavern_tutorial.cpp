/*
 * Leads the player through a first hero lesson: meet the hero, open the tavern, equip the hero,
 * upgrade it and return to battle. Setup or SetupAfterClaim must name the hero before the screen
 * is shown, and the choice between them decides whether the hero's popup comes first. Each step
 * points at one control through PointAt and passes the next step as the tap handler, which begins
 * by clearing the highlights and finger of the last one. When something needed is absent, Abandon
 * ends the lesson without marking it as shown; only Finish writes that mark.
 */
#include "screens/tutorials/hero_tavern_tutorial.h"

#include <fmt/format.h>

#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/ui/hero_panel.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/fade_overlay.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/collection/ui_hero_screen.h"
#include "screens/menu/ui_main_panel.h"
#include "screens/menu/ui_main_panel_button.h"
#include "screens/tutorials/ui_highlighting.h"

namespace Bowfolk {

namespace {

using ScreenType = UIMainPanel::ScreenType;

}  // namespace

// A service that cannot be resolved stays null, and the steps check before use. Without a wallet
// no gems are added, without highlighting nothing is lifted, and without a screen controller the
// lesson is abandoned.
void HeroTavernTutorial::Inject(Engine::Injector& injector) {
    MenuTutorial::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    playerHeroes_ = injector.TryGet<PlayerHeroesService>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    highlighting_ = injector.TryGet<UIHighlighting>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

void HeroTavernTutorial::Visit(Engine::FieldVisitor& v) {
    MenuTutorial::Visit(v);
    v.Field("caption", caption_);
}

// Asks the provider on each call instead of keeping the pointer, so a step that runs later sees
// the current controller. The result can be null, and callers must check it.
Thornvale::UI::UIController* HeroTavernTutorial::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void HeroTavernTutorial::Setup(const Settings::HeroArchetype& hero) {
    heroArchetype_ = hero;
    startedFromClaim_ = false;
}

// For a hero the player has just claimed: the introduction popup is skipped, and
// MoveToTavernTutorial does the preparation that StartTutorial does on the other route.
void HeroTavernTutorial::SetupAfterClaim(const Settings::HeroArchetype& hero) {
    heroArchetype_ = hero;
    startedFromClaim_ = true;
}

void HeroTavernTutorial::ShowCaption(const std::string& text) {
    if (Engine::Text* label = caption_.Get()) label->SetText(text);
}

void HeroTavernTutorial::OnStartShow() {
    if (startedFromClaim_)
        MoveToTavernTutorial();
    else
        StartTutorial();
}

// Sets up what the lesson relies on: a free first castle slot and enough gems for the upgrade
// step. Each route calls it once, because a second call could make another hero step down.
void HeroTavernTutorial::PrepareHero() {
    if (playerHeroes_ && playerHeroes_->HeroesCount() > 1) {
        // The taught hero goes on the first slot: make room there.
        playerHeroes_->RemoveHeroFromSaves(0);
        Engine::Log::Info(
            "[HeroTavernTutorial] The hero on the first castle slot stepped down for the lesson");
    }
    // The slot is already dealt with here; only the gem grant needs the hero, the wallet and the
    // balance.
    if (!heroArchetype_ || !wallet_ || !balance_) return;
    const int32_t price = balance_->MultipliedHero(*heroArchetype_);
    const int32_t gems = wallet_->GetAmountOf<Thornvale::Wallet::Gem>().Value();
    if (gems >= price) return;
    // Only the gap is filled: at a price of 50 with 30 gems, 20 are added, and with 50 or more the
    // method has already returned. A repeated lesson therefore counts the gems left from an
    // earlier one.
    wallet_->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(),
                                          price - gems));
    // Comes after the gems are added, so that the nodes update with the new balance.
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
    Engine::Log::Info("[HeroTavernTutorial] Added {} gems for {}'s first upgrade", price - gems,
                      heroArchetype_->StoredSaveName());
}

void HeroTavernTutorial::StartTutorial() {
    if (!heroArchetype_) return Abandon("The tutorial hero");
    PrepareHero();
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) return Abandon("The screen controller");
    ShowCaption(fmt::format("Meet {}!", heroArchetype_->PreviewName.empty() ? heroArchetype_->StoredSaveName()
                                                                            : heroArchetype_->PreviewName));
    // An empty popup path gives a null template without trying to load anything. It then ends in
    // the same branch as a popup that could not be created.
    std::shared_ptr<const Engine::ObjectTemplate> popup =
        heroArchetype_->popup.empty()
            ? nullptr
            : world().GetOrCreateSystem<Engine::TemplateInstantiator>().Load(heroArchetype_->popup);
    Thornvale::UI::UIScreen* screen = popup ? ui->AddScreen<Thornvale::UI::UIScreen>(popup.get()) : nullptr;
    if (!screen) {
        // The lesson goes on without the popup: the hero's card still teaches the rest.
        Engine::Log::Error("[HeroTavernTutorial] The hero's popup '{}' could not be made",
                           heroArchetype_->popup);
        MoveToTavernTutorial();
        return;
    }
    heroPopup_ = screen;
    // Subscribed before the popup is shown, so that even an immediate close is noticed. The
    // handler captures this, which is why the connection is also cut when the tutorial closes or
    // is destroyed.
    popupClosed_ = screen->OnClose().Subscribe([this] { MoveToTavernTutorial(); });
    ui->ShowScreen(screen);
}

// Both routes meet here: straight after a claim, after the popup closes, or at once when there is
// no popup.
void HeroTavernTutorial::MoveToTavernTutorial() {
    popupClosed_.Disconnect();
    heroPopup_ = nullptr;
    // The popup may close while the tutorial itself is closing, and no new step may start then.
    if (IsClosing()) return;
    if (!heroArchetype_) return Abandon("The tutorial hero");
    if (startedFromClaim_) PrepareHero();
    Thornvale::UI::UIController* ui = Controller();
    // The cast gives null both for an absent node and for a node of another type, so one check
    // below covers both.
    mainPanel_ =
        ui ? dynamic_cast<UIMainPanel*>(ui->GetNodeByID(Thornvale::UI::UINodeId::MainPanel)) : nullptr;
    if (!mainPanel_) return Abandon("The main panel");
    Engine::RectTransform* tab = TabRect(mainPanel_.Get(), ScreenType::Heroes);
    if (!tab) return Abandon("The main panel's Heroes tab");
    ShowCaption(
        fmt::format("Put {} on your castle: the tavern is this way.", heroArchetype_->StoredSaveName()));
    // The overlay fades in once and stays for the remaining steps. EndStep clears highlights but
    // leaves the overlay alone; it is taken down when the tutorial closes or is destroyed.
    if (highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay()) overlay->FadeIn();
    // A tab step passes no button and switches the screen in its own handler. The equip and
    // upgrade steps pass the real button instead, and their handlers only move the lesson on.
    PointAt(*tab, nullptr, kTabFinger, [this] {
        if (UIMainPanel* panel = mainPanel_.Get()) panel->SwitchScreen(ScreenType::Heroes);
        EquipHeroTutorial();
    });
}

void HeroTavernTutorial::EquipHeroTutorial() {
    EndStep();
    // A second tap while the tavern loads would start a second wait.
    if (waitingForHeroScreen_) return;
    // Set before the coroutine starts, because it may run to its end without suspending and clear
    // the flag itself. Set afterwards, the flag would stay true and block later taps.
    waitingForHeroScreen_ = true;
    EquipHeroTutorialAsync().Forget();
}

HeroPanel* HeroTavernTutorial::TaughtHeroPanel() const {
    Thornvale::UI::UIController* ui = Controller();
    UIHeroScreen* screen = nullptr;
    if (!ui || !ui->TryGetActiveScreen(screen) || !screen) return nullptr;
    const std::vector<HeroPanel*> panels = screen->Panels();
    if (panels.empty()) return nullptr;
    // The cards follow the hero list; the lesson's hero need not be first, so its own card is
    // taken when it has one.
    for (HeroPanel* panel : panels)
        if (panel && heroArchetype_ && panel->hero().SaveName() == heroArchetype_->SaveName()) return panel;
    // Without a card of its own, the lesson uses the first one: with cards A and B, teaching B
    // picks the second, and teaching C picks A.
    return panels.front();
}

Engine::Owned<void> HeroTavernTutorial::EquipHeroTutorialAsync() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        waitingForHeroScreen_ = false;
        Abandon("The screen controller");
        co_return;
    }
    // The hero cards can be looked up only once the tavern is the active screen, so everything
    // that depends on them is fetched after this wait.
    co_await ui->WaitForScreenAsync<UIHeroScreen>();
    waitingForHeroScreen_ = false;
    HeroPanel* panel = TaughtHeroPanel();
    heroPanel_ = panel;
    Engine::Button* equip = panel ? panel->EquipButton() : nullptr;
    Engine::RectTransform* rect = equip ? RectOf(equip) : nullptr;
    // A null rect stands for no card, no equip button or no rectangle, and it is tested first so
    // that the button is not dereferenced when null. A hidden button cannot be pointed at either.
    if (!rect || !equip->gameObject().activeInHierarchy()) {
        Abandon(panel ? "The hero card's equip button" : "The tavern's hero card");
        co_return;
    }
    // Hidden so that equipping is the only choice on the card; CheckUpgrade brings the button back
    // into question in the next step.
    if (Engine::Button* upgrade = panel->UpgradeButton()) upgrade->gameObject().SetActive(false);
    ShowCaption("Put the hero on your castle.");
    PointAt(*rect, equip, kEquipFinger, [this] { OnHeroEquiped(); });
}

// The last step is cleared before any check, so no finger or fake button remains when one of them
// abandons the lesson. The tavern and the card are looked up again because the player may have
// left since.
void HeroTavernTutorial::OnHeroEquiped() {
    EndStep();
    Thornvale::UI::UIController* ui = Controller();
    UIHeroScreen* active = nullptr;
    if (!ui || !ui->TryGetActiveScreen(active) || !active) return Abandon("The open tavern");
    HeroPanel* panel = heroPanel_.Get();
    if (!panel) return Abandon("The tavern's hero card");
    // The card decides again whether its upgrade shows (bought, gems enough).
    panel->CheckUpgrade();
    // Must follow CheckUpgrade, which settles whether the button is active. The gems from
    // PrepareHero are there to make this step possible.
    Engine::Button* upgrade = panel->UpgradeButton();
    Engine::RectTransform* rect = upgrade ? RectOf(upgrade) : nullptr;
    if (!rect || !upgrade->gameObject().activeInHierarchy()) return Abandon("The hero card's upgrade button");
    ShowCaption("Make the hero stronger.");
    PointAt(*rect, upgrade, kUpgradeFinger, [this] { OnHeroUpdate(); });
}

void HeroTavernTutorial::OnHeroUpdate() {
    EndStep();
    Engine::RectTransform* tab = TabRect(mainPanel_.Get(), ScreenType::Battle);
    if (!tab) return Abandon("The main panel's Battle tab");
    ShowCaption("Back to battle!");
    PointAt(*tab, nullptr, kTabFinger, [this] {
        if (UIMainPanel* panel = mainPanel_.Get()) panel->SwitchScreen(ScreenType::Battle);
        Finish();
    });
}

// The mark is saved before CompleteTutorial, so it is already stored when the closing begins.
void HeroTavernTutorial::Finish() {
    if (prefs_) {
        prefs_->SetInt(kShownKey, 1);
        prefs_->Save();
    }
    Engine::Log::Info("[HeroTavernTutorial] The tavern tutorial is shown");
    EndHighlights();
    CompleteTutorial();
}

void HeroTavernTutorial::Abandon(std::string_view missing) {
    Engine::Log::Error("[HeroTavernTutorial] {} is not there; the tutorial ends and comes again next time",
                       missing);
    EndHighlights();
    // The check keeps a lesson that is already closing from being completed a second time.
    if (!IsClosing()) CompleteTutorial();
}

void HeroTavernTutorial::OnTargetLost() {
    Engine::Log::Info("[HeroTavernTutorial] The player left the lesson's screen; the tutorial ends");
    EndHighlights();
    if (!IsClosing()) CompleteTutorial();
}

void HeroTavernTutorial::EndHighlights() {
    if (highlighting_) highlighting_->Flush();
}

// Lifts the control and a fake button made over it, each with its own sorting order, then shows
// the finger. When no fake button is made, the control is still lifted.
void HeroTavernTutorial::PointAt(Engine::RectTransform& control, Engine::Button* clickOf, int finger,
                                 TapHandler next) {
    Engine::RectTransform* fake = CreateFakeButton(control, clickOf, std::move(next));
    if (highlighting_) {
        highlighting_->Add(control, UIHighlighting::kTargetSortingOrder);
        if (fake) highlighting_->Add(*fake, UIHighlighting::kFakeButtonSortingOrder);
    }
    SetFingerPositions(finger, true);
}

void HeroTavernTutorial::EndStep() {
    ResetFinger();
    DestroyFakeButton();
    EndHighlights();
}

void HeroTavernTutorial::OnStartClose() {
    popupClosed_.Disconnect();
    EndHighlights();
    // The overlay is faded out only if it is on, since the lesson can end before the tavern step
    // turned it on.
    if (highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay(); overlay && overlay->Enabled())
            overlay->FadeOut();
    gameObject().SetActive(false);
}

void HeroTavernTutorial::OnDestroy() {
    // Taken away without its close (the scene going): nothing it lifted stays lifted.
    popupClosed_.Disconnect();
    EndHighlights();
    // A regular close has already started the fade-out and is left to it. Otherwise the overlay is
    // switched off at once, as no closing animation will follow.
    if (!IsClosing() && highlighting_)
        if (Thornvale::UI::FadeOverlay* overlay = highlighting_->FadeOverlay(); overlay && overlay->Enabled())
            overlay->SetFade(false);
    MenuTutorial::OnDestroy();
}

// Puts both halves of the lesson's state back: the hero's record and the shown mark. A hero
// without a record skips the first half, and null prefs skip the second.
void HeroTavernTutorial::ClearTavernTutorPrefs(Thornvale::Bowfolk::Save::HeroesSave& heroes,
                                               Engine::Prefs* prefs, const std::string& heroSaveName) {
    if (std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> record = heroes.Of(heroSaveName)) {
        record->SetIsBought(false);
        // Castle slots count from 0, so -1 means that the hero is on none.
        record->SetEquipIndex(-1);
        record->SetLevel(0);
    }
    if (prefs) {
        prefs->DeleteKey(kShownKey);
        prefs->Save();
    }
    Engine::Log::Info("[HeroTavernTutorial] '{}' is back to not bought and the tavern tutorial is due again",
                      heroSaveName);
}

}  // namespace Bowfolk
