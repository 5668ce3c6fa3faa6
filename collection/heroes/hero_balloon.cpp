/*
 * Runs one balloon from placement to destruction. Setup stores the callbacks and then ends the
 * balloon, parks it until the restart screen closes, or goes on to DoSetup, which picks the target
 * and splits into a spotlight path and a tap path. A tap travels from Update through OnTapped to
 * WatchAd, and both paths meet in SpawnHero, which runs the hero callback and starts the flight
 * away. clicked_ blocks further taps, while onClicked_ and onGone_ are cleared as they are used,
 * so neither runs twice. Services must be in place before Setup, which reads the screens at once.
 */
#include "collection/heroes/hero_balloon.h"

#include "battle/level/level.h"
#include "battle/scene/camera_controller.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/settings_assets.h"
#include "collection/heroes/hero_balloon_offer.h"
#include "collection/heroes/ui/ui_balloon_screens.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

namespace {

// The rewarded action of a tap, held by the balloon's handle so a balloon gone meanwhile is
// left alone.
Engine::Task<void> WatchAdOf(Engine::Ref<HeroBalloon> self, std::shared_ptr<Davizer::IRewardService> rewards,
                             std::function<void(HeroBalloon&, Davizer::Result)> done) {
    // The coroutine holds its own shared pointer to the service, so the service outlives the wait
    // even if the balloon and its services_ do not.
    const Davizer::Result result = co_await rewards->TryGetReward(HeroBalloon::kPlacement);
    if (HeroBalloon* balloon = self.Get()) done(*balloon, result);
}

}  // namespace

void HeroBalloon::Inject(Engine::Injector& injector) {
    Services s;
    // LevelId counts from 0 and the option levels from 1, so id 4 becomes level 5. Without a Level
    // the default of 1 stays.
    if (auto level = injector.TryGet<Level>()) s.levelNumber = level->LevelId() + 1;
    if (auto player = injector.TryGet<PlayerController>()) s.player = player.get();
    if (auto ai = injector.TryGet<AIController>()) s.ai = ai.get();
    if (auto camera = injector.TryGet<CameraController>()) s.camera = camera.get();
    s.screens = std::make_shared<UIControllerBalloonScreens>(
        injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>());
    s.wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    s.rewards = injector.TryGet<Davizer::IRewardService>();
    services_ = std::move(s);
}

void HeroBalloon::Visit(Engine::FieldVisitor& v) {
    v.Field("troll", troll_);
    v.Field("poof", poof_);
    v.Field("posOffset", posOffset_);
    v.Field("markerForBounds", markerForBounds_);
    v.Field("appearanceDuration", appearanceDuration_);
    v.Field("disappearanceDuration", disappearanceDuration_);
    v.Field("body", body_);
    v.Field("noiseMovementScale", noiseMovementScale_);
    v.Field("noiseMovementSpeed", noiseMovementSpeed_);
    v.Field("anglesRotationMod", anglesRotationMod_);
    v.Field("adIcon", adIcon_);
    v.Field("adSprite", adSprite_);
    v.Field("davizerSprite", davizerSprite_);
    v.Field("weakMultiplier", weakMultiplier_);
    v.Field("initSFX", initSFXName_);
    // The name must be read before the sound can be looked up, and a writing visitor must not
    // trigger the load.
    if (v.IsReading() && !initSFXName_.empty()) initSFX_ = LoadSettingsSound(world(), initSFXName_);
}

void HeroBalloon::Setup(const Settings::HeroArchetype& hero, std::function<void()> onGetHero,
                        std::function<void()> onGone) {
    hero_ = hero;
    // Stored ahead of the early exit below, so that destroying the balloon there still reports its
    // end through OnDestroy.
    onGone_ = std::move(onGone);
    IHeroBalloonScreens* screens = services_.screens.get();
    if (!screens || !screens->IsBattleScreenOpen()) {
        Engine::Log::Info("[HeroBalloon] No battle screen is open; the balloon of '{}' goes",
                          hero_.StoredSaveName());
        Engine::Destroy(&gameObject());
        return;
    }
    onClicked_ = std::move(onGetHero);
    if (screens->IsRestartScreenOpen()) {
        // Only the body is hidden. The balloon's own Update has to keep running to notice that the
        // restart screen has closed, and isSetup_ stays false until then, which holds off taps and
        // bobbing.
        if (Engine::Transform* body = body_.Get()) body->gameObject().SetActive(false);
        waitingForRestart_ = true;
        return;
    }
    DoSetup();
}

