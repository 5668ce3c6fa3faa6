/*
 * Builds a marker for each castle point and a card for each listed hero when the screen shows,
 * then animates them in and out. The base screen's hooks drive it: OnStartShow fills the vectors
 * that the show and close animations walk, while clicks and card reports arrive through stored
 * connections. Markers in slots_ pair with heroes_->DynamicConstructionPoints() by index alone, so
 * both must keep the same order. seq_ holds the current animation for either direction, and a
 * running one is killed before its replacement starts. Injected services may be null, so methods
 * check them before use.
 */
#include "screens/collection/ui_hero_screen.h"

#include "battle/level/level_presentation_controller.h"
#include "battle/scene/camera_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/i_hero_construction.h"
#include "battle/units/settings_assets.h"
#include "collection/contracts/i_hero_sale_timer.h"
#include "collection/heroes/ui/hero_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/game/progression_signals.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/rect_tweens.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/contracts/ihero_archetypes.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"
#include "screens/battle/ui_letterings.h"

namespace Bowfolk {

// TryGet leaves a pointer null when nothing is bound, and the screen then goes without that part.
// The container is kept as a plain pointer, so the screen does not own it.
void UIHeroScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    container_ = &injector.container();
    archetypes_ = injector.TryGet<Thornvale::Bowfolk::IHeroArchetypes>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    heroes_ = injector.TryGet<PlayerHeroesService>();
    saleTimers_ = injector.TryGet<IHeroSaleTimers>();
    presentation_ = injector.TryGet<Presentation::LevelPresentationController>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    // Camera and player are kept as Refs and looked up again with Get at the moment of closing,
    // where either may turn out to be gone.
    if (auto camera = injector.TryGet<CameraController>())
        camera_ = Engine::Ref<CameraController>(camera.get());
    if (auto player = injector.TryGet<PlayerController>())
        player_ = Engine::Ref<PlayerController>(player.get());
}

// The strings are the keys of the template's data, so renaming a member must not change them.
// "failTaptics" fills only a name; OnEnable turns it into the settings object.
void UIHeroScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("panelTransform", panelTransform_);
    v.Field("buttonPrefab", buttonPrefab_);
    v.Field("freeSlotPrefab", freeSlotPrefab_);
    v.Field("frame", frame_);
    v.Field("closeButton", closeButton_);
    v.Field("slotScaleTime", slotScaleTime_);
    v.Field("openScreenTime", openScreenTime_);
    v.Field("cameraOpenTime", cameraOpenTime_);
    v.Field("closeScreenTime", closeScreenTime_);
    v.Field("cameraCloseTime", cameraCloseTime_);
    v.Field("cameraHeight", cameraHeight_);
    v.Field("frameYOffset", frameYOffset_);
    v.Field("levelUpPrefab", levelUpPrefab_);
    v.Field("levelUpPos", levelUpPos_);
    v.Field("scrollRect", scrollRect_);
    v.Field("uiLetterings", uiLetterings_);
    v.Field("notAvailableSFX", notAvailableSFX_);
    v.Field("failTaptics", failTapticsName_);
    v.Field("reason", reason_);
}

void UIHeroScreen::OnEnable() {
    UIMenuChildScreen::OnEnable();
    // Loaded once and kept across later enables. It waits for OnEnable because the name comes from
    // the template.
    if (!failTaptics_) failTaptics_ = LoadSettingsTaptic(world(), failTapticsName_, "UIHeroScreen");
    if (Engine::Button* close = closeButton_.Get())
        closeClicked_ = close->onClick().Subscribe([this] { OnCloseClicked(); });
}

void UIHeroScreen::OnDisable() {
    // Pairs with the subscription in OnEnable, so a disabled screen gets no clicks and enabling it
    // again subscribes afresh.
    closeClicked_.Disconnect();
    UIMenuChildScreen::OnDisable();
}

// ---- showing

