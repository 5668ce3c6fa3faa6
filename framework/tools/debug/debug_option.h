#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/player_prefs_stored_value.h"

namespace Engine {
class Prefs;
}

namespace Thornvale::DebugPanel {

// One entry of the debug panel that a module registers while it initialises.
class IDebugOption {
public:
    virtual ~IDebugOption() = default;
    virtual const std::string& name() const = 0;
    // Restores a saved value (or takes the default) and reports it to the option's callback.
    virtual void Init(Engine::Prefs& prefs) = 0;
};

// An on/off switch; a saveable one keeps its value under "local:" + Name across runs.
class ToggleOption final : public IDebugOption {
public:
    std::string Name;
    bool Default = false;
    std::function<void(bool)> OnValueChanged;
    bool Saveable = true;

    const std::string& name() const override { return Name; }
    void Init(Engine::Prefs& prefs) override;

    bool GetValue() const;
    // Stores the value (saveable: written at once) and reports it, also when unchanged.
    void SetValue(bool v);

private:
    bool value_ = false;
    std::unique_ptr<Utils::PlayerPrefsStoredValue<bool>> valueSaveable_;
};

// A number in [Min, Max]: every value it takes, a restored one included, is brought into range.
class FloatOption final : public IDebugOption {
public:
    std::string Name;
    std::function<void(float)> OnValueChanged;
    float Min = 0.0f;
    float Max = 1.0f;
    float Default = 0.0f;
    bool Saveable = true;

    const std::string& name() const override { return Name; }
    void Init(Engine::Prefs& prefs) override;

    float GetValue() const;
    // Clamps, stores (saveable: written at once) and reports, also when unchanged.
    void SetValue(float v);

private:
    float Clamp(float v) const;

    float value_ = 0.0f;
    std::unique_ptr<Utils::PlayerPrefsStoredValue<float>> valueSaveable_;
};

// A named group of buttons, each running one action.
class InvokableOption final : public IDebugOption {
public:
    struct NamedInvocation {
        NamedInvocation(std::string name, std::function<void()> onInvoked)
            : Name(std::move(name)), OnInvoked(std::move(onInvoked)) {}
        const std::string Name;
        const std::function<void()> OnInvoked;
    };

    std::string Name;
    std::vector<NamedInvocation> InvocationsList;

    const std::string& name() const override { return Name; }
    void Init(Engine::Prefs&) override {}
};

}  // namespace Thornvale::DebugPanel
