/*
 * Prepares the menu's widgets, ties the menu to the attempt starter and opens the no-ads offer.
 * Start wires the buttons and sets the first-attempt look, and registers the menu only once that
 * is done. The offer has two entrances, the button press and a scheduled check when the screen is
 * shown; both go through ShowNoAdsOffer, where a loading flag and a query for an active offer keep
 * it to one popup. Injected dependencies may be absent, so each use checks for null and does
 * without.
 */
#include "slingshot/screens/slingshot_ui_menu_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/ui_no_ads_offer.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/screens/slingshot_jetpack_upgrade_button.h"
#include "slingshot/screens/slingshot_upgrade_button.h"
#include "slingshot/services/slingshot_ads_schedule_service.h"

namespace SlingshotGame {

namespace {

// Passed to BlockScreen just before an offer is requested, from the button and from the schedule
// alike.
constexpr float kNoAdsBlockSeconds = 0.5f;

}  // namespace

void SlingshotUIMenuScreen::Inject(Engine::Injector& injector) {
    AttemptStart = injector.TryGet<ISlingshotAttemptStarter>();
    UIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    Statistics = injector.TryGet<ISlingshotGameStatistics>();
    LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    SceneLoader = injector.TryGet<ISlingshotSceneLoader>();
    // The factory makes the jetpack button with injection; without a template store there is none.
    Instantiator = injector.TryGet<Engine::ITemplateInstantiator>() ? &injector.container() : nullptr;
    AdsSchedule = injector.TryGet<Services::SlingshotAdsScheduleService>();
    AdsSave = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    Settings = injector.TryGet<SlingshotGameSettings>();
}

void SlingshotUIMenuScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("hideOnFirstAttempt", hideOnFirstAttempt_);
    v.Field("aimTutorial", aimTutorial_);
    v.Field("jetpackUpgradeButton", jetpackUpgradeButton_);
    v.Field("noAdsButton", noAdsButton_);
}

Thornvale::UI::UIController* SlingshotUIMenuScreen::controller() const {
    return UIController ? UIController->instance() : nullptr;
}

void SlingshotUIMenuScreen::Start() {
    // The search by name runs only when the serialized reference is empty, and the first match
    // wins.
    if (!noAdsButton_.Get())
        for (Engine::Button* button : gameObject().GetComponentsInChildren<Engine::Button>(true))
            if (button->gameObject().name() == "NoAdsButton") {
                noAdsButton_ = Engine::Ref<Engine::Button>(button);
                break;
            }
    if (Engine::Button* button = noAdsButton_.Get())
        noAdsClicked_ = button->onClick().Subscribe([this] { NoAdsPressed(); });
    // Has to come before UpdateNodes below, so the new button is already in the hierarchy by then.
    CreateJetpackButton();
    // One flag works both ways: on a first attempt the listed objects hide and the tutorial shows.
    // Without statistics or a level provider the attempt counts as a later one.
    const bool firstAttempt =
        Statistics && LevelProvider && Statistics->IsFirstAttempt(LevelProvider->CurrentLevelNumber());
    for (const Engine::Ref<Engine::GameObject>& object : hideOnFirstAttempt_)
        if (Engine::GameObject* live = object.Get()) live->SetActive(!firstAttempt);
    if (Engine::GameObject* tutorial = aimTutorial_.Get()) tutorial->SetActive(firstAttempt);
    if (Thornvale::UI::UIController* ui = controller()) ui->UpdateNodes();
    RefreshNoAdsButton();
    // Done last, so the starter receives a menu whose widgets are already set up.
    if (AttemptStart) AttemptStart->RegisterMenu(this);
}

void SlingshotUIMenuScreen::CreateJetpackButton() {
    // An empty template name switches the extra button off.
    if (jetpackUpgradeButton_.empty() || !Instantiator) return;
    // A button already present in the hierarchy is kept instead of being doubled.
    if (gameObject().GetComponentInChildren<SlingshotJetpackUpgradeButton>(true)) return;
    // The new button joins the row of the first upgrade button found; without one, or if it has no
    // parent, it goes under the screen itself.
    Engine::Transform* parent = &transform();
    if (SlingshotUpgradeButton* first = gameObject().GetComponentInChildren<SlingshotUpgradeButton>(true))
        if (Engine::Transform* row = first->transform().parent()) parent = row;
    (void)Instantiator->InstantiateTemplate(jetpackUpgradeButton_, parent);
}

