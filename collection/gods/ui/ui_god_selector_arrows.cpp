/*
 * Turns arrow clicks into steps through the god collection. A click moves the index in Step and
 * fires the select event; the gods screen answers with its SelectGod, which calls SetGod here, and
 * that is what refreshes which arrows can be pressed. Step itself leaves the buttons alone.
 */
#include "collection/gods/ui/ui_god_selector_arrows.h"

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Gameplay::UI {

void UIGodSelectorArrows::Inject(Engine::Injector& injector) {
    gods_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
}

void UIGodSelectorArrows::SetGod(const Thornvale::Bowfolk::GodAsset* asset) {
    const auto collection = gods_ ? gods_->S() : nullptr;
    const int count = collection ? static_cast<int>(collection->GodAssets().size()) : 0;
    // With three gods, index 0 enables right only, 1 both and 2 left only. Without a collection or
    // a god the index is -1, which disables both.
    currentIndex_ = collection && asset ? collection->GetIndexByAsset(asset) : -1;
    if (Engine::Button* left = left_.Get()) left->SetInteractable(currentIndex_ > 0);
    if (Engine::Button* right = right_.Get())
        right->SetInteractable(currentIndex_ >= 0 && currentIndex_ < count - 1);
}

void UIGodSelectorArrows::Step(int delta) {
    const auto collection = gods_ ? gods_->S() : nullptr;
    if (!collection) return;
    const int next = currentIndex_ + delta;
    // No wrap-around: a step past either end changes nothing and fires no event.
    if (next < 0 || next >= static_cast<int>(collection->GodAssets().size())) return;
    currentIndex_ = next;
    onSelectAsset_.Invoke(&collection->GodAssets()[static_cast<size_t>(next)]);
}

void UIGodSelectorArrows::OnEnable() {
    if (Engine::Button* left = left_.Get()) leftClick_ = left->onClick().Subscribe([this] { Step(-1); });
    if (Engine::Button* right = right_.Get()) rightClick_ = right->onClick().Subscribe([this] { Step(1); });
}

void UIGodSelectorArrows::OnDisable() {
    leftClick_.Disconnect();
    rightClick_.Disconnect();
}

void UIGodSelectorArrows::Visit(Engine::FieldVisitor& v) {
    v.Field("left", left_);
    v.Field("right", right_);
}

}  // namespace Gameplay::UI
