#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;

// One skin's tile on the skins screen: its picture and name, a badge while it is new, how far the
// player is towards unlocking it, and overlays for unlocked, locked, picked and equipped.
class SkinCard final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinCard)

public:
    void Setup(std::shared_ptr<Skins::ISkin> skin, std::function<void(SkinCard&)> callback);
    void UpdateView();

    Skins::ISkin* skin() const { return skin_.get(); }

    // Outside a container.
    void UseService(std::shared_ptr<ISkinsService> service) { service_ = std::move(service); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ISkinsService> service_;
    std::shared_ptr<Skins::ISkin> skin_;
    std::function<void(SkinCard&)> onClickCallback_;

    Engine::Ref<Engine::Button> button_;
    std::vector<Engine::Ref<Engine::Image>> icon_;
    Engine::Ref<Engine::Text> name_;
    Engine::Ref<Engine::Image> background_;
    std::vector<Engine::Ref<Engine::GameObject>> unlockedOverlay_, lockedOverlay_, selectedOverlay_,
        activeOverlay_;
    Engine::Ref<Engine::Text> unlockTargetText_;
    Engine::Ref<Engine::Slider> unlockTargetSlider_;
    // On the template beside the slider; nothing writes it.
    Engine::Ref<Engine::Text> unlockTargetSliderValue_;
    Engine::Ref<Engine::Text> unlockTargetSliderText_;
    std::string unlockedBackgroundSprite_;
    std::string lockedBackgroundSprite_;
    std::string clearLevelText_ = "Clear level {0}";
    std::string killEnemiesText_ = "Kill {0} enemies";
    Engine::Ref<Engine::GameObject> newBadge_;
    Engine::Connection click_;
};

}  // namespace Bowfolk
