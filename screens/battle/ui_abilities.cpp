/*
 * Keeps the row of ability buttons in step with the economy save, the unlock levels and the
 * rewarded videos, and carries out what a tap asks for. UpdateAbilities is the hub: it works out
 * each button's face, tappability and action from the current state, so code that changes a stock,
 * a use count or the lock relies on a later refresh to show it. A tap then takes one of two paths,
 * either spending from the stock through UseFromStock or opening the popup, whose claim applies
 * the ability without touching the stock. Both paths end in InvokeAbilityUse. The lock flag and
 * the per-battle counters are shared by all of this.
 */
#include "screens/battle/ui_abilities.h"

#include <limits>
#include <string>

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/units/ability_observer.h"
#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/battle/ui_ability_popup.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {

using Kind = Thornvale::Bowfolk::AbilityType;

// Whatever below is done to each button is done in this order.
constexpr Kind kOrder[] = {Kind::Bomb, Kind::DoublingArrows, Kind::Army, Kind::Pig, Kind::Meteor};
constexpr float kBackgroundFade = 0.5f;
// Stands for "does not unlock". As the largest int it keeps the test level < unlock true for
// ordinary level ids, so such a kind needs no special case in UpdateButton.
constexpr int kNever = std::numeric_limits<int>::max();

}  // namespace

void UIAbilities::Inject(Engine::Injector& injector) {
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    config_ = injector.TryGet<Thornvale::Bowfolk::AbilitiesConfig>();
    collection_ = injector.TryGet<PlayerAbilityCollection>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    advertiser_ = injector.TryGet<IAdvertiser>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

// Replaces the injected sources and refreshes at once. A levelId of 0 or more overrides the level
// provider; a negative one leaves LevelId() asking the provider.
void UIAbilities::Use(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                      std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config,
                      std::shared_ptr<PlayerAbilityCollection> collection,
                      std::shared_ptr<AbilityObserver> observer, int levelId) {
    economy_ = std::move(economy);
    config_ = std::move(config);
    collection_ = std::move(collection);
    observer_ = std::move(observer);
    levelId_ = levelId;
    UpdateAbilities(false);
}

// The old subscription is dropped before the advertiser is swapped. A disabled panel only stores
// the new one, because OnEnable subscribes by itself; subscribing here as well would break the
// pairing with OnDisable.
void UIAbilities::UseAdvertiser(std::shared_ptr<IAdvertiser> advertiser) {
    adAvailability_.Disconnect();
    advertiser_ = std::move(advertiser);
    if (advertiser_ && isActiveAndEnabled())
        adAvailability_ = advertiser_->RewardedAdAvailabilityChanged().Subscribe(
            [this](bool available) { UpdateAbilities(available); });
}

void UIAbilities::Visit(Engine::FieldVisitor& v) {
    v.Field("flyInChestTime", flyInChestTime_);
    v.Field("armyAbilityUseLimit", armyAbilityUseLimit_);
    v.Field("doublingArrowsAbilityUseLimit", doublingArrowsAbilityUseLimit_);
    v.Field("meteorAbilityUseLimit", meteorAbilityUseLimit_);
    v.Field("openScrollLevel", openScrollLevel_);
    v.Field("scrollRect", scrollRect_);
    v.Field("background", background_);
    v.Field("backgroundColor", backgroundColor_);
}

// The list is filled only here and every lookup by kind goes through it. Until then GetAbilityBy
// finds nothing, and a refresh merely raises the updated event.
void UIAbilities::Awake() {
    for (UIAbility* button : gameObject().GetComponentsInChildren<UIAbility>(true))
        buttons_.emplace_back(button);
}

void UIAbilities::OnEnable() {
    if (advertiser_)
        adAvailability_ = advertiser_->RewardedAdAvailabilityChanged().Subscribe(
            [this](bool available) { UpdateAbilities(available); });
    // Each enabling refills the per-battle counters from the template's limits, so switching the
    // panel off and on again starts the counts anew.
    armyArrowsAbilityUseLeft_ = armyAbilityUseLimit_;
    doublingArrowsAbilityUseLeft_ = doublingArrowsAbilityUseLimit_;
    meteorAbilityUseLeft_ = meteorAbilityUseLimit_;
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->HideImmediate();
    if (Engine::Image* image = background_.Get()) image->SetColor(image->color().WithAlpha(0.0f));
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) scroll->SetEnabled(false);
}

void UIAbilities::OnDisable() {
    adAvailability_.Disconnect();
    backgroundTween_.Kill();
}

