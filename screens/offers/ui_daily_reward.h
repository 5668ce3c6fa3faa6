#pragma once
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
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Shop {
class IShop;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class BowfolkItem;

// One of the shop's daily reward tiles: the day's amount of its item, free (for an
// advertisement) while the item can still be taken today, and its sold panel once taken.
class UIDailyReward final : public Engine::Component {
    BOWFOLK_COMPONENT(UIDailyReward)

public:
    void Setup(std::shared_ptr<BowfolkItem> shopItem);
    // Bound to `rewardButton`: takes the reward through the shop.
    void Buy();
    void UpdateDailyReward();

    BowfolkItem* shopItem() const { return shopItem_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<BowfolkItem> shopItem_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::GameObject> freePanel_;
    Engine::Ref<Engine::GameObject> soldPanel_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> notification_;
    Engine::Ref<Engine::Button> rewardButton_;
    Engine::Connection click_;
    std::vector<Engine::Connection> itemEvents_;
};

}  // namespace Bowfolk
