/*
 * Runs a tabbed screen over the scene's skins preview. Start activates the first tab and wires the
 * tab buttons; each showing then switches the scene to the preview and follows the wallet, and
 * closing or destruction ends both. ownsPresentationState_ remembers that the preview still has to
 * be left.
 */
#include "screens/collection/ui_skins_screen.h"

#include "battle/level/level_presentation_controller.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"

namespace Bowfolk {

void UISkinsScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    presentation_ = injector.TryGet<Bowfolk::Presentation::LevelPresentationController>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

void UISkinsScreen::Start() {
    UIMenuChildScreen::Start();
    // The first tab shows; the others' buttons take their inactive look.
    for (size_t i = 1; i < tabs_.size(); ++i) tabs_[i].Deactivate();
    if (!tabs_.empty()) tabs_.front().Activate();
    // Handlers capture the index, so the order of tabs_ must not change after this.
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (SkinsTabButton* button = tabs_[i].Button.Get())
            tabClicks_.Add(button->OnClickEvent().Subscribe([this, i] { Activate(i); }));
}

void UISkinsScreen::Activate(size_t index) {
    // All off first, so a press on the shown tab rebuilds its cards too.
    for (const SkinsTabPair& pair : tabs_) pair.Deactivate();
    // An index out of range leaves every tab off.
    if (index < tabs_.size()) tabs_[index].Activate();
}

void UISkinsScreen::OnStartShow() {
    ownsPresentationState_ = true;
    if (presentation_) presentation_->ShowSkinsPreview();
    if (wallet_) walletUpdated_ = wallet_->UpdatedEvent().Subscribe([this] { UpdateCurrencyNodes(); });
    // The event only reports later changes, so the first refresh is made by hand.
    UpdateCurrencyNodes();
}

void UISkinsScreen::UpdateCurrencyNodes() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
}

void UISkinsScreen::ReleasePresentationState() {
    // Both OnStartClose and OnDestroy come here; the flag lets Leave run once per showing.
    if (!ownsPresentationState_) return;
    ownsPresentationState_ = false;
    if (presentation_) presentation_->Leave(Bowfolk::Presentation::LevelPresentationState::SkinsPreview);
}

void UISkinsScreen::OnStartClose() {
    walletUpdated_.Disconnect();
    ReleasePresentationState();
}

void UISkinsScreen::OnDestroy() {
    walletUpdated_.Disconnect();
    tabClicks_.Clear();
    // Covers a screen destroyed without being closed first.
    ReleasePresentationState();
    UIMenuChildScreen::OnDestroy();
}

Engine::Sequence UISkinsScreen::PlayShowAnimation() {
    // The template's animation wins; without one the base class's is used.
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIMenuChildScreen::PlayShowAnimation();
}

Engine::Sequence UISkinsScreen::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIMenuChildScreen::PlayCloseAnimation();
}

void UISkinsScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("tabs", tabs_);
    v.Field("animation", animation_);
}

}  // namespace Bowfolk
