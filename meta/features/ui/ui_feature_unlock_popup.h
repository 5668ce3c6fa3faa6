#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_popup_screen.h"

namespace Bowfolk {

// The notice that a menu feature has opened: its icon and its name, shown for a moment; the
// popup then closes by itself.
class UIFeatureUnlockPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIFeatureUnlockPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_FeatureUnlock";

    // The feature's icon (none: the icon is hidden) and name.
    void Setup(const std::string& icon, const std::string& featureName);
    // The label text for a feature name.
    static std::string UnlockedText(const std::string& featureName);

    float closeDelay() const { return closeDelay_; }
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // The template's pop-in animation, when it has one.
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnScreenShown() override;
    void OnStartClose() override;

private:
    Engine::Routine CloseAfterPause();

    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> title_;
    // Seconds of game time the notice stays up once shown.
    float closeDelay_ = 2.0f;
    Engine::Coroutine autoClose_;
};

}  // namespace Bowfolk
