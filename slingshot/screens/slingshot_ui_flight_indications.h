#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace Engine

namespace SlingshotGame {

class SlingshotFlightControlService;
namespace Services {
class SlingshotJetpackService;
}

// What an in-flight indication shows of its source: a vignette while the source is active, a
// charge slider and the time left. The two indications differ only in their source.
class SlingshotUIFlightIndication : public Engine::Component {
public:
    static constexpr float kDefaultFadeDuration = 0.25f;

    void Visit(Engine::FieldVisitor& v) override;

    // The source's state, shown at once.
    void ShowCurrent();
    bool IsShown() const { return shown_; }

protected:
    virtual bool SourceActive() const = 0;
    virtual float SourceCharge() const = 0;
    virtual float SourceTime() const = 0;
    // Subscribes the two handlers to the source, when there is one.
    virtual void Connect(Engine::Connection& active, Engine::Connection& charge) = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::CanvasGroup* vignette() const { return vignette_.Get(); }
    Engine::Slider* progressSlider() const { return progressSlider_.Get(); }

    void OnActiveChanged();
    void OnChargeChanged() { UpdateValues(); }

    Engine::Ref<Engine::CanvasGroup> vignette_;
    Engine::Ref<Engine::Slider> progressSlider_;
    Engine::Ref<Engine::Text> timeText_;

private:
    void Subscribe();
    void Unsubscribe();
    void UpdateValues();
    void SetShown(bool shown, bool animate);

    float fadeInDuration_ = kDefaultFadeDuration;
    float fadeOutDuration_ = kDefaultFadeDuration;
    bool started_ = false;
    bool isSubscribed_ = false;
    bool shown_ = false;
    Engine::Tween fadeTween_;
    Engine::Connection activeChanged_;
    Engine::Connection chargeChanged_;
};

// Shows the steering time of the flight while the player steers.
class SlingshotUIFlightControlIndication final : public SlingshotUIFlightIndication {
    BOWFOLK_COMPONENT(SlingshotUIFlightControlIndication)

public:
    void Inject(Engine::Injector& injector) override;
    void Use(std::shared_ptr<SlingshotFlightControlService> flightControl) { FlightControl_ = std::move(flightControl); }

protected:
    bool SourceActive() const override;
    float SourceCharge() const override;
    float SourceTime() const override;
    void Connect(Engine::Connection& active, Engine::Connection& charge) override;

private:
    std::shared_ptr<SlingshotFlightControlService> FlightControl_;
};

// Shows the boost's charge, tinted, while the jetpack fires.
class SlingshotUIJetpackIndication final : public SlingshotUIFlightIndication {
    BOWFOLK_COMPONENT(SlingshotUIJetpackIndication)

public:
    void Inject(Engine::Injector& injector) override;
    void Use(std::shared_ptr<Services::SlingshotJetpackService> jetpack) { Jetpack_ = std::move(jetpack); }
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    bool SourceActive() const override;
    float SourceCharge() const override;
    float SourceTime() const override;
    void Connect(Engine::Connection& active, Engine::Connection& charge) override;

private:
    std::shared_ptr<Services::SlingshotJetpackService> Jetpack_;
    Engine::Color indicationColor_{0.85f, 0.12f, 0.12f, 1.0f};
};

}  // namespace SlingshotGame
