#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"
#include "persistence/contracts/hero_archetype.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// The short walk to the tavern after a hero was freed from the cage: an overlay naming the
// hero whose button opens the tavern, where the hero can be put on the castle.
class HeroTavernTutorial final : public Thornvale::UI::UIScreen, public IHeroTavernTutorial {
    BOWFOLK_COMPONENT(HeroTavernTutorial)

public:
    static constexpr std::string_view kAddressableKey = IHeroTavernTutorial::kAddressableKey;

    // The freed hero; the tutorial then knows it was started by a cage claim.
    void SetupAfterClaim(const Settings::HeroArchetype& hero) override;
    const std::optional<Settings::HeroArchetype>& hero() const { return hero_; }
    bool startedFromCageClaim() const { return startedFromCageClaim_; }

    // Opens the tavern and closes the tutorial.
    void OnTavernClicked();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Text> heroNameText_;
    Engine::Ref<Engine::Button> tavernButton_;
    std::optional<Settings::HeroArchetype> hero_;
    bool startedFromCageClaim_ = false;
    Engine::Connection clicked_;
};

}  // namespace Bowfolk
