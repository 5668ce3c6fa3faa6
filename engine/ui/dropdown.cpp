/*
 * Keeps the chosen index and the caption in step with the options, and builds the open list on
 * demand. Show puts a clear blocker under the outermost enabled canvas and the list under the
 * control itself. Clicking an item sets the value and then hides; clicking the blocker only hides.
 * The reference to the list doubles as the expanded flag.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fields.h"

namespace Engine {
namespace {

// Above everything a screen normally uses, so the open list is never covered.
constexpr int kListSortingOrder = 30000;

// The object is created with a RectTransform in place of a plain transform; callers cast its
// transform without a check and rely on this.
GameObject* NewUiObject(World& world, std::string name, Transform& parent) {
    GameObjectOptions options;
    options.parent = &parent;
    options.transform = std::make_unique<RectTransform>();
    return world.CreateGameObject(std::move(name), std::move(options));
}

}  // namespace

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    // Clamps the old index to the new list without notifying: index 4 with three options becomes
    // 2. The refresh below is still needed, since Set returns early when the index is unchanged
    // though its text may differ.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, {}});
    // The index stays put, but the first option added to an empty list gives the caption something
    // to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    const int clamped = options_.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is updated before listeners run, so they see it match the new value.
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText_.Get();
    if (!caption) return;
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform& own = EnsureRectTransform(gameObject());
    Canvas* root = nullptr;
    // The loop does not stop at the first match; each enabled canvas higher up replaces the last,
    // leaving the outermost.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    if (!root) {
        Log::Warning("[Dropdown] '{}' is not under a canvas; the list cannot open", gameObject().name());
        return;
    }
    World& w = world();

    GameObject* blocker = NewUiObject(w, "Blocker", root->transform());
    auto& blockerRect = static_cast<RectTransform&>(blocker->transform());
    blockerRect.Stretch();
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    // One below the list, 29999 against 30000, so the blocker covers the rest of the screen but
    // not the items.
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    connections_.Add(blocker->AddComponent<Button>()->onClick().Subscribe([this] { Hide(); }));
    blocker_ = blocker;

    const float itemHeight = own.rect().height;
    GameObject* list = NewUiObject(w, "Dropdown List", own);
    auto& listRect = static_cast<RectTransform&>(list->transform());
    // Anchored to the control's bottom edge with the pivot at its own top, the list hangs below
    // the control at the same width. Three options on a control 40 high make it 120 high.
    listRect.SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f));
    listRect.SetPivot(Vector2(0.5f, 1.0f));
    listRect.SetSizeDelta(Vector2(0.0f, itemHeight * static_cast<float>(options_.size())));
    listRect.SetAnchoredPosition(Vector2::zero());
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    list->AddComponent<Image>();
    list_ = list;

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = NewUiObject(w, "Item " + std::to_string(i) + ": " + options_[i].text, listRect);
        auto& itemRect = static_cast<RectTransform&>(item->transform());
        itemRect.SetInsetAndSizeFromParentEdge(RectEdge::Left, 0.0f, own.rect().width);
        // With a height of 40, item 2 starts 80 below the top of the list and ends at 120.
        itemRect.SetInsetAndSizeFromParentEdge(RectEdge::Top, itemHeight * static_cast<float>(i), itemHeight);
        item->AddComponent<Image>();
        const int index = static_cast<int>(i);
        connections_.Add(item->AddComponent<Button>()->onClick().Subscribe([this, index] {
            SetValue(index);
            Hide();
        }));
        GameObject* label = NewUiObject(w, "Item Label", itemRect);
        static_cast<RectTransform&>(label->transform()).Stretch();
        label->AddComponent<Text>()->SetText(options_[i].text);
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) world().Destroy(list);
    if (GameObject* blocker = blocker_.Get()) world().Destroy(blocker);
    // Clearing both references makes isExpanded false at once, so Show can open a new list.
    list_ = nullptr;
    blocker_ = nullptr;
}

// The blocker lives under the root canvas, not under this control, so it would keep covering the
// screen if the control were disabled without Hide.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void DropdownOption::Visit(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("image", image);
}

// The list and the blocker are not visited, because Show builds them afresh.
void Dropdown::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("options", options_);
    v.Field("value", value_);
    v.Field("captionText", captionText_);
}

}  // namespace Engine
