#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine {
class DiContainer;
}

namespace Thornvale::Configs {

class IConfig;
class IConfigFiller;
namespace Availability {
class FetcherAvailability;
}
namespace Cache {
class IConfigCache;
}

// An animated on/off switch: it shows its starting state without playing the change, and
// reports only the player's changes.
class ToggleView final : public Engine::Component {
    BOWFOLK_COMPONENT(ToggleView)

public:
    static int32_t ToggleTrigger();

    void Init(bool initialValue, std::function<void(bool)> onValueChangedCallback);
    void SetAnimatorState(bool value);
    void OnValueChanged(bool value);
    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Animator> animator;

private:
    std::function<void(bool)> onValueChangedCallback_;
    // Ends with the view.
    Engine::Connection changed_;
};

// A view over the debug panel that shows one config as the JSON the filler writes for it.
class ConfigContentDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(ConfigContentDebug)

public:
    void Inject(Engine::Injector& injector) override;
    void Init(IConfig& config, std::function<void()> closeCallback);
    void Close();
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<IConfigFiller> Filler;
    Engine::Ref<Engine::Text> header;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> closeButton;

private:
    std::function<void()> closeCallback_;
};

// The debug panel's config page: the remote-fetch switch, the cache reset, and a drop-down of
// every config with a button that shows the chosen one.
class ConfigsDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(ConfigsDebug)

public:
    void Inject(Engine::Injector& injector) override;
    void ShowSelectedConfig();
    void CloseConfigContent();
    ConfigContentDebug* configContent() const { return configContent_.Get(); }
    void Visit(Engine::FieldVisitor& v) override;

    std::vector<std::shared_ptr<IConfig>> ConfigsInstances;
    std::shared_ptr<Availability::FetcherAvailability> FetcherAvailability;
    std::shared_ptr<Cache::IConfigCache> Cache;

protected:
    // Wires the controls once, after every part of the page has woken (the switch's animator
    // has its states only then).
    void Start() override;

private:
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<ToggleView> fetchToggle_;
    Engine::Ref<Engine::Button> resetCacheButton_;
    Engine::Ref<Engine::Dropdown> configsSelectionDropdown_;
    Engine::Ref<Engine::Button> showSelectedConfigButton_;
    std::string configContentDebugPrefab_;
    Engine::Ref<ConfigContentDebug> configContent_;
};

}  // namespace Thornvale::Configs