void HeroBalloon::DoSetup() {
    isSetup_ = true;
    // The rest position is taken before FixedUpdate starts to move the body. Bobbing adds its
    // offset to this fixed point, so the body never drifts.
    if (Engine::Transform* body = body_.Get()) initialPosition_ = body->localPosition();
    Engine::Bounds castle;
    Engine::Vector3 base;
    if (services_.player) {
        castle = services_.player->CastleBounds();
        if (Engine::GameObject* root = services_.player->Castle()) base = root->transform().position();
    }
    // Height is measured from the top of the castle's bounds, sideways from its root. With a root
    // at x 2, a top at y 5 and the default offset (0, 6, 0), the target is (2, 11, 0).
    target_ = Engine::Vector3(base.x + posOffset_.x, castle.max().y + posOffset_.y, posOffset_.z);

    const int level = services_.levelNumber;
    free_ = HeroBalloonOffer::IsFree(level, hero_.addOptionLevels);
    if (free_) {
        // The spotlight takes the tap; the balloon itself ignores it.
        clicked_ = true;
        if (Engine::SpriteRenderer* icon = adIcon_.Get()) icon->gameObject().SetActive(false);
        transform().SetPosition(target_);
        if (services_.screens) {
            // The spotlight may call back after the balloon is destroyed, so the callback holds a
            // handle and checks it instead of capturing this.
            const Engine::Ref<HeroBalloon> self(this);
            services_.screens->ShowSpotlight(transform(), [self] {
                if (HeroBalloon* balloon = self.Get()) balloon->SpawnHero();
            });
        }
    } else {
        FlyToTarget();
        if (Engine::SpriteRenderer* icon = adIcon_.Get()) icon->gameObject().SetActive(true);
        RefreshAdIcon();
        if (services_.rewards)
            rewardsUpdated_ = services_.rewards->Updated().Subscribe([this] { RefreshAdIcon(); });
    }

    if (services_.camera && services_.player) {
        Engine::Bounds frame = services_.player->CastleBounds();
        const Engine::Vector3 marker =
            markerForBounds_.Get() ? markerForBounds_.Get()->localPosition() : Engine::Vector3();
        // Framing uses the target, not the current position, because a balloon in flight is still
        // on its way there. The marker widens the frame further; without one just the target point
        // is added.
        frame.Encapsulate(target_ + marker);
        services_.camera->SetCameraZoomWithY(kCameraZoom, frame, kCameraTime);
    }
}

void HeroBalloon::FlyToTarget() {
    // A flight still running would compete with the new one for the same transform. SetLink ties
    // the tween to the game object's lifetime.
    if (tween_.IsActive()) tween_.Kill();
    tween_ = Engine::Tweens::Move(transform(), target_, appearanceDuration_)
                 .SetEase(Engine::Ease::OutCirc)
                 .SetLink(gameObject());
}

void HeroBalloon::RefreshAdIcon() {
    Engine::SpriteRenderer* icon = adIcon_.Get();
    if (!icon) return;
    // One Davizer in the wallet is enough to switch the icon. The choice is made anew on each
    // rewards update, since the balance can change while the balloon waits.
    const bool davizer = services_.wallet && services_.wallet->GetAmountOf<Thornvale::Wallet::Davizer>() >= 1;
    icon->SetSpriteName(davizer ? davizerSprite_ : adSprite_);
}

void HeroBalloon::OnTapped() {
    if (clicked_ || !isSetup_) return;
    // Checked before clicked_ is set, so a tap without a connection leaves the balloon flying and
    // ready for another tap.
    if (services_.screens && !services_.screens->CheckInternetConnection()) return;
    if (tween_.IsActive()) tween_.Kill();
    // Must precede WatchAd: a result that arrives without waiting clears the flag again, and
    // setting it afterwards would lock the balloon.
    clicked_ = true;
    WatchAd().Forget();
}

Engine::Task<void> HeroBalloon::WatchAd() {
    if (!services_.rewards || !services_.rewards->IsRewardAvailable(kPlacement)) {
        FlyToTarget();
        if (services_.screens) services_.screens->ShowNetworkProblemPopup();
        // The balloon takes no more taps this level, so the level's flow goes on without it.
        Gone();
        return Engine::Task<void>::CompletedTask();
    }
    return WatchAdOf(Engine::Ref<HeroBalloon>(this), services_.rewards,
                     [](HeroBalloon& balloon, Davizer::Result result) {
                         if (Davizer::ShouldReceiveReward(result)) {
                             balloon.SpawnHero();
                         } else {
                             // A refused reward resumes the flight that the tap stopped and
                             // accepts taps again. onGone_ is kept, because the balloon is still
                             // on offer.
                             balloon.FlyToTarget();
                             balloon.clicked_ = false;
                         }
                     });
}

