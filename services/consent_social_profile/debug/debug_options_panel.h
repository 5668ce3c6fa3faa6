/*
 * Fills a block of a debug page with rows made from one template. A derived class supplies the
 * option list and the template's name; this base makes the rows, grows the panel by their height,
 * moves the footer below them and ties the reset button. All of it happens in Start, and Inject
 * has to come first because the rows are made through the container it keeps.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/debug/debug_option_view.h"

namespace Thornvale::DebugPanel {

// The block of one option kind on a debug-panel page: one row per registered option, in
// registration order, rebuilt from the current list each time the page is made. A block with
// nothing to show removes itself.
template <typename TOption>
class DebugOptionsPanel : public Engine::Component {
public:
    using View = DebugOptionView<TOption>;

    // Borrowed, not owned; it must still be there when Start makes the rows.
    void Inject(Engine::Injector& injector) override { container_ = &injector.container(); }

    // Null is allowed and counts as an empty list. The entries themselves must not be null, since
    // their names are read unchecked.
    virtual const std::vector<std::shared_ptr<TOption>>* DebugOptions() const = 0;
    virtual const std::string& DebugOptionViewTemplate() const = 0;

    bool HasOptions() const {
        const auto* options = DebugOptions();
        return options && !options->empty();
    }
    // Puts every row back to its option's default.
    void Reset() {
        for (const Engine::Ref<View>& view : currentOptions)
            if (View* v = view.Get()) v->ResetToDefault();
    }

    Engine::Ref<Engine::Transform> footer;
    Engine::Ref<Engine::RectTransform> panelRect;
    // The control in the footer that puts the block back to its defaults.
    Engine::Ref<Engine::Button> resetButton;
    // These are weak handles: Reset skips a row whose view is gone.
    std::vector<Engine::Ref<View>> currentOptions;

protected:
    void Start() override {
        // A missing container ends the block just like an empty list, as no row could be made.
        if (!HasOptions() || !container_) {
            world().Destroy(&gameObject());
            return;
        }
        CreateOptions();
        // New rows are added under this transform, so a footer already there would otherwise stay
        // above them.
        PutFooterInTheEnd();
        if (Engine::Button* reset = resetButton.Get()) Tie(reset->onClick().Subscribe([this] { Reset(); }));
    }

private:
    void CreateOptions() {
        currentOptions.clear();
        float rowHeight = 0.0f;
        for (const std::shared_ptr<TOption>& option : *DebugOptions()) {
            Engine::GameObject* made =
                container_->InstantiateTemplate(DebugOptionViewTemplate(), &transform());
            // The template must carry a view for this same option type; a view of another kind is
            // not found and counts as a failure.
            View* view = made ? made->GetComponent<View>() : nullptr;
            if (!view) {
                Engine::Log::Error("[DebugOptionsPanel] The row template '{}' gives no option view",
                                   DebugOptionViewTemplate());
                if (made) world().Destroy(made);
                // Every row uses the same template, so the next would most likely fail too. Rows
                // already made stay and are counted in the resize.
                break;
            }
            // The last row's height stands for all of them. It stays 0, and the panel keeps its
            // size, when the rows have no RectTransform.
            if (auto* rect = made->GetComponent<Engine::RectTransform>()) rowHeight = rect->sizeDelta().y;
            made->SetName(option->Name);
            view->Init(option);
            currentOptions.emplace_back(view);
        }
        ResizeView(rowHeight);
    }
    void ResizeView(float rowHeight) {
        if (Engine::RectTransform* rect = panelRect.Get()) {
            const Engine::Vector2 size = rect->sizeDelta();
            // The rows add to the height the panel already has: 40 with five rows of 30 becomes
            // 190. A second run would add them again.
            rect->SetSizeDelta({size.x, size.y + rowHeight * static_cast<float>(currentOptions.size())});
        }
    }
    void PutFooterInTheEnd() {
        if (Engine::Transform* f = footer.Get()) f->SetAsLastSibling();
    }

    Engine::DiContainer* container_ = nullptr;
};

}  // namespace Thornvale::DebugPanel
