/*
 * Supplies a small popup and the template text that builds it, so that code which opens the
 * new-skin popup can run against real screen machinery. The template names the component and gives
 * the paths of its two buttons, which Visit reads into references. Inject fetches the skins
 * service, and Setup then keeps the skin and reports it to that service as presented. While the
 * popup is enabled, a click on either button closes it; the click handlers are dropped again when
 * it is disabled.
 */
#pragma once
// The new-skin popup belongs to the screens above this layer; the actor's tests put this stand-in
// under the popup's key: like the real popup it notes the skin it was handed as presented, and it
// closes on either of its two buttons.
#include <memory>
#include <string>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_new_skin_popup.h"

namespace SkinsTest {

class NewSkinPopupStandIn final : public Thornvale::UI::UIPopupScreen, public Bowfolk::INewSkinPopup {
    BOWFOLK_COMPONENT(NewSkinPopupStandIn)

public:
    // The service must already be injected for the skin to be marked; without one the skin is kept
    // and nothing is marked. Holding the shared pointer keeps the skin alive for skin(), which
    // hands out a bare pointer.
    void Setup(std::shared_ptr<Bowfolk::Skins::ISkin> skin) override {
        skin_ = std::move(skin);
        if (skins_) skins_->MarkNewSkinPopupShown(skin_.get());
    }
    Bowfolk::Skins::ISkin* skin() const { return skin_.get(); }

    void Inject(Engine::Injector& injector) override { skins_ = injector.TryGet<Bowfolk::ISkinsService>(); }
    // The base class reads its own fields first. The two names here must match those in the
    // template below, or the buttons stay unset.
    void Visit(Engine::FieldVisitor& v) override {
        UIPopupScreen::Visit(v);
        v.Field("closeButton", close_);
        v.Field("noThanksButton", noThanks_);
    }

protected:
    void OnEnable() override {
        // Cleared first, so that enabling the popup again does not leave two handlers on one
        // button.
        buttons_.Clear();
        for (const Engine::Ref<Engine::Button>* dismiss : {&close_, &noThanks_})
            if (Engine::Button* button = dismiss->Get())
                buttons_.Add(button->onClick().Subscribe([this] { Close(false); }));
    }
    void OnDisable() override {
        // The handlers capture this popup, so they go before the base class does its own
        // disabling.
        buttons_.Clear();
        UIPopupScreen::OnDisable();
    }

private:
    std::shared_ptr<Bowfolk::ISkinsService> skins_;
    std::shared_ptr<Bowfolk::Skins::ISkin> skin_;
    Engine::Ref<Engine::Button> close_;
    Engine::Ref<Engine::Button> noThanks_;
    Engine::ConnectionSet buttons_;
};

// Its template, written over the shipped popup's: two buttons on a panel.
inline std::string NewSkinPopupStandInTemplate() {
    // Builds one button at the given offset. Its graphic is named by a path from the popup's root,
    // so "CloseButton" becomes "Panel/CloseButton" and the button has to sit directly under Panel.
    const auto button = [](const std::string& name, float x) {
        return R"({ "name": ")" + name + R"(", "components": [
            { "type": "RectTransform", "fields": { "anchoredPosition": {"x": )" +
               std::to_string(x) + R"(, "y": 0}, "sizeDelta": {"x": 200, "y": 100} } },
            { "type": "Image", "fields": { "sprite": "button" } },
            { "type": "Button", "fields": { "targetGraphic": "Panel/)" +
               name + R"(" } } ] })";
    };
    // The buttons are 200 wide and stand at -200 and 200, which leaves a gap of 200 between them,
    // so a click on one cannot land on the other.
    return R"({ "name": "UIGetNewSkin", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                               "sizeDelta": {"x": 0, "y": 0} } },
        { "type": "NewSkinPopupStandIn", "fields": { "closeButton": "Panel/CloseButton",
                                                     "noThanksButton": "Panel/NoThanksButton" } } ],
      "children": [ { "name": "Panel", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 800, "y": 600} } } ],
        "children": [ )" +
           button("CloseButton", -200) + ", " + button("NoThanksButton", 200) + R"( ] } ] })";
}

}  // namespace SkinsTest