bool SlingshotUIMenuScreen::CanShowNoAdsOffer() const {
    // A missing save counts as not bought, so the offer stays available.
    return !(AdsSave && AdsSave->NoAdsBought());
}

bool SlingshotUIMenuScreen::CanShowNoAdsButton() const {
    // Counts the attempt about to be played, adding in 64 bits so a 32-bit total at its maximum
    // does not overflow. With the fallback threshold of 3, a total of 1 gives 2 >= 3 and no
    // button, while a total of 2 gives 3 >= 3 and shows it.
    const int64_t comingAttempt = int64_t{Statistics ? Statistics->TotalAttempts() : 0} + 1;
    const int firstAttempt = Settings ? Settings->NoAdsButtonFirstAttempt() : 3;
    return CanShowNoAdsOffer() && comingAttempt >= firstAttempt;
}

void SlingshotUIMenuScreen::RefreshNoAdsButton() {
    if (Engine::Button* button = noAdsButton_.Get()) button->gameObject().SetActive(CanShowNoAdsButton());
}

void SlingshotUIMenuScreen::NoAdsPressed() {
    // Checked again at the press, since the conditions may have changed after the last refresh.
    if (!CanShowNoAdsButton()) return;
    if (Thornvale::UI::UIController* ui = controller()) ui->BlockScreen(kNoAdsBlockSeconds);
    ShowNoAdsOffer("menu").Forget();
}

// The source is taken by value, so the coroutine owns its text across the wait until SetSource
// uses it.
Engine::Owned<void> SlingshotUIMenuScreen::ShowNoAdsOffer(std::string source) {
    Thornvale::UI::UIController* ui = controller();
    // One offer at a time: the button and the schedule may both ask while one still loads.
    if (!ui || noAdsOfferLoading_ || ui->HasActiveScreen<Bowfolk::UINoAdsOffer>()) co_return;
    // Raised before the wait, so a second call during the load leaves at the guard above.
    noAdsOfferLoading_ = true;
    Bowfolk::UINoAdsOffer* offer = nullptr;
    try {
        offer = co_await ui->AddScreenAsync<Bowfolk::UINoAdsOffer>();
    } catch (...) {
        // A failed load has to lower the flag too, or no later call would pass the guard; the
        // exception then goes on to the caller.
        noAdsOfferLoading_ = false;
        throw;
    }
    noAdsOfferLoading_ = false;
    // Fetched again because the controller may have changed or gone during the wait.
    ui = controller();
    if (!offer || !ui) co_return;
    // The offer may have led to a purchase, so the button's visibility is worked out again when it
    // closes. Subscribing comes before showing, and a new offer's connection takes the place of
    // the last one.
    offerClosing_ = offer->OnClose().Subscribe([this] { RefreshNoAdsButton(); });
    offer->SetSource(std::move(source));
    ui->ShowScreen(offer);
}

void SlingshotUIMenuScreen::OnScreenShown() {
    UIScreen::OnScreenShown();
    TryShowScheduledNoAdsOffer().Forget();
}

Engine::Owned<void> SlingshotUIMenuScreen::TryShowScheduledNoAdsOffer() {
    // The order matters: the consuming call stands last, so a player who has already bought no-ads
    // does not use up a scheduled offer.
    if (!CanShowNoAdsOffer() || !AdsSchedule || !AdsSchedule->TryConsumeNoAdsOffer()) co_return;
    if (Thornvale::UI::UIController* ui = controller()) ui->BlockScreen(kNoAdsBlockSeconds);
    co_await ShowNoAdsOffer("popup");
}

void SlingshotUIMenuScreen::OnStartClose() {
    if (AttemptStart) AttemptStart->UnregisterMenu(this);
}

bool SlingshotUIMenuScreen::TryCloseFromBackButton() {
    // A menu already closing declines the back action, so no scene load is requested on its way
    // out.
    if (IsClosing()) return false;
    if (SceneLoader) SceneLoader->LoadMainGameScene();
    return true;
}

void SlingshotUIMenuScreen::OnDestroy() {
    // Covers a menu destroyed without OnStartClose; after a normal close it repeats the call for
    // the same menu.
    if (AttemptStart) AttemptStart->UnregisterMenu(this);
    noAdsClicked_.Disconnect();
    offerClosing_.Disconnect();
    UIScreen::OnDestroy();
}

}  // namespace SlingshotGame
