#pragma once
#include <memory>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "persistence/settings/isettings_provider.h"

namespace Thornvale::Settings {

// Typed access to one settings asset for its consumers; empty until it is loaded.
template <typename T>
class ISettingsInstance {
public:
    virtual ~ISettingsInstance() = default;
    virtual std::shared_ptr<T> S() const = 0;
};

// A settings instance that can look its asset up again (the start-up's settings step does).
class ISettingsInstanceRegistry {
public:
    virtual ~ISettingsInstanceRegistry() = default;
    virtual void Registry() = 0;
};

// Holds the provider's asset of type T: looked up when the container initialises it (if it
// holds none yet) and again when the start-up's settings step has loaded the assets.
template <typename T>
class SettingsInstance final : public ISettingsInstance<T>,
                               public ISettingsInstanceRegistry,
                               public Engine::IInitializable {
public:
    SettingsInstance() = default;
    explicit SettingsInstance(std::shared_ptr<ISettingsProvider> provider)
        : SettingsProvider(std::move(provider)) {}
    void Inject(Engine::Injector& injector) { SettingsProvider = injector.Get<ISettingsProvider>(); }

    std::shared_ptr<T> S() const override { return s_; }
    void Registry() override { s_ = SettingsProvider ? SettingsProvider->template Get<T>() : nullptr; }
    void Initialize() override { TryRegistry(); }
    void TryRegistry() {
        if (!s_) Registry();
    }

    std::shared_ptr<ISettingsProvider> SettingsProvider;

private:
    std::shared_ptr<T> s_;
};

// Binds the settings instance of T under its three contracts, as one object.
template <typename T>
void BindSettingsInstance(Engine::DiContainer& container) {
    container.Bind<ISettingsInstance<T>, ISettingsInstanceRegistry, Engine::IInitializable>()
        .template To<SettingsInstance<T>>()
        .AsSingle();
}

}  // namespace Thornvale::Settings
