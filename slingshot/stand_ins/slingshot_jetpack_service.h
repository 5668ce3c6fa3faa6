#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/scene/component_registry.h"
#include "persistence/settings/settings.h"
#include "slingshot/contracts/i_slingshot_jetpack_service.h"

namespace Engine {
class Button;
}

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;

// Whether the stand-in jetpack's access is held (until the saved, time-limited access of the
// mode's menu takes its place).
class SlingshotJetpackStandInSettings final
    : public Thornvale::Settings::TypedSettings<SlingshotJetpackStandInSettings> {
public:
    static constexpr std::string_view kTypeName = "SlingshotJetpackStandInSettings";
    bool AccessHeld = true;
    void Visit(Engine::FieldVisitor& v) override;
};

// The tuning of one boost as the jetpack setup gives it.
struct SlingshotJetpackSetup {
    float Duration = 0.0f;
    float TransitionPercent = 0.15f;
    float RecoveryDuration = 0.5f;
    float BoostAngle = 20.0f;
    float Distance = 0.0f;
    float MaxHorizontalSpeed = 100.0f;
    float MaxFallSpeed = 25.0f;
    float MinimumUpwardSpeed = 5.0f;
};

// The least jetpack: one boost per flight while the stand-in setting holds access. The setup is
// read when asked, so a setup that loads later is seen.
class SlingshotJetpackService final : public ISlingshotJetpackService {
public:
    using SetupSource = std::function<std::optional<SlingshotJetpackSetup>()>;
    using AccessSource = std::function<bool()>;

    SlingshotJetpackService(SetupSource setup, AccessSource access);

    float TotalDuration() const override;
    float TransitionPercent() const override;
    float RecoveryDuration() const override;
    float BoostAngle() const override;
    float Distance() const override;
    float MaxHorizontalSpeed() const override;
    float MaxFallSpeed() const override;
    float MinimumUpwardSpeed() const override;

    bool IsActive() const override { return active_; }
    bool IsUsed() const override { return used_; }
    float Charge() const override { return charge_; }
    bool HasAccess() const;

    bool TryActivate() override;
    void Tick(float deltaTime) override;
    void Stop() override;
    void ResetForShot() override;

    Engine::Event<bool>& ActiveChanged() override { return activeChanged_; }
    Engine::Event<>& ChargeChanged() override { return chargeChanged_; }
    Engine::Event<>& StateChanged() override { return stateChanged_; }

private:
    SlingshotJetpackSetup Setup() const;

    SetupSource setup_;
    AccessSource access_;
    bool active_ = false;
    bool used_ = false;
    float charge_ = 0.0f;
    Engine::Event<bool> activeChanged_;
    Engine::Event<> chargeChanged_;
    Engine::Event<> stateChanged_;
};

// Binds the stand-in under the jetpack contract, with its settings asset; `setup` reads the
// jetpack setup of the upgrades when asked.
void BindSlingshotJetpackStandIn(Engine::DiContainer& container, SlingshotJetpackService::SetupSource setup);

// The game screen's jetpack button: a tap fires the flight's one boost through the shooter.
class SlingshotJetpackButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotJetpackButton)

public:
    void Inject(Engine::Injector& injector) override;
    // False when no boost started (no flight, used already, no access).
    bool TryActivateJetpack();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
