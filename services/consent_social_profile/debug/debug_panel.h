#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/tools/debug/debug_panel_host.h"
#include "services/consent_social_profile/debug/debug_component.h"
#include "services/consent_social_profile/debug/debug_tab_settings.h"
#include "services/consent_social_profile/debug/debug_view_parameter.h"

namespace Engine {
class DiContainer;
}

namespace Thornvale::DebugPanel {

// One tab button of the panel and the page templates it shows.
class DebugTab final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugTab)

public:
    // Colours the active tab as the others' label and the other way round.
    void SetActive(bool active);
    bool isActive() const { return active_; }
    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Button> TabButton;
    Engine::Ref<Engine::Text> TabLabel;
    Engine::Ref<Engine::Image> background;
    Engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color disabledColor{0.2f, 0.2f, 0.2f, 1.0f};
    std::vector<DebugComponentTemplate> Components;

private:
    bool active_ = false;
};

// The page area: the rows of the active tab's templates, each with a header above it and a
// separator below.
class DebugPage final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugPage)

public:
    void Inject(Engine::Injector& injector) override;
    // Deletes the page's rows, then adds the rows of `list`.
    void AddPanelComponents(const std::vector<DebugComponentTemplate>& list);
    void Visit(Engine::FieldVisitor& v) override;

    std::string headerPrefab;
    std::string separationLine;
    Engine::Ref<Engine::Transform> content;

private:
    Engine::DiContainer* container_ = nullptr;
};

// The panel: a row of tabs named by DebugTabSettings, a close button after them, and the page of
// the active tab. It reopens the tab that was open last, in this run or an earlier one.
class DebugPanel final : public DebugViewParameter<float>, public IDebugPanelHost {
    BOWFOLK_COMPONENT(DebugPanel)

public:
    static constexpr std::string_view kLastTabKey = "DebugPanelLastTabIndex";
    static constexpr std::string_view kPagesFolder = "UI/Debug/DebugPanel";

    void Inject(Engine::Injector& injector) override;
    void ApplyValue(float value) override;
    Engine::Transform& HostTransform() override { return transform(); }

    void Close();
    void ActivateTab(DebugTab* newTab);

    int LastTabIndex() const { return lastTabIndex_ ? lastTabIndex_->Value() : 0; }
    const std::vector<Engine::Ref<DebugTab>>& tabs() const { return tabs_; }
    DebugTab* currentTab() const { return currentTab_.Get(); }
    DebugPage* page() const { return page_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<DebugTabSettings> Settings;

protected:
    void Start() override;

private:
    void InitializeTabs();
    void SetupTabs();
    void SetupTab(DebugTab& tab, const std::string& id);
    std::vector<DebugComponentTemplate> GetPanelComponentsBy(const std::string& id) const;
    void SetupComponentsWithoutId();
    void ActivateLastOpenedTab();

    std::string tabPrefab_;
    std::string closeButtonPrefab_;
    Engine::Ref<Engine::Transform> tabsHeader_;
    std::vector<Engine::Ref<DebugTab>> tabs_;
    Engine::Ref<DebugPage> page_;
    Engine::Ref<DebugTab> currentTab_;
    std::vector<std::string> ids_;
    std::vector<DebugComponentTemplate> components_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    std::shared_ptr<Engine::Prefs> prefs_;
    Engine::DiContainer* container_ = nullptr;
    std::unique_ptr<Utils::PlayerPrefsStoredValue<int32_t>> lastTabIndex_;
};

}  // namespace Thornvale::DebugPanel