// OnEnable left the buttons without taps; this first refresh sets them up from the save. The
// shared collection has to be fetched before it, since a kind without an ability object is hidden.
void UIAbilities::Start() {
    if (!collection_) collection_ = PlayerAbilityCollection::Shared(world());
    UpdateAbilities(false);
}

// An observer given through Use wins over the world's active one. The result can be null, and the
// callers here check for that.
std::shared_ptr<AbilityObserver> UIAbilities::Observer() const {
    if (observer_) return observer_;
    return AbilityObserver::Active(world());
}

std::shared_ptr<PlayerAbility> UIAbilities::AbilityOf(Kind type) const {
    return collection_ ? collection_->GetAbilityBy(type) : nullptr;
}

// Falls back to level 0 when neither an override nor a running level exists.
int UIAbilities::LevelId() const {
    if (levelId_ >= 0) return levelId_;
    const Level* level = levels_ ? levels_->instance() : nullptr;
    return level ? level->LevelId() : 0;
}

UIAbility* UIAbilities::GetAbilityBy(Kind type) const {
    if (type == Kind::None) return nullptr;
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get(); button && button->type() == type) return button;
    return nullptr;
}

UIAbility* UIAbilities::GetAbilityBy(const PlayerAbility* ability) const {
    return ability ? GetAbilityBy(ability->Type()) : nullptr;
}

int UIAbilities::ChargesOf(Kind type) const {
    return economy_ ? economy_->AbilityCount(type) : 0;
}

// Without a config the defaults of a freshly built AbilitiesConfig apply. A negative level becomes
// kNever; left negative, it would count as unlocked from the start.
int UIAbilities::UnlockLevelOf(Kind type) const {
    const int level =
        config_ ? config_->GetLevelBy(type) : Thornvale::Bowfolk::AbilitiesConfig().GetLevelBy(type);
    return level < 0 ? kNever : level;
}

// Points straight at the counter so that callers can decrement it. Null means the kind has no
// limit, which differs from a counter that has reached 0.
int* UIAbilities::UsesLeftOf(Kind type) {
    switch (type) {
        case Kind::DoublingArrows:
            return &doublingArrowsAbilityUseLeft_;
        case Kind::Army:
            return &armyArrowsAbilityUseLeft_;
        case Kind::Meteor:
            return &meteorAbilityUseLeft_;
        default:
            return nullptr;
    }
}

// The cast only lets the const method share the lookup above; nothing is written through the
// pointer.
int UIAbilities::UsesLeft(Kind type) const {
    const int* left = const_cast<UIAbilities*>(this)->UsesLeftOf(type);
    return left ? *left : -1;
}

UIAbility* UIAbilities::GetNextLockedAbility(int level) const {
    const int preview = config_ ? config_->LockedAbilityPreviewLevel
                                : Thornvale::Bowfolk::AbilitiesConfig().LockedAbilityPreviewLevel;
    // The level id is 0-based and the preview level is compared with id + 1. With a preview level
    // of 3, ids 0 and 1 give null and id 2 is the first to show a preview.
    if (level + 1 < preview) return nullptr;
    UIAbility* next = nullptr;
    int nextLevel = kNever;
    for (Kind kind : kOrder) {
        UIAbility* button = GetAbilityBy(kind);
        const int unlock = UnlockLevelOf(kind);
        // Skipping kNever matters beyond the preview itself: UpdateButton shows unlock + 1 for the
        // chosen button, which would overflow for the largest int.
        if (!button || unlock == kNever || unlock <= level) continue;
        // The strict comparison settles ties by kOrder. If DoublingArrows and Army both unlock at
        // 4, DoublingArrows is met first and Army does not replace it.
        if (unlock < nextLevel) {
            next = button;
            nextLevel = unlock;
        }
    }
    return next;
}

void UIAbilities::UpdateAbilities(bool /*adIsAvailable*/) {
    const int level = LevelId();
    const UIAbility* next = GetNextLockedAbility(level);
    // Availability is asked for afresh here, so a refresh from any caller sees the present state,
    // not only one raised by the advertiser's event.
    const bool hasAd = advertiser_ && advertiser_->HasRewardedVideos();
    // An ability kind without a button is skipped.
    for (Kind kind : kOrder)
        if (UIAbility* button = GetAbilityBy(kind)) UpdateButton(*button, level, next, hasAd);
    // Raised after the whole row is done, so listeners never see it half refreshed.
    onAbilityUpdated_.Invoke();
}

