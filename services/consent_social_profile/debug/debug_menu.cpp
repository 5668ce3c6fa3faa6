/*
 * Builds a column of buttons that run developer commands. Start fills it from the command table
 * when the flag is set, and other code can add rows through the same methods. Buttons and labels
 * both go through AddRow, which makes the column on first use, counts the row and refits the
 * height of the object that holds the menu. A click passes the menu's world and container to
 * InvokeDebugMethod, which turns an exception into a log line.
 */
#include "services/consent_social_profile/debug/debug_menu.h"

#if BOWFOLK_DEVELOPMENT
#include <exception>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "services/consent_social_profile/debug/debug_methods.h"

namespace Bowfolk {
namespace {

Engine::GameObject& AddRectObject(Engine::World& world, const std::string& name, Engine::Transform& parent) {
    Engine::GameObjectOptions options;
    options.parent = &parent;
    // The transform type is chosen at creation; the unchecked cast in Rect relies on it.
    options.transform = std::make_unique<Engine::RectTransform>();
    return *world.CreateGameObject(name, std::move(options));
}

Engine::RectTransform& Rect(Engine::GameObject& object) {
    // Valid only for objects made with a RectTransform, as AddRectObject does. For an object of
    // unknown origin use a checked cast, as FitHeight does.
    return static_cast<Engine::RectTransform&>(object.transform());
}

// A row's stretched text child, black and centred.
void AddCaption(Engine::World& world, Engine::GameObject& row, const std::string& name, const std::string& text,
                int size) {
    Engine::GameObject& child = AddRectObject(world, name, row.transform());
    // Anchors in opposite corners with no size delta make the caption exactly as large as its row.
    Rect(child).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    Rect(child).SetSizeDelta({0.0f, 0.0f});
    Rect(child).SetAnchoredPosition({0.0f, 0.0f});
    auto* label = child.AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    // The caption covers the whole row, so it must not take the clicks meant for the row's button.
    label->SetRaycastTarget(false);
}

}  // namespace

bool InvokeDebugMethod(const DebugMethodEntry& method, Engine::World& world, Engine::DiContainer* services) {
    // The entry's function pointer is null by default, and calling it would be undefined.
    if (!method.invoke) {
        Engine::Log::Error("[DebugMenu] The command '{}' has nothing to run", method.methodName);
        return false;
    }
    // Nothing may escape into the button's click dispatch, so even exceptions outside
    // std::exception are caught, though those have no text to log.
    try {
        method.invoke(world, services);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("[DebugMenu] The command '{}' failed: {}", method.methodName, e.what());
    } catch (...) {
        Engine::Log::Error("[DebugMenu] The command '{}' failed", method.methodName);
    }
    return false;
}

void DebugMenu::Visit(Engine::FieldVisitor& v) { v.Field("fillFromTable", fillFromTable); }

// The container is borrowed, not owned, and must outlive the menu. It stays null when the menu is
// never injected, and commands then receive null.
void DebugMenu::Inject(Engine::Injector& injector) { services_ = &injector.container(); }

void DebugMenu::Start() {
    if (!fillFromTable) return;
    AddLabel("Developer commands");
    for (const DebugMethodEntry& method : DebugMethods()) AddMethod(method, method.attribute);
}

// The click handlers capture this menu, so their connections end with it.
void DebugMenu::OnDestroy() { clicks_.clear(); }

void DebugMenu::CreateMethodsGroup() {
    // The first row makes the column and later rows reuse it.
    if (methodsGroup_) return;
    Engine::GameObject& group = AddRectObject(world(), "Methods", transform());
    Engine::RectTransform& rect = Rect(group);
    // Anchor and pivot are both the top left corner, so the column grows downwards as rows come.
    // The negative y moves it down by the margin.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({kWidth, 0.0f});
    rect.SetAnchoredPosition({kMargin, -kMargin});
    auto* layout = group.AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(kSpacing);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // Rows keep the width AddRow gives them, while their height comes from the LayoutElement's
    // preferred height. The fitter below then makes the column as tall as its rows and gaps.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    group.AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::FitMode::PreferredSize);
    methodsGroup_ = &group;
}

Engine::GameObject& DebugMenu::AddRow(const std::string& name) {
    CreateMethodsGroup();
    Engine::GameObject& row = AddRectObject(world(), name, methodsGroup_->transform());
    Rect(row).SetSizeDelta({kWidth, kRowHeight});
    auto* size = row.AddComponent<Engine::LayoutElement>();
    size->SetPreferredWidth(kWidth);
    size->SetPreferredHeight(kRowHeight);
    // Labels count too, since they take up height like buttons do. The count must rise before
    // FitHeight reads it.
    ++rows_;
    FitHeight();
    return row;
}

void DebugMenu::AddMethod(const DebugMethodEntry& method, const DebugMethodAttribute& attribute) {
    Engine::GameObject& row = AddRow(method.methodName);
    auto* background = row.AddComponent<Engine::Image>();
    background->SetSpriteName("button");
    AddCaption(world(), row, "Name", attribute.Name, 25);
    auto* button = row.AddComponent<Engine::Button>();
    button->SetTargetGraphic(background);
    // The entry is captured by copy, so the caller's may go away. The container is read through
    // this at the click, not when the button is made.
    clicks_.push_back(button->onClick().Subscribe([this, method] { InvokeDebugMethod(method, world(), services_); }));
    // Only button rows are listed here, which is how Clear tells them from labels.
    widgets_.emplace_back(&row);
}

void DebugMenu::AddLabel(const std::string& label) {
    Engine::GameObject& row = AddRow("Label");
    row.AddComponent<Engine::Image>()->SetColor(Engine::Color{0.75f, 0.75f, 0.75f, 1.0f});
    AddCaption(world(), row, "Text", label, 18);
}

void DebugMenu::Clear() {
    for (const Engine::Ref<Engine::GameObject>& widget : widgets_)
        if (Engine::GameObject* object = widget.Get()) {
            world().Destroy(object);
            --rows_;
        }
    widgets_.clear();
    FitHeight();
}

void DebugMenu::FitHeight() {
    // The holder's transform is not made here and may be a plain one, which has no size to fit.
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform());
    if (!rect) return;
    // One label and two buttons give 3 * 30 + 2 * 5 = 100, and the margins make it 160. With no
    // rows only the 60 of margins is left; the guard avoids counting a gap of -1.
    const float column = rows_ > 0 ? rows_ * kRowHeight + (rows_ - 1) * kSpacing : 0.0f;
    rect->SetSizeDelta({rect->sizeDelta().x, column + 2.0f * kMargin});
}

}  // namespace Bowfolk
#endif
