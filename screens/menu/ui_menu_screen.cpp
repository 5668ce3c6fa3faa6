/*
 * Runs the main menu: shows both sides' power and the level, decides which offer buttons are
 * visible and opens the screens behind them. Start calls UpdateUI, which refreshes the texts and
 * ends in UpdateButtonsUI; a delayed pass repeats the buttons, and closing an offer popup repeats
 * the whole refresh. The shop and the offer popups are loaded by key in routines that wait, then
 * ask for the controller anew before showing the result. Injected services may be null, so methods
 * test them and fall back, for example, to level id 0 or default thresholds.
 */
#include "screens/menu/ui_menu_screen.h"

#include <fmt/format.h>
#include <cmath>

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/power_data.h"
#include "collection/contracts/i_hero_manager.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/tools/string_util.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/heroes_save.h"
#include "platform/device/i_reachability.h"
#include "screens/contracts/i_hero_progress_button.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"
#include "screens/contracts/i_menu_tutorial_service.h"
#include "screens/contracts/i_menu_upgrade_panel.h"
#include "screens/contracts/i_sourced_popup.h"
#include "screens/menu/ui_level_bar.h"
#include "screens/menu/ui_settings_popup.h"

namespace Bowfolk {

namespace {

// The main panel uses the same key for its shop tab, so both ways lead to one screen; change the
// two together.
constexpr const char* kShopKey = "UIShopScreen";
constexpr const char* kNoAdsKey = "Popup_NoAds";
constexpr const char* kStarterRegularKey = "Popup_StarterPackRegular";
constexpr const char* kStarterPremiumKey = "Popup_StarterPackPremium";
constexpr const char* kTrollKey = "Popup_Hero_Claim";
// The hero purchase popups of the menu's hero buttons.
constexpr const char* kMerlinKey = "Popup_Hero_Merlin";
constexpr const char* kOdysseusKey = "Popup_Hero_Odysseus";
constexpr const char* kSource = "menu";

// "0" for a value that is not a number: a broken power never prints "nan" on the menu.
std::string PowerText(float value) {
    return StringUtil::FormatNum(std::isfinite(value) ? value : 0.0f, "#");
}

// A reference that resolves to nothing is skipped, so a template may leave out buttons it does not
// use.
void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool active) {
    if (Engine::GameObject* object = ref.Get()) object->SetActive(active);
}

}  // namespace

// Level ids count from 0, so id 0 reads "1 LEVEL".
std::string UIMenuScreen::LevelLabel(int levelId) {
    return fmt::format("{} LEVEL", levelId + 1);
}

void UIMenuScreen::Inject(Engine::Injector& injector) {
    Thornvale::UI::UIMenuScreen::Inject(injector);
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
    heroes_ = injector.TryGet<Thornvale::Core::IProvider<IHeroManager>>();
    ui_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    power_ = injector.TryGet<SideControllers::PowerData>();
    player_ = injector.TryGet<PlayerController>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    tutorials_ = injector.TryGet<IMenuTutorialService>();
    adsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    starterPackSave_ = injector.TryGet<Thornvale::Bowfolk::Save::StarterPackSave>();
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    offers_ = injector.TryGet<Thornvale::Bowfolk::OffersConfig>();
    reachability_ = injector.TryGet<Platform::IReachability>();
}

void UIMenuScreen::Visit(Engine::FieldVisitor& v) {
    Thornvale::UI::UIMenuScreen::Visit(v);
    v.Field("playerPower", playerPower_);
    v.Field("enemyPower", enemyPower_);
    v.Field("levelLabel", levelLabel_);
    v.Field("levelBar", levelBar_);
    v.Field("upgradeButtons", upgradeButtons_);
    v.Field("playButton", playButton_);
    v.Field("showElements", showElements_);
    v.Field("noAdsButton", noAdsButton_);
    v.Field("starterPackButton", starterPackButton_);
    v.Field("goldOffersButton", goldOffersButton_);
    v.Field("dailyRewardButton", dailyRewardButton_);
    v.Field("hardLevelEmbleme", hardLevelEmbleme_);
    v.Field("merlinButton", merlinButton_);
    v.Field("odysseusButton", odysseusButton_);
    v.Field("trollOfferButton", trollOfferButton_);
    v.Field("merlinArchetype", merlinArchetype_);
    v.Field("odysseusArchetype", odysseusArchetype_);
    v.Field("adsShopItem", adsShopItem_);
    v.Field("adsExtraShopItem", adsExtraShopItem_);
    v.Field("trollItem", trollItem_);
}