void UIAbilities::UpdateButton(UIAbility& button, int level, const UIAbility* next, bool hasAd) {
    const Kind kind = button.type();
    const int unlock = UnlockLevelOf(kind);
    std::shared_ptr<PlayerAbility> ability = AbilityOf(kind);
    // A kind with unlock level 4 is still locked at id 3. If it is the next to unlock, its button
    // shows 5, the 1-based number of that level; otherwise it is deactivated. A missing ability
    // object hides the button even past the unlock level.
    if (level < unlock || !ability) {
        const bool preview = &button == next && ability;
        button.gameObject().SetActive(preview);
        if (preview) {
            button.SetAbility(ability);
            button.SetupLocked(unlock + 1);
        }
        return;
    }
    button.gameObject().SetActive(true);
    button.SetAbility(ability);
    const int count = ChargesOf(kind);
    // The buttons and the popup may outlive the panel: their actions do nothing once it is gone.
    const Engine::Owner owner(*this);
    const auto stock = owner.Bind([this, kind] { UseFromStock(kind); });
    std::function<void()> onClaim;
    // Only kinds with a limit get a claim action. For Bomb and Pig onClaim stays empty, which is
    // why the popup's claim handler tests it before calling.
    if (UsesLeftOf(kind))
        onClaim = owner.Bind([this, kind] {
            if (int* left = UsesLeftOf(kind)) --*left;
        });
    const auto offerAction = owner.Bind([this, ability, onClaim] { ShowAbilityPopup(ability, onClaim); });
    const std::shared_ptr<AbilityObserver> context = Observer();
    const int free = ability->GetCountAvailableUnits(context ? context->Context().bowfolk : nullptr);
    const int* usesLeft = UsesLeftOf(kind);
    // These two depend on available units but have no use limit. With 3 in stock and 2 units free
    // the button spends from stock. With 0 in stock, a video loaded and 2 units free it shows the
    // offer; with no unit free it takes no taps either way.
    if (kind == Kind::Bomb || kind == Kind::Pig) {
        const bool offer = count == 0 && hasAd;
        button.Setup(count, free > 0 && count > 0, offer && free > 0, abilitiesIsLocked_,
                     offer ? std::function<void()>(offerAction) : std::function<void()>(stock));
    } else if (kind == Kind::DoublingArrows) {
        // Needs both a free unit and a use left. Once left is 0 neither the stock nor a video
        // makes the button tappable.
        const int left = usesLeft ? *usesLeft : 0;
        const bool offer = count == 0 && hasAd && left >= 1;
        const bool usable = free > 0 && left > 0;
        button.Setup(count, usable && count > 0, usable && offer, abilitiesIsLocked_,
                     offer ? std::function<void()>(offerAction) : std::function<void()>(stock));
    } else {
        // The remaining kinds ignore the number of free units; the stock, the video and the uses
        // left decide. With 2 in stock and 1 use left the button is ready, and after that use it
        // is greyed although 1 remains in stock.
        const int left = usesLeft ? *usesLeft : 0;
        const bool offer = count == 0 && hasAd;
        button.Setup(count, !offer && left > 0 && count > 0, offer && left >= 1, abilitiesIsLocked_,
                     offer ? std::function<void()>(offerAction) : std::function<void()>(stock));
    }
}

bool UIAbilities::Use(Kind type) {
    UIAbility* button = GetAbilityBy(type);
    if (!button || button->state() != UIAbility::State::Ready || !button->HasAction()) return false;
    // An offer runs the action the button holds, which opens the popup. Otherwise the stock is
    // used directly, so the result tells whether a charge was really spent.
    if (button->adProposal()) {
        button->UseAbility();
        return true;
    }
    return UseFromStock(type);
}

// All checks come before the first change, so a refused use costs neither a charge nor a use.
bool UIAbilities::UseFromStock(Kind type) {
    std::shared_ptr<PlayerAbility> ability = AbilityOf(type);
    const std::shared_ptr<AbilityObserver> observer = Observer();
    PlayerController* player =
        observer ? dynamic_cast<PlayerController*>(observer->Context().player) : nullptr;
    // Abilities are for the player's own turn, before the volley.
    if (!ability || !player || !player->TurnInProgress()) return false;
    const int charges = ChargesOf(type);
    if (charges <= 0) return false;
    // The charge and the use are taken before Apply. Apply can lock the panel and so refresh the
    // buttons, and that nested refresh must already see the reduced numbers: with 3 in stock it
    // shows 2.
    if (economy_) economy_->SetAbilityCount(type, charges - 1);
    if (int* left = UsesLeftOf(type)) --*left;
    Engine::Log::Info("[UIAbilities] {} applied; {} left", ability->AbilityName(), charges - 1);
    // Held here: the turn's last allowed use locks the panel from inside Apply.
    ability->Apply(observer->Context());
    InvokeAbilityUse(*ability);
    UpdateAbilities(false);
    return true;
}