std::vector<Settings::HeroArchetype> UIHeroScreen::ShownHeroes() const {
    // The loaded settings first; a bare hero list (tools, tests) when there are none.
    const std::shared_ptr<Settings::HeroesSettings> loaded = settings_ ? settings_->S() : nullptr;
    // The raw pointer may point into `loaded`, which has to stay in scope until the loop below has
    // copied the heroes out.
    const Thornvale::Bowfolk::IHeroArchetypes* list = loaded ? loaded.get() : archetypes_.get();
    std::vector<Settings::HeroArchetype> heroes;
    if (!list) {
        Engine::Log::Error("[UIHeroScreen] No hero list; the tavern is empty");
        return heroes;
    }
    // Only kNeverInTavern is dropped here. Heroes hidden until bought are still in the result, and
    // MakePanels skips them after a look at the save.
    for (const Settings::HeroArchetype& hero : list->AllHeroesArchetypes())
        if (hero.SaveName() != kNeverInTavern) heroes.push_back(hero);
    return heroes;
}

void UIHeroScreen::OnStartShow() {
    if (presentation_) presentation_->ShowHero();
    const std::vector<Settings::HeroArchetype> heroes = ShownHeroes();
    // The order matters: old objects go first, then the markers are made, because MakePanels hands
    // slots_ to every card it sets up.
    ClearMade();
    MakeSlots();
    MakePanels(heroes);
    UpdateNodes();
}

void UIHeroScreen::ClearMade() {
    // A second showing of the same screen starts from fresh cards and markers.
    panelEvents_.Clear();
    // A Ref whose object is already gone yields null, so only what still lives is destroyed.
    for (const Engine::Ref<HeroPanel>& panel : panels_)
        if (HeroPanel* live = panel.Get()) Engine::Destroy(&live->gameObject());
    for (const Engine::Ref<Engine::GameObject>& slot : slots_)
        if (Engine::GameObject* live = slot.Get()) Engine::Destroy(live);
    panels_.clear();
    slots_.clear();
    // Cleared together with slots_, since MakeSlots adds one scale for each marker and the two
    // share their indices.
    slotScales_.clear();
}

void UIHeroScreen::MakeSlots() {
    if (!heroes_) return;
    Engine::DiContainer* container = container_;
    const Engine::Camera* camera = Engine::Camera::main(world());
    for (const DynamicSlotPoint& point : heroes_->DynamicConstructionPoints()) {
        // A missing container and a template that cannot be made both end as null, and share the
        // error path below.
        Engine::GameObject* marker =
            container ? container->InstantiateTemplate(freeSlotPrefab_, &transform()) : nullptr;
        if (!marker) {
            Engine::Log::Error("[UIHeroScreen] The point marker '{}' could not be made", freeSlotPrefab_);
            // Stops rather than skips: a gap would shift the later markers against their points.
            // Markers made so far stay valid, as they match the first points.
            return;
        }
        // The size is read before the marker is added, so names count from Slot0.
        marker->SetName("Slot" + std::to_string(slots_.size()));
        // The template's own scale has to be read before it is zeroed, as it is the size the
        // marker grows back to.
        const Engine::Vector3 scale = marker->transform().localScale();
        marker->transform().SetLocalScale(Engine::Vector3::zero());
        Engine::Tweens::Scale(marker->transform(), scale, slotScaleTime_).SetEase(Engine::Ease::OutBack);
        Engine::Vector3 at;
        // Without a main camera the marker keeps the position it was created with.
        if (ScreenPointOf(camera, point.Position, at)) marker->transform().SetPosition(at);
        slots_.emplace_back(marker);
        slotScales_.push_back(scale);
    }
}