Level* UIMenuScreen::CurrentLevel() const {
    return levels_ ? levels_->instance() : nullptr;
}

Thornvale::UI::UIController* UIMenuScreen::Controller() const {
    return ui_ ? ui_->instance() : nullptr;
}

void UIMenuScreen::Awake() {
    Thornvale::UI::UIMenuScreen::Awake();
    // The callbacks capture this, so the connections are kept as members and cut in OnDestroy at
    // the latest.
    if (player_) unitsChanged_ = player_->OnUnitsStateChanged().Subscribe([this] { GetPowerAnimated(); });
    if (power_)
        enemyPowerChanged_ = power_->OnEnemyPowerChanged.Subscribe([this](float v) { SetEnemyPower(v); });
    if (Level* level = CurrentLevel(); level && levelBar_)
        levelBar_->Setup(level->LevelsCount(), level->LevelInPack(), level->Pack(), level->NextPack());
    // Taken before a pulse can have run, so UpdatePower works from the true size and not from a
    // half-finished pulse.
    if (Engine::Text* text = playerPower_.Get()) originalPlPowerScale_ = text->transform().localScale();
}

void UIMenuScreen::Start() {
    Thornvale::UI::UIMenuScreen::Start();
    UpdateUI();
    // The buttons are worked out a second time after a pause, because what they depend on, such as
    // reachability, is read once per pass and may have changed by then.
    Engine::StartCoroutine(*this, DelayedButtonsRefresh());
    // The upgrade buttons bounce only if no tutorial started, so the bounce does not run beside
    // one.
    const bool tutorialStarted = tutorials_ && tutorials_->TryShowTutorials();
    if (!tutorialStarted)
        if (auto* panel = gameObject().GetComponentInChildren<IMenuUpgradePanel>(true))
            panel->TryBounceUpgradeButtons();
}

void UIMenuScreen::OnDestroy() {
    // Cut before the base class tears down, so these events no longer call into a menu that is
    // going away.
    unitsChanged_.Disconnect();
    enemyPowerChanged_.Disconnect();
    tutorialClosed_.Disconnect();
    popupClosed_.Disconnect();
    Thornvale::UI::UIMenuScreen::OnDestroy();
}

void UIMenuScreen::UpdateUI() {
    // The player's number follows at least a frame later, in UpdatePower, while the enemy's is
    // written at once.
    GetPowerAnimated();
    SetEnemyPower(power_ ? power_->EnemyPower() : 0.0f);
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
    if (Engine::Text* label = levelLabel_.Get()) label->SetText(LevelLabel(LevelId()));
    Thornvale::UI::UIMenuScreen::UpdateUI();  // the upgrade panel's view and the hero cage button
    UpdateButtonsUI();
}

void UIMenuScreen::SetEnemyPower(float value) {
    if (Engine::Text* text = enemyPower_.Get()) text->SetText(PowerText(value));
}

// A missing save, hero manager or record, or a name that matches no hero, counts as not bought.
// For Merlin that means the button can still show, while the Odysseus button, which needs Merlin
// bought, stays hidden.
bool UIMenuScreen::HeroBought(const std::string& name) const {
    const IHeroManager* heroes = heroes_ ? heroes_->instance() : nullptr;
    if (!heroesSave_ || !heroes) return false;
    // The template names the hero as its settings do; the save keys it by the archetype's save name.
    for (const Settings::HeroArchetype& hero : heroes->Heroes())
        if (hero.StoredSaveName() == name) {
            const auto record = heroesSave_->Of(hero.SaveName());
            return record && record->IsBought();
        }
    return false;
}

// An empty id answers true so that an unset extra item does not hold back the no-ads button. A
// caller that needs a real item has to test for empty itself, as the troll offer does.
bool UIMenuScreen::CanBuy(const std::string& itemId) const {
    if (itemId.empty()) return true;  // no second item to ask about
    if (!shop_ || !items_) return false;
    const auto item = items_->ItemFor(itemId);
    return item && shop_->CanBuy(item.get());
}

int UIMenuScreen::LevelId() const {
    const Thornvale::UI::ILevelStarter* level = LevelStarter();
    return level ? level->LevelId() : 0;
}