// Leaves the stock and the use counters alone; the claim handler lowers the counter separately
// through onClaim.
bool UIAbilities::ApplyAbility(PlayerAbility& ability) {
    const std::shared_ptr<AbilityObserver> observer = Observer();
    if (!observer) {
        Engine::Log::Warning("[UIAbilities] No battle is running; {} is not applied", ability.AbilityName());
        return false;
    }
    ability.Apply(observer->Context());
    return true;
}

void UIAbilities::InvokeAbilityUse(PlayerAbility& ability) {
    onAbilityUse_.Invoke(ability);
    if (signalBus_) signalBus_->Fire(Signals::EquipAbility{ability.AbilityName()});
}

void UIAbilities::ShowAbilityPopup(std::shared_ptr<PlayerAbility> ability, std::function<void()> onClaim) {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui || !ability) {
        Engine::Log::Error("[UIAbilities] There is no screen controller; the ability popup is not opened");
        return;
    }
    // The coroutine gets a Ref instead of this, because the panel may be destroyed while the popup
    // is still loading.
    ShowAbilityPopupAsync(Engine::Ref<UIAbilities>(this), *ui, std::move(ability), std::move(onClaim))
        .Forget();
}

Engine::Task<void> UIAbilities::ShowAbilityPopupAsync(Engine::Ref<UIAbilities> self,
                                                      Thornvale::UI::UIController& ui,
                                                      std::shared_ptr<PlayerAbility> ability,
                                                      std::function<void()> onClaim) {
    UIAbilityPopup* popup = co_await ui.AddScreenAsync<UIAbilityPopup>();
    if (!popup) co_return;
    popup->Setup(*ability);
    // Claiming does not refresh the row; closing does, whether or not anything was claimed.
    popup->Tie(popup->OnClose().Subscribe([self] {
        if (UIAbilities* panel = self.Get()) panel->UpdateAbilities(false);
    }));
    // The claim may come after the battle screen went: held weakly, a gone panel applies nothing.
    popup->Tie(popup->OnClaim().Subscribe([self, ability, onClaim] {
        UIAbilities* panel = self.Get();
        if (!panel) return;
        if (!panel->ApplyAbility(*ability)) return;
        Engine::Log::Info("[UIAbilities] {} applied by a claim; the stock stays at {}",
                          ability->AbilityName(), panel->ChargesOf(ability->Type()));
        panel->InvokeAbilityUse(*ability);
        if (onClaim) onClaim();
    }));
    // Shown last, so both handlers are in place before the player can claim or close.
    ui.ShowScreen(popup);
}

// Passing null stops taps on every button. The effect lasts until the next UpdateAbilities, which
// sets interactivity again.
void UIAbilities::SetActiveOnly(const UIAbility* only) {
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->SetInteractivity(button == only);
}

void UIAbilities::ShowBackground(bool shown) {
    Engine::Image* image = background_.Get();
    // The running fade is stopped first, or two tweens would drive the same colour when showing
    // and hiding follow each other quickly.
    backgroundTween_.Kill();
    if (image) {
        backgroundTween_ = shown ? Engine::Tweens::ToColor(*image, backgroundColor_, kBackgroundFade)
                                 : Engine::Tweens::Fade(*image, 0.0f, kBackgroundFade);
    }
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) scroll->SetEnabled(shown);
}

void UIAbilities::ShowForTurn() {
    abilitiesIsLocked_ = false;
    ShowForPeek();
}

void UIAbilities::ShowForPeek() {
    // Hiding switched interactivity off and ShowButton does not bring it back, so the refresh has
    // to restore it for each button.
    UpdateAbilities(false);
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->ShowButton(true);
    if (LevelId() >= openScrollLevel_) ShowBackground(true);
}

void UIAbilities::HideForAim() {
    // No refresh follows, but one arriving during the aim, such as a change in video availability,
    // passes this flag to Setup and so cannot make a button tappable.
    abilitiesIsLocked_ = true;
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->HideWithAnimation();
    if (collection_)
        for (const auto& ability : collection_->Abilities)
            if (ability) ability->Remove();
    ShowBackground(false);
}

void UIAbilities::HideForPeek() {
    for (const auto& ref : buttons_)
        if (UIAbility* button = ref.Get()) button->HideWithAnimation();
    ShowBackground(false);
}

void UIAbilities::DisableAbilities() {
    // Set before the refresh, because UpdateButton hands the flag to each button.
    abilitiesIsLocked_ = true;
    UpdateAbilities(false);
}

}  // namespace Bowfolk
