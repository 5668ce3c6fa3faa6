/*
 * Keeps a list of highlight components and finds a control's entry by comparing addresses. A
 * highlight that is gone or about to be destroyed counts as absent, so a control can be lifted
 * again right after its old highlight was removed.
 */
#include "screens/tutorials/ui_highlighting.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/ui/rect_transform.h"
#include "framework/commands/provider.h"
#include "framework/ui/fade_overlay.h"
#include "screens/tutorials/ui_highlight.h"

namespace Bowfolk {

void UIHighlighting::Inject(Engine::Injector& injector) {
    FadeOverlayProvided = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::FadeOverlay>>();
}

// Asks the provider on each call instead of keeping the overlay, so the answer follows whatever
// the provider holds now.
Thornvale::UI::FadeOverlay* UIHighlighting::FadeOverlay() const {
    return FadeOverlayProvided ? FadeOverlayProvided->instance() : nullptr;
}

bool UIHighlighting::TryGetHighlight(const Engine::RectTransform& target, UIHighlight*& highlight) const {
    for (const Engine::Ref<UIHighlight>& ref : highlights_)
        if (UIHighlight* live = ref.Get(); live && !live->IsDestroyPending() && live->Target() == &target) {
            highlight = live;
            return true;
        }
    // The out parameter is null whenever the result is false, so no stale pointer is left with the
    // caller.
    highlight = nullptr;
    return false;
}

void UIHighlighting::Add(Engine::RectTransform& target, int sortingOrder) {
    UIHighlight* existing = nullptr;
    if (TryGetHighlight(target, existing)) return;
    // Drops entries whose highlight no longer exists, which keeps the list from growing; those
    // still pending destruction stay until a later pass.
    std::erase_if(highlights_, [](const Engine::Ref<UIHighlight>& ref) { return !ref; });
    UIHighlight* highlight = target.gameObject().AddComponent<UIHighlight>();
    highlight->Setup(target, sortingOrder);
    highlights_.emplace_back(highlight);
}

void UIHighlighting::Remove(const Engine::RectTransform& target) {
    UIHighlight* highlight = nullptr;
    if (!TryGetHighlight(target, highlight)) return;
    // The entry leaves the list before the highlight is removed, the same order Flush keeps.
    std::erase_if(highlights_, [highlight](const Engine::Ref<UIHighlight>& ref) {
        return !ref || ref.Get() == highlight;
    });
    highlight->Remove();
}

void UIHighlighting::Flush() {
    // Taken out first: a removal that reaches back here finds an empty list.
    std::vector<Engine::Ref<UIHighlight>> ending;
    ending.swap(highlights_);
    for (const Engine::Ref<UIHighlight>& ref : ending)
        if (UIHighlight* highlight = ref.Get(); highlight && !highlight->IsDestroyPending())
            highlight->Remove();
}

// Can be less than the list's size: three entries, one of them empty and one pending destruction,
// count as 1.
int UIHighlighting::Count() const {
    return static_cast<int>(std::count_if(highlights_.begin(), highlights_.end(), [](const auto& ref) {
        return ref && !ref.Get()->IsDestroyPending();
    }));
}

}  // namespace Bowfolk