void UIMenuScreen::UpdateButtonsUI() {
    const int levelId = LevelId();
    // offers and features below are references that may point at these two objects, so they must
    // live to the end of the method. Without an injected config the thresholds are the structs'
    // defaults.
    const Thornvale::Bowfolk::OffersConfig offersDefaults;
    const Thornvale::Bowfolk::FeaturesConfig featuresDefaults;
    const auto& offers = offers_ ? *offers_ : offersDefaults;
    const auto& features = features_ ? *features_ : featuresDefaults;
    const bool online = reachability_ && reachability_->IsReachable();
    const bool noAdsBought = adsSave_ && adsSave_->NoAdsBought();

    // The hero offers come one after the other. Past both level thresholds, only the Merlin button
    // shows at first; once Merlin is bought it hides, and the Odysseus button shows until that
    // hero is bought too.
    const bool merlinBought = HeroBought(merlinArchetype_);
    SetActive(merlinButton_, !merlinBought && levelId >= offers.MerlinButtonUnlockAtLevel);
    SetActive(odysseusButton_, merlinBought && !HeroBought(odysseusArchetype_) &&
                                   levelId >= offers.OdysseusButtonUnlockAtLevel);
    // Runs for hidden buttons as well, and skips a button that has no IHeroProgressButton.
    for (const Engine::Ref<Engine::GameObject>* ref : {&merlinButton_, &odysseusButton_})
        if (Engine::GameObject* button = ref->Get())
            if (auto* progress = button->GetComponent<IHeroProgressButton>()) progress->UpdateProgress();
    // Both shop items must be buyable, though an empty extra item passes. Buying no-ads hides this
    // button and is also what lets the starter pack show below.
    SetActive(noAdsButton_, !noAdsBought && levelId >= offers.NoAdsButtonUnlockAtLevel &&
                                CanBuy(adsShopItem_) && CanBuy(adsExtraShopItem_));
    if (starterPackButton_) {
        // One pack still unbought is enough to keep the button; without a save neither pack counts
        // as bought.
        const bool bothBought =
            starterPackSave_ && starterPackSave_->RegularBought() && starterPackSave_->PremiumBought();
        SetActive(starterPackButton_,
                  noAdsBought && levelId >= features.StarterPackUnlockAtLevel && !bothBought);
    }
    // Without a reachability service online is false, so this button and the daily reward stay
    // hidden whatever the level.
    SetActive(goldOffersButton_, online && levelId >= offers.GoldOfferUnlockAtLevel);
    SetActive(dailyRewardButton_, online && levelId >= features.AdDailyRewardsUnlockAtLevel);
    const IHeroManager* heroes = heroes_ ? heroes_->instance() : nullptr;
    SetActive(hardLevelEmbleme_, heroes && heroes->IsBalloonLevel());
    // trollItem_ is tested for empty here because CanBuy would answer true for an empty id.
    SetActive(trollOfferButton_,
              levelId >= features.ShopUnlockAtLevel && !trollItem_.empty() && CanBuy(trollItem_));
}

void UIMenuScreen::GetPowerAnimated() {
    // A call made while the routine waits its one frame needs no routine of its own, since the
    // power is read after the wait. An inactive menu skips the update and leaves lastPower_ alone,
    // so the next count starts from the older value.
    if (updatePowerRoutine_.IsRunning() || !gameObject().activeInHierarchy()) return;
    updatePowerRoutine_ = Engine::StartCoroutine(*this, UpdatePower());
}

Engine::Routine UIMenuScreen::UpdatePower() {
    // The wait lets several unit changes in one frame end in a single count to the final power.
    co_await Engine::NextFrame{};
    const float start = lastPower_;
    const float end = power_ ? power_->PlayerPower : 0.0f;
    // Recorded even if there is no text to show it, so the next change counts from this value.
    lastPower_ = end;
    Engine::Text* text = playerPower_.Get();
    if (!text) co_return;
    // From 0 the number is written at once, with no count. A change from 120 to 150 counts up and
    // pulses; 150 to 150 leaves the text as it is.
    if (start == 0.0f) {
        text->SetText(PowerText(end));
    } else if (end != start) {
        // The tween runs on after this routine has ended, so it resolves a Ref at each step
        // instead of keeping the local pointer.
        Engine::Ref<Engine::Text> target(text);
        Engine::Tweens::Float(world(), start, end, kPowerCountSeconds, [target](float value) {
            if (Engine::Text* t = target.Get()) t->SetText(PowerText(value));
        }).SetLink(gameObject());
        // Eight 0.1 s halves of a pulse: the text ends at the scale it started from.
        Engine::Tweens::Scale(text->transform(), originalPlPowerScale_ * kPowerPulseScale, 0.1f)
            .SetEase(Engine::Ease::InOutBack)
            .SetLoops(8, Engine::LoopType::Yoyo)
            .SetLink(text->gameObject());
    }
}