void UIHeroScreen::MakePanels(const std::vector<Settings::HeroArchetype>& heroes) {
    Engine::DiContainer* container = container_;
    Engine::RectTransform* parent = panelTransform_.Get();
    if (!container || !parent) {
        Engine::Log::Error("[UIHeroScreen] No place to lay the cards out in; the tavern is empty");
        return;
    }
    // One timer is shared by all cards; it is null when there is no timer service, and the cards
    // are set up all the same.
    std::shared_ptr<ISaleTimer> trollSaleTimer = saleTimers_ ? saleTimers_->HeroSaleTimer() : nullptr;
    for (const Settings::HeroArchetype& hero : heroes) {
#ifdef BOWFOLK_DEVELOPMENT
        Engine::Log::Info("hero.SaveName {}", hero.SaveName());
#endif
        // A hero without a save record counts as not bought. A hidden hero therefore gets its card
        // only once a record says it is bought.
        if (hero.hideInTavernUntilBought) {
            const auto record = heroesSave_ ? heroesSave_->Of(hero.SaveName()) : nullptr;
            if (!record || !record->IsBought()) continue;
        }
        Engine::GameObject* made = container->InstantiateTemplate(buttonPrefab_, &parent->transform());
        HeroPanel* panel = made ? made->GetComponent<HeroPanel>() : nullptr;
        if (!panel) {
            Engine::Log::Error("[UIHeroScreen] The card template '{}' gives no HeroPanel; '{}' has no card",
                               buttonPrefab_, hero.SaveName());
            // An object without a HeroPanel would stay in the layout as a dead card that ClearMade
            // does not know of, so it is removed at once.
            if (made) Engine::Destroy(made);
            continue;
        }
        // Named after the hero, so a script finds its buttons.
        made->SetName("HeroCard_" + hero.SaveName());
        panel->Setup(hero, slots_, trollSaleTimer);
        // The handlers capture `this`. Their connections sit in panelEvents_, which is cleared on
        // rebuild, at the start of closing and on destruction.
        panelEvents_.Add(panel->OnUpgraded().Subscribe(
            [this](const Settings::HeroArchetype& upgraded) { UpgradeHero(upgraded); }));
        panelEvents_.Add(panel->OnNotPlaces().Subscribe([this] { ShowNotPlaces(); }));
        panels_.emplace_back(panel);
    }
}

float UIHeroScreen::FrameYOffset() const {
    const Engine::RectTransform* frame = frame_.Get();
    return frame ? frame->rect().height * frameYOffset_ : 0.0f;
}

Engine::Sequence UIHeroScreen::PlayShowAnimation() {
    Engine::RectTransform* frame = frame_.Get();
    // Below its place by a full height, then up by FrameYOffset: it rests a little low, and the
    // elastic ease lets it overshoot and settle there.
    if (frame) {
        const Engine::Vector2 at = frame->anchoredPosition();
        frame->SetAnchoredPosition({at.x, at.y - frame->rect().height});
    }
    // An earlier sequence still running would pull at the same frame.
    KillSequence();
    seq_ = Engine::Tweens::CreateSequence(world());
    hasSeq_ = true;
    if (frame) {
        // Read again because the frame has just been lowered. With height 1000, offset 0.85 and a
        // start at y = 0, it drops to -1000 and rises to -150.
        const Engine::Vector2 at = frame->anchoredPosition();
        seq_.Append(
            Thornvale::UI::RectTweens::AnchorTo(*frame, {at.x, at.y + FrameYOffset()}, openScreenTime_)
                .SetEase(Engine::Ease::OutElastic, kFrameAmplitude, kFramePeriod));
    }
    // The scene's camera glides to the heroes meanwhile: the markers stay on their points.
    const Engine::Ref<Engine::Camera> camera(Engine::Camera::main(world()));
    // The camera is captured as a Ref, so if it goes away mid-animation PlaceSlots gets null and
    // returns.
    seq_.OnUpdate([this, camera] { PlaceSlots(camera.Get()); });
    // Ties the sequence to this object's life, as its update callback uses `this`.
    seq_.SetLink(gameObject());
    return seq_;
}