void HeroBalloon::SpawnHero() {
    // Both callbacks are empty once the hero has been taken, so a second call stops here and
    // cannot repeat the sound, the balance change or the flight.
    if (!onClicked_ && !onGone_) return;
    clicked_ = true;
    if (initSFX_)
        if (auto* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(initSFX_);
    // The multiplier is inverted: 2 gives a balance of 0.5. Zero or less skips the call and also
    // avoids dividing by zero.
    if (services_.ai && weakMultiplier_ > 0.0f) services_.ai->SetBalance(1.0f / weakMultiplier_);
    if (Engine::GameObject* poof = poof_.Get()) poof->SetActive(true);
    if (Engine::GameObject* troll = troll_.Get()) troll->SetActive(false);
    if (tween_.IsActive()) tween_.Kill();
    const Engine::Ref<Engine::GameObject> self(&gameObject());
    tween_ = Engine::Tweens::Move(transform(), transform().position() + Engine::Vector3(kAwayX, kAwayY, 0.0f),
                                  disappearanceDuration_)
                 .SetEase(Engine::Ease::InCirc)
                 .SetLink(gameObject())
                 .OnComplete([self] {
                     if (Engine::GameObject* balloon = self.Get()) Engine::Destroy(balloon);
                 });
    // Taken: the balloon's end no longer needs to move anything on.
    onGone_ = nullptr;
    // Moved out and cleared before the call, so a callback that leads back into SpawnHero finds
    // nothing left to run.
    std::function<void()> taken = std::move(onClicked_);
    onClicked_ = nullptr;
    if (taken) taken();
    // Returns the view to the castle alone, dropping the balloon's target from the frame that
    // DoSetup widened.
    if (services_.camera && services_.player)
        services_.camera->SetCameraZoom(kCameraZoom, services_.player->CastleBounds(), kCameraTime);
}

void HeroBalloon::Gone() {
    // A moved-from std::function has no specified content, so the explicit null is what makes a
    // later call, such as the one from OnDestroy, do nothing.
    std::function<void()> gone = std::move(onGone_);
    onGone_ = nullptr;
    if (gone) gone();
}

// The shifts in t sample different stretches of noise, which keeps the axes from moving in step. A
// speed of 0 freezes that axis at a constant offset; a scale of 0 removes it.
Engine::Vector3 HeroBalloon::BobOffset(float t) const {
    const Engine::Vector3& s = noiseMovementSpeed_;
    const Engine::Vector3& a = noiseMovementScale_;
    return {Engine::Mathf::PerlinNoise(t * s.x, (t + 100.0f) * s.x) * a.x,
            Engine::Mathf::PerlinNoise((t + 200.0f) * s.y, (t + 300.0f) * s.y) * a.y,
            Engine::Mathf::PerlinNoise((t + 400.0f) * s.z, (t + 600.0f) * s.z) * a.z};
}

// The tilt opposes the offset: with a modifier of 10, an offset of 0.5 in x gives -5 degrees about
// z. The y offset has no influence.
Engine::Vector3 HeroBalloon::BobAngles(const Engine::Vector3& offset) const {
    const Engine::Vector3 at = initialPosition_ + offset;
    return {(initialPosition_.z - at.z) * anglesRotationMod_, 0.0f,
            (initialPosition_.x - at.x) * anglesRotationMod_};
}

void HeroBalloon::FixedUpdate() {
    Engine::Transform* body = body_.Get();
    if (!isSetup_ || !body || world().time().frameCount() < 1) return;
    const Engine::Vector3 offset = BobOffset(world().time().time());
    body->SetLocalPosition(initialPosition_ + offset);
    body->SetLocalEulerAngles(BobAngles(offset));
}

bool HeroBalloon::PressedOnCollider() const {
    const Engine::Input* input = world().TryGetSystem<Engine::Input>();
    if (!input || !input->GetMouseButtonDown(0)) return false;
    const Engine::Camera* camera = Engine::Camera::main(world());
    Engine::PhysicsWorld* physics = world().TryGetSystem<Engine::PhysicsWorld>();
    if (!camera || !physics) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(input->mousePosition());
    // All hits are searched, not just the nearest, so a collider in front of the balloon does not
    // swallow the press. Child colliders count as the balloon.
    for (const Engine::RaycastHit& hit : physics->RaycastAll(ray.origin(), ray.direction()))
        if (Engine::Transform* at = hit.transform(); at && (at == &transform() || at->IsChildOf(transform())))
            return true;
    return false;
}

void HeroBalloon::Update() {
    if (waitingForRestart_) {
        if (services_.screens && services_.screens->IsRestartScreenOpen()) return;
        waitingForRestart_ = false;
        if (Engine::Transform* body = body_.Get()) body->gameObject().SetActive(true);
        DoSetup();
        // Leaves the frame here, so the press that closed the restart screen is not also read as a
        // tap on the balloon.
        return;
    }
    if (!clicked_ && isSetup_ && PressedOnCollider()) OnTapped();
}

void HeroBalloon::OnDisable() {
    // The subscription captures a bare this, so it must be cut before the balloon goes away.
    rewardsUpdated_.Disconnect();
}

void HeroBalloon::OnDestroy() {
    rewardsUpdated_.Disconnect();
    // A balloon that ends without its hero taken still lets the level's flow go on.
    Gone();
}

}  // namespace Bowfolk