Engine::Routine UIMenuScreen::DelayedButtonsRefresh() {
    co_await Engine::WaitForSeconds{kDelayedRefreshSeconds};
    UpdateButtonsUI();
}

void UIMenuScreen::OnStartShow() {
    // Shrunk to nothing before the base class begins the show, so the elements are not seen at
    // full size first. They come back to scale 1 only through PlayShowAnimation's callback.
    for (const Engine::Ref<Engine::Transform>& ref : showElements_)
        if (Engine::Transform* element = ref.Get()) element->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    Thornvale::UI::UIMenuScreen::OnStartShow();
}

Engine::Sequence UIMenuScreen::PlayShowAnimation() {
    Engine::Sequence s = Engine::Tweens::CreateSequence(world());
    // The pop-ins start when this 0.2 s ends and take 0.2 s themselves, so the elements are at
    // full size about 0.4 s after the sequence starts.
    s.AppendInterval(0.2f);
    // The callback gets its own copy of the list, so it does not reach into the menu when the
    // interval ends.
    std::vector<Engine::Ref<Engine::Transform>> elements = showElements_;
    // The pop-ins run on their own: the screen counts as shown after the interval.
    s.OnComplete([elements] {
        for (const Engine::Ref<Engine::Transform>& ref : elements)
            if (Engine::Transform* element = ref.Get())
                Engine::Tweens::Scale(*element, 1.0f, 0.2f)
                    .SetEase(Engine::Ease::OutBack)
                    .SetLink(element->gameObject());
    });
    return s;
}

void UIMenuScreen::OnStartClose() {
    // Unit changes start no more counts once the menu begins to close; the enemy power
    // subscription stays until OnDestroy.
    unitsChanged_.Disconnect();
    Thornvale::UI::UIMenuScreen::OnStartClose();
}

// ---- press handlers ----

void UIMenuScreen::ShopPressed() {
    // Asked for before the switch starts, so that the block covers the first part of the shop's
    // load.
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kPlayInputBlockSeconds);
    SwitchToShop().Forget();
}

Engine::Owned<void> UIMenuScreen::SwitchToShop() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) co_return;
    Thornvale::UI::UIScreen* shop = co_await ui->SwitchScreenToAsync(kShopKey);
    if (shop)
        if (Thornvale::UI::UIController* shown = Controller()) shown->ShowScreen(shop);
}

void UIMenuScreen::SettingsPressed() {
    if (Thornvale::UI::UIController* ui = Controller()) {
        ui->BlockScreen(kPlayInputBlockSeconds);
        // Opened by type in one call and not through OpenPopup, so closing the settings does not
        // run UpdateUI.
        ui->AddAndShowAsync<UISettingsPopup>();
    }
}

void UIMenuScreen::NoAdsPressed() {
    OpenPopup(kNoAdsKey, kSource).Forget();
}

void UIMenuScreen::StarterPackPressed() {
    // The regular pack is offered until it is bought, then the premium one. Without a save the
    // regular pack is offered.
    const bool regularBought = starterPackSave_ && starterPackSave_->RegularBought();
    OpenPopup(regularBought ? kStarterPremiumKey : kStarterRegularKey, kSource).Forget();
}

void UIMenuScreen::TrollOfferPressed() {
    OpenPopup(kTrollKey, kSource).Forget();
}

void UIMenuScreen::MerlinOfferPressed() {
    OpenPopup(kMerlinKey, "").Forget();
}

void UIMenuScreen::OdysseusOfferPressed() {
    OpenPopup(kOdysseusKey, "").Forget();
}

// Both strings are taken by value because the callers' literals become temporaries that are gone
// once the call returns, while the routine still reads source after its wait. A missing controller
// is logged; a load that gives no popup ends quietly.
Engine::Owned<void> UIMenuScreen::OpenPopup(std::string key, std::string source) {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        Engine::Log::Error("[UIMenuScreen] No screen controller; '{}' does not open", key);
        co_return;
    }
    ui->BlockScreen(kPlayInputBlockSeconds);
    Thornvale::UI::UIScreen* popup = co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(key);
    if (!popup) co_return;
    // Held by the menu, so the refresh ends with whichever of the two goes first.
    popupClosed_ = popup->OnClose().Subscribe([this] { UpdateUI(); });
    // Handed over before ShowScreen, so the popup knows its source by the time it is shown. A
    // popup without ISourcedPopup opens all the same.
    if (!source.empty()) {
        if (auto* sourced = popup->gameObject().GetComponent<ISourcedPopup>()) sourced->SetSource(source);
    }
    if (Thornvale::UI::UIController* shown = Controller()) shown->ShowScreen(popup);
}

