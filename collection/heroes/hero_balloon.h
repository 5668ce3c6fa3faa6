#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class SpriteRenderer;
}
namespace Bowfolk {
class SoundData;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace Bowfolk {

class AIController;
class CameraController;
class IHeroBalloonScreens;
class PlayerController;

// A balloon carrying a hero beside the player's castle: free behind a spotlight on the hero's
// first levels, later for one rewarded action. Taking it weakens the enemy and hands the hero to
// the castle; it then flies away. It bobs on its own noise while it waits.
class HeroBalloon final : public Engine::Component {
    BOWFOLK_COMPONENT(HeroBalloon)

public:
    static constexpr const char* kPlacement = "troll_popup_claim";
    static constexpr float kCameraZoom = 0.3f, kCameraTime = 0.5f;
    static constexpr float kAwayX = -30.0f, kAwayY = 10.0f;

    struct Services {
        int levelNumber = 1;
        PlayerController* player = nullptr;
        AIController* ai = nullptr;
        CameraController* camera = nullptr;
        std::shared_ptr<IHeroBalloonScreens> screens;
        std::shared_ptr<Thornvale::Wallet::IWallet> wallet;
        std::shared_ptr<Davizer::IRewardService> rewards;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { services_ = std::move(services); }

    // `onGetHero` runs when the hero is taken; `onGone` when the balloon is spent or goes without
    // that (each owner makes sure its chain moves on once).
    void Setup(const Settings::HeroArchetype& hero, std::function<void()> onGetHero,
               std::function<void()> onGone = {});
    // A press on the balloon.
    void OnTapped();
    // The hero leaves the balloon for the castle.
    void SpawnHero();

    bool isSetup() const { return isSetup_; }
    bool clicked() const { return clicked_; }
    bool isFree() const { return free_; }
    const Engine::Vector3& target() const { return target_; }
    Engine::Transform* body() const { return body_.Get(); }
    Engine::GameObject* troll() const { return troll_.Get(); }
    Engine::GameObject* poof() const { return poof_.Get(); }
    Engine::SpriteRenderer* adIcon() const { return adIcon_.Get(); }
    // Where the bobbing puts the body at game time t, relative to its rest position, and its tilt.
    Engine::Vector3 BobOffset(float t) const;
    Engine::Vector3 BobAngles(const Engine::Vector3& offset) const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DoSetup();
    void FlyToTarget();
    void RefreshAdIcon();
    Engine::Task<void> WatchAd();
    void Gone();
    bool PressedOnCollider() const;

    Services services_;
    Settings::HeroArchetype hero_;
    std::function<void()> onClicked_;
    std::function<void()> onGone_;
    Engine::Ref<Engine::GameObject> troll_;
    Engine::Ref<Engine::GameObject> poof_;
    Engine::Vector3 posOffset_{0.0f, 6.0f, 0.0f};
    Engine::Ref<Engine::Transform> markerForBounds_;
    float appearanceDuration_ = 2.87f;
    float disappearanceDuration_ = 2.1f;
    Engine::Ref<Engine::Transform> body_;
    Engine::Vector3 noiseMovementScale_;
    Engine::Vector3 noiseMovementSpeed_;
    float anglesRotationMod_ = 0.0f;
    Engine::Ref<Engine::SpriteRenderer> adIcon_;
    std::string adSprite_;
    std::string davizerSprite_;
    float weakMultiplier_ = 2.0f;
    std::string initSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> initSFX_;

    Engine::Vector3 initialPosition_;
    Engine::Vector3 target_;
    Engine::Tween tween_;
    Engine::Connection rewardsUpdated_;
    bool clicked_ = false;
    bool isSetup_ = false;
    bool free_ = false;
    bool waitingForRestart_ = false;
};

}  // namespace Bowfolk