void UIHeroScreen::PlaceSlots(const Engine::Camera* camera) {
    if (!heroes_ || !camera) return;
    const auto& points = heroes_->DynamicConstructionPoints();
    // Bounded by both lists, because MakeSlots may have stopped early and left fewer markers than
    // points.
    for (size_t i = 0; i < slots_.size() && i < points.size(); ++i) {
        Engine::GameObject* marker = slots_[i].Get();
        Engine::Vector3 at;
        if (marker && ScreenPointOf(camera, points[i].Position, at)) marker->transform().SetPosition(at);
    }
}

// Fails only when there is no camera, and then leaves `screen` untouched, so callers must check
// the result before using it.
bool UIHeroScreen::ScreenPointOf(const Engine::Camera* camera, const Engine::Vector3& world,
                                 Engine::Vector3& screen) const {
    if (!camera) return false;
    const Engine::Vector3 point = camera->WorldToScreenPoint(world);
    // The screens' canvas draws over everything: its world units are screen pixels.
    screen = Engine::Vector3(point.x, point.y, 0.0f);
    return true;
}

// ---- closing

void UIHeroScreen::OnCloseClicked() {
    // A second press during the close animation does nothing.
    if (IsClosing()) return;
    // Set before Close so that OnScreenClosed can tell this way out from the others, which do not
    // bring the menu back.
    returnToMenuWhenClosed_ = true;
    Close(false);
}

void UIHeroScreen::OnStartClose() {
    // Cards stop reporting as soon as closing begins, though they stay visible while the frame
    // slides out.
    panelEvents_.Clear();
}

Engine::Sequence UIHeroScreen::PlayCloseAnimation() {
    if (hasSeq_) {
        // Back over the castle, as the menu shows it.
        PlayerController* player = player_.Get();
        if (CameraController* camera = camera_.Get(); camera && player)
            camera->LookAt(player->CastlePoint() + Engine::Vector3::up() * cameraHeight_,
                           kCloseCameraSmoothTime, player->CastleBounds());
        // The show sequence must end here, or its update would go on moving the markers and its
        // tween the frame.
        KillSequence();
    }
    seq_ = Engine::Tweens::CreateSequence(world());
    hasSeq_ = true;
    bool first = true;
    for (const Engine::Ref<Engine::GameObject>& slot : slots_) {
        Engine::GameObject* marker = slot.Get();
        if (!marker) continue;
        Engine::Tween shrink =
            Engine::Tweens::Scale(marker->transform(), Engine::Vector3::zero(), slotScaleTime_)
                .SetEase(Engine::Ease::InBack);
        // The first live marker opens a step and the rest join it, so all shrink at once. The
        // frame is appended after them: with 0.2 s and 0.4 s the whole close takes 0.6 s.
        if (first)
            seq_.Append(shrink);
        else
            seq_.Join(shrink);
        first = false;
    }
    if (Engine::RectTransform* frame = frame_.Get()) {
        // Goes down by the same amount the show raised it: from -150 in the example there, 850
        // lower, back to -1000.
        const Engine::Vector2 at = frame->anchoredPosition();
        seq_.Append(
            Thornvale::UI::RectTweens::AnchorTo(*frame, {at.x, at.y - FrameYOffset()}, closeScreenTime_)
                .SetEase(Engine::Ease::InElastic, kFrameAmplitude, kFramePeriod));
    }
    seq_.SetLink(gameObject());
    return seq_;
}

void UIHeroScreen::OnScreenClosed() {
    if (!returnToMenuWhenClosed_) return;
    // Reset before the menu is called, so one press of the close button brings it back at most
    // once.
    returnToMenuWhenClosed_ = false;
    // A tab pressed meanwhile has opened its own screen; the menu only comes back to an empty stack.
    Thornvale::UI::UIController* ui = Controller();
    if (ui && ui->ActiveScreensCount() == 0) Thornvale::UI::UIMenuScreen::ReturnTo(*ui).Forget();
}