// ---- tutorial and visibility ----

void UIMenuScreen::BeginTavernTutorial() {
    // A request made while the menu is inactive is dropped, not kept for later.
    if (!gameObject().activeInHierarchy()) return;
    Engine::StartCoroutine(*this, TavernTutorial());
}

Engine::Routine UIMenuScreen::TavernTutorial() {
    // One poll interval passes even if the menu is already alone on the screen.
    co_await Engine::WaitForSeconds{kTutorialPollSeconds};
    // The tutorial points at the menu's own controls: wait until the menu is the one screen.
    for (;;) {
        Thornvale::UI::UIController* ui = Controller();
        Thornvale::UI::UIMenuScreen* single = nullptr;
        // With a popup open the count is 2 and the wait goes on; a single active screen that is
        // not this menu does not end it either. The loop has no time limit.
        if (ui && ui->ActiveScreensCount() == 1 && ui->TryGetActiveScreen(single) && single == this) break;
        co_await Engine::WaitForSeconds{kTutorialPollSeconds};
    }
    // Not null: the loop ended with a controller in hand and nothing has been awaited since.
    Thornvale::UI::UIController* ui = Controller();
    // The tutorials sit above the menu, and above the tabs' screens it leads to (a switch of tab
    // replaces the screens below the upper ones): the tutorial is opened by its key and set up
    // through its contract.
    Thornvale::UI::UIScreen* screen = co_await ui->AddUpperScreenAsync<Thornvale::UI::UIScreen>(
        std::string(IHeroTavernTutorial::kAddressableKey));
    // The cast gives null both for a failed load and for a screen of another kind, so one check
    // covers the two; only the second leaves a screen to close.
    auto* tutorial = dynamic_cast<IHeroTavernTutorial*>(screen);
    if (!tutorial) {
        if (screen) screen->Close(true);
        Engine::Log::Error("[UIMenuScreen] The tavern tutorial could not be made");
        co_return;
    }
    const IHeroManager* heroes = heroes_ ? heroes_->instance() : nullptr;
    // The hero taught is the one odysseusArchetype_ names, matched by stored name as in
    // HeroBought. If none matches, the loaded screen is closed without having been shown.
    const Settings::HeroArchetype* taught = nullptr;
    if (heroes)
        for (const Settings::HeroArchetype& hero : heroes->Heroes())
            if (hero.StoredSaveName() == odysseusArchetype_) taught = &hero;
    if (!taught) {
        screen->Close(true);
        Engine::Log::Error("[UIMenuScreen] The tavern tutorial's hero '{}' is not among the heroes",
                           odysseusArchetype_);
        co_return;
    }
    // Setup comes before ShowScreen, so the tutorial has its hero by the time it appears.
    tutorial->Setup(*taught);
    // Start holds the bounce back when a tutorial begins; here it follows the tutorial's close.
    // The connection is cut on the first close, so it happens once.
    tutorialClosed_ = screen->OnClose().Subscribe([this] {
        tutorialClosed_.Disconnect();
        if (auto* panel = gameObject().GetComponentInChildren<IMenuUpgradePanel>(true))
            panel->TryBounceUpgradeButtons();
    });
    if (Thornvale::UI::UIController* shown = Controller()) shown->ShowScreen(screen);
}

// ShowAllButtons undoes this in full, while ShowPlayButton brings back the play button alone and
// leaves the upgrade buttons hidden.
void UIMenuScreen::HideMainButtons() {
    SetActive(upgradeButtons_, false);
    if (Engine::Button* play = playButton_.Get()) play->gameObject().SetActive(false);
}

void UIMenuScreen::ShowAllButtons() {
    SetActive(upgradeButtons_, true);
    ShowPlayButton();
}

void UIMenuScreen::ShowPlayButton() {
    if (Engine::Button* play = playButton_.Get()) play->gameObject().SetActive(true);
}

}  // namespace Bowfolk
