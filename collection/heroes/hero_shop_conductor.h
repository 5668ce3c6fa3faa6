#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class Injector;
class SignalBus;
class World;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Settings {
class HeroItemsCollection;
template <typename T>
class ISettingsInstance;
}  // namespace Thornvale::Settings
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Bowfolk {

class IFeatureUnlockService;
class PlayerHeroesService;

// Puts a hero recruited in the shop straight onto the castle (unless the hero screen, which places
// heroes itself, is open), making room at point 0 when two stand already.
class HeroShopConductor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* kHeroScreen = "UIHeroScreen";

    struct Services {
        std::shared_ptr<PlayerHeroesService> heroes;
        std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save;
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers;
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Settings::HeroItemsCollection>>
            items;
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> heroSettings;
        std::shared_ptr<Engine::SignalBus> signals;
        std::shared_ptr<IFeatureUnlockService> features;
        Engine::World* world = nullptr;
    };

    HeroShopConductor() = default;
    explicit HeroShopConductor(Services services) : services_(std::move(services)) {}
    void Inject(Engine::Injector& injector);

    void Initialize() override;
    void Dispose() override;
    // A hero was recruited; `heroName` is its shop item's id.
    void OnRecruited(const std::string& heroName);

private:
    bool IsHeroScreenOpen() const;

    Services services_;
    Engine::Connection recruited_;
};

}  // namespace Bowfolk