void UIHeroScreen::OnDestroy() {
    // Connections and sequence hold callbacks into this object, so they go before the base class
    // tears down.
    panelEvents_.Clear();
    closeClicked_.Disconnect();
    KillSequence();
    UIMenuChildScreen::OnDestroy();
}

void UIHeroScreen::KillSequence() {
    // Safe to call at any time: a sequence that was never started or has already ended is left
    // alone.
    if (seq_.IsActive()) seq_.Kill();
}

// ---- what the cards report

void UIHeroScreen::UpgradeHero(const Settings::HeroArchetype& hero) {
    Engine::DiContainer* container = container_;
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (heroes_ && container)
        for (const DynamicSlotPoint& point : heroes_->DynamicConstructionPoints()) {
            // The cast gives null for an empty point as well as for a construction that is not a
            // hero; both are passed over.
            const auto* placed = dynamic_cast<const IHeroConstruction*>(point.Construction.Get());
            if (!placed || placed->heroArchetype().SaveName() != hero.SaveName()) continue;
            Engine::GameObject* effect = container->InstantiateTemplate(levelUpPrefab_, &transform());
            if (!effect) {
                Engine::Log::Error("[UIHeroScreen] The level-up effect '{}' could not be made",
                                   levelUpPrefab_);
                // The same template would fail for the other points too. Only the effect is lost;
                // the upgrade below still happens.
                break;
            }
            Engine::Vector3 at;
            if (ScreenPointOf(camera, point.Position, at)) effect->transform().SetPosition(at + levelUpPos_);
            // The delayed call holds a Ref, not a pointer, since the effect may be destroyed
            // before its time is up.
            const Engine::Ref<Engine::GameObject> made(effect);
            Engine::Tweens::DelayedCall(
                world(), kLevelUpSeconds,
                [made] {
                    if (Engine::GameObject* live = made.Get()) Engine::Destroy(live);
                },
                false)
                .SetLink(*effect);
        }
    if (heroes_) heroes_->UpgradeHero(hero);
    // Read after the upgrade so the signal carries the level the save holds by then, or 0 when
    // there is no record.
    const auto record = heroesSave_ ? heroesSave_->Of(hero.SaveName()) : nullptr;
    if (signalBus_) signalBus_->Fire(Signals::HeroUpgraded{hero.SaveName(), record ? record->Level() : 0});
    // Every card checks again, not just the one that was upgraded.
    for (HeroPanel* panel : Panels()) panel->CheckUpgrade();
    UpdateNodes();
}

void UIHeroScreen::ShowNotPlaces() {
    NotAvailable(reason_);
}

void UIHeroScreen::NotAvailable(const std::string& reason) {
    // Text, taptic and sound are independent; a missing one does not hold back the others.
    if (UILetterings* letterings = uiLetterings_.Get()) letterings->ShowLettering(reason);
    if (TapticManager* taptics = TapticManager::Instance(world())) taptics->Play(failTaptics_);
    PlaySound(notAvailableSFX_);
}

void UIHeroScreen::BlockTutorButtons(bool enabled) {
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) scroll->SetHorizontal(!enabled);
    const std::vector<HeroPanel*> panels = Panels();
    // Starts at 1 to leave the first card out; with one card or none the loop does nothing.
    for (size_t i = 1; i < panels.size(); ++i) panels[i]->Block(!enabled);
}

// Destroyed cards are skipped, so an index here counts live cards and may differ from the one in
// panels_.
std::vector<HeroPanel*> UIHeroScreen::Panels() const {
    std::vector<HeroPanel*> live;
    for (const Engine::Ref<HeroPanel>& panel : panels_)
        if (HeroPanel* card = panel.Get()) live.push_back(card);
    return live;
}

void UIHeroScreen::UpdateNodes() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
}

void UIHeroScreen::PlaySound(const std::string& sound) {
    // An empty name means no sound is set, and nothing is loaded.
    if (sound.empty()) return;
    if (auto* manager = SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<SoundDataLibrary>().Load(sound));
}

}  // namespace Bowfolk
