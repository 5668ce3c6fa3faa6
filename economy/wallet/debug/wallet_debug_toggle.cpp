/*
 * Shows or hides a panel with each click of a button, listening only while this component is
 * enabled.
 */
#include "economy/wallet/debug/wallet_debug_toggle.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Wallet::Debug {

void WalletDebugToggle::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Toggle(); });
}

void WalletDebugToggle::OnDisable() {
    click_.Disconnect();
}

void WalletDebugToggle::Toggle() {
    // Flips the panel's own active flag, so no separate state is kept here.
    if (Engine::GameObject* panel = panel_.Get()) panel->SetActive(!panel->activeSelf());
}

void WalletDebugToggle::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("panel", panel_);
}

}  // namespace Thornvale::Wallet::Debug
#endif
