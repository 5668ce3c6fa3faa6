#pragma once
// The announcement screen belongs to the screens above this layer; the service's tests put this
// stand-in under its name on the shipped template: it writes the name line the real popup writes
// and closes by itself two seconds after it has been shown.
#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_feature_unlock_popup.h"

namespace FeatureUnlockTest {

class FeatureUnlockPopupStandIn final : public Thornvale::UI::UIScreen, public Bowfolk::IFeatureUnlockPopup {
    BOWFOLK_COMPONENT(UIFeatureUnlockPopup)

public:
    void Setup(const std::string&, const std::string& featureName) override {
        if (Engine::Text* name = name_.Get())
            name->SetText("<color=yellow>" + featureName + "</color> unlocked!");
    }
    void Visit(Engine::FieldVisitor& v) override {
        UIScreen::Visit(v);
        v.Field("featureNameLabel", name_);
        static constexpr std::array<const char*, 8> kObjects = {
            "backgroundGroup", "panelRoot",       "headerLabel",       "featureIcon",
            "iconContainer",   "lockCanvasGroup", "lockIconTransform", "unlockParticles"};
        for (size_t i = 0; i < kObjects.size(); ++i) v.Field(kObjects[i], objects_[i]);
        static constexpr std::array<const char*, 12> kTuning = {
            "shakeAngleFrom",   "shakeAngleTo",   "shakeRepeats",      "shakeStepTime",
            "lockFadeDuration", "bouncePunch",    "bounceDuration",    "bounceVibrato",
            "bounceElasticity", "autoCloseDelay", "closeFadeDuration", "closeScaleDuration"};
        for (size_t i = 0; i < kTuning.size(); ++i) v.Field(kTuning[i], tuning_[i]);
    }

protected:
    void OnScreenShown() override { Engine::StartCoroutine(*this, CloseLater()); }

private:
    Engine::Routine CloseLater() {
        co_await Engine::WaitForSeconds{2.0f};
        Close(false);
    }

    Engine::Ref<Engine::Text> name_;
    std::array<Engine::Ref<Engine::GameObject>, 8> objects_;
    std::array<float, 12> tuning_{};
};

}  // namespace FeatureUnlockTest
