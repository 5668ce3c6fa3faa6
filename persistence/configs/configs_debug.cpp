/*
 * Drives the debug page for configs: Inject collects the configs and the optional services, Start
 * wires the controls, and ShowSelectedConfig opens a view that prints the chosen config as JSON.
 * The drop-down's value is used directly as an index into ConfigsInstances, so the options must
 * keep that list's order. The page holds the opened view through a Ref and the view calls back
 * through a closure holding Refs, so either may be destroyed first. Widgets and services are
 * checked for null before use, so a page with some of them unset still runs the rest.
 */
#include "persistence/configs/configs_debug.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/tools/debug/debug_panel_host.h"
#include "persistence/configs/fetcher_availability.h"
#include "persistence/configs/iconfig.h"
#include "persistence/configs/iconfig_cache.h"
#include "persistence/configs/iconfig_filler.h"

namespace Thornvale::Configs {

int32_t ToggleView::ToggleTrigger() {
    // Hashed on the first call and reused after it.
    static const int32_t hash = Engine::Animator::StringToHash("Toggle");
    return hash;
}

void ToggleView::Init(bool initialValue, std::function<void(bool)> onValueChangedCallback) {
    // Set without notifying and before the subscription below, so the starting value never reaches
    // the callback.
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(initialValue);
    SetAnimatorState(initialValue);
    // Dropping the earlier subscription lets Init run again without one change being reported
    // twice.
    changed_.Disconnect();
    if (Engine::Toggle* t = toggle.Get())
        changed_ = t->onValueChanged().Subscribe([this](bool value) { OnValueChanged(value); });
    onValueChangedCallback_ = std::move(onValueChangedCallback);
}

void ToggleView::SetAnimatorState(bool value) {
    // Starting at 1.0 puts the state at its end, so the switch appears settled instead of moving.
    if (Engine::Animator* a = animator.Get()) a->Play(value ? "On" : "Off", 0, 1.0f);
}

void ToggleView::OnValueChanged(bool value) {
    // The same trigger fires for both directions and carries no value, so the animator must
    // already be in the state that matches the old value; Init sees to that through
    // SetAnimatorState.
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(ToggleTrigger());
    if (onValueChangedCallback_) onValueChangedCallback_(value);
}

void ToggleView::Visit(Engine::FieldVisitor& v) {
    v.Field("toggle", toggle);
    v.Field("animator", animator);
}

void ConfigContentDebug::Inject(Engine::Injector& injector) {
    // May leave Filler null; Init turns that into a message in the view.
    Filler = injector.TryGet<IConfigFiller>();
}

// The config is read only during this call, so the text is a snapshot: later changes to the config
// do not appear in an open view.
void ConfigContentDebug::Init(IConfig& config, std::function<void()> closeCallback) {
    closeCallback_ = std::move(closeCallback);
    if (Engine::Button* b = closeButton.Get()) Tie(b->onClick().Subscribe([this] { Close(); }));
    if (Engine::Text* h = header.Get()) h->SetText(config.Name());
    std::string shown;
    try {
        // Thrown so that a missing filler takes the same path as a failed Serialize: logged, and
        // shown in place of the JSON.
        if (!Filler) throw std::runtime_error("no config filler is bound");
        shown = Filler->Serialize(config);
    } catch (const std::exception& e) {
        // A blank view would look like an empty config: the reason is shown instead.
        shown = "[ConfigContentDebug] " + config.Name() + " could not be written as JSON: " + e.what();
        Engine::Log::Error(shown);
    }
    if (Engine::Text* t = text.Get()) t->SetText(shown);
}

void ConfigContentDebug::Close() {
    // Close does not destroy the view itself; that is left to the callback given to Init.
    if (closeCallback_) closeCallback_();
}

void ConfigContentDebug::Visit(Engine::FieldVisitor& v) {
    v.Field("header", header);
    v.Field("text", text);
    v.Field("closeButton", closeButton);
}

void ConfigsDebug::Inject(Engine::Injector& injector) {
    ConfigsInstances = injector.GetAll<IConfig>();
    FetcherAvailability = injector.TryGet<Availability::FetcherAvailability>();
    Cache = injector.TryGet<Cache::IConfigCache>();
    // A plain pointer that owns nothing: the container must outlive the page's use of it in
    // ShowSelectedConfig.
    instantiator_ = &injector.container();
}

void ConfigsDebug::Start() {
    if (ToggleView* toggle = fetchToggle_.Get()) {
        std::weak_ptr<Availability::FetcherAvailability> weak = FetcherAvailability;
        // With no availability service the switch starts off, and flipping it changes nothing but
        // its own look.
        toggle->Init(FetcherAvailability && FetcherAvailability->IsAvailable(), [weak](bool value) {
            if (auto fetcher = weak.lock()) fetcher->Toggle(value);
        });
    }
    if (Engine::Button* reset = resetCacheButton_.Get()) {
        std::weak_ptr<Cache::IConfigCache> weak = Cache;
        Tie(reset->onClick().Subscribe([weak] {
            if (auto cache = weak.lock()) cache->Reset();
        }));
    }
    if (Engine::Button* show = showSelectedConfigButton_.Get())
        Tie(show->onClick().Subscribe([this] { ShowSelectedConfig(); }));
    if (Engine::Dropdown* dropdown = configsSelectionDropdown_.Get()) {
        dropdown->ClearOptions();
        std::vector<std::string> names;
        // Names go in by position, one per config and without skipping any, because
        // ShowSelectedConfig maps the chosen index straight back to this list.
        for (const std::shared_ptr<IConfig>& config : ConfigsInstances) names.push_back(config->Name());
        dropdown->AddOptions(names);
        dropdown->SetValueWithoutNotify(0);
        dropdown->RefreshShownValue();
    }
}

void ConfigsDebug::ShowSelectedConfig() {
    Engine::Dropdown* dropdown = configsSelectionDropdown_.Get();
    // Without a drop-down the first config is taken. With no configs, index 0 fails the test below
    // (0 >= 0) and nothing opens.
    const int index = dropdown ? dropdown->value() : 0;
    if (index < 0 || index >= static_cast<int>(ConfigsInstances.size()) || !instantiator_) return;
    auto* host = gameObject().GetComponentInParent<DebugPanel::IDebugPanelHost>();
    if (!host)
        Engine::Log::Warning(
            "[ConfigsDebug] The page is not on a debug panel; the config opens over the page");
    Engine::Transform* parent = host ? &host->HostTransform() : &transform();
    Engine::GameObject* made = instantiator_->InstantiateTemplate(configContentDebugPrefab_, parent);
    ConfigContentDebug* view = made ? made->GetComponent<ConfigContentDebug>() : nullptr;
    if (!view) {
        Engine::Log::Error("[ConfigsDebug] The template '{}' gives no ConfigContentDebug",
                           configContentDebugPrefab_);
        // An instance lacking the expected component would otherwise stay on the panel with
        // nothing to close it.
        if (made) world().Destroy(made);
        return;
    }
    configContent_ = view;
    // The view sits on the panel and may outlive this page (another tab was opened): its close
    // button reaches the page only while the page exists, and closes itself otherwise.
    Engine::Ref<ConfigsDebug> page(this);
    Engine::Ref<ConfigContentDebug> self(view);
    view->Init(*ConfigsInstances[static_cast<size_t>(index)], [page, self] {
        if (ConfigsDebug* p = page.Get()) {
            p->CloseConfigContent();
        } else if (ConfigContentDebug* v = self.Get()) {
            // The page is gone here, so its world() cannot be used; the view is destroyed through
            // its own.
            v->world().Destroy(&v->gameObject());
        }
    });
}

void ConfigsDebug::CloseConfigContent() {
    // Once the view is gone the Ref gives null, so closing again does nothing.
    if (ConfigContentDebug* view = configContent_.Get()) world().Destroy(&view->gameObject());
}

void ConfigsDebug::Visit(Engine::FieldVisitor& v) {
    v.Field("fetchToggle", fetchToggle_);
    v.Field("resetCacheButton", resetCacheButton_);
    v.Field("configsSelectionDropdown", configsSelectionDropdown_);
    v.Field("showSelectedConfigButton", showSelectedConfigButton_);
    v.Field("configContentDebugPrefab", configContentDebugPrefab_);
}

}  // namespace Thornvale::Configs
