#pragma once
#include <string_view>

#include "collection/gods/ui/ui_god_card.h"

namespace Engine {
class DiContainer;
class Transform;
}  // namespace Engine

namespace Gameplay::UI {

// Makes god cards from a template through the container, so their services are injected.
class GodCardFactory {
public:
    explicit GodCardFactory(Engine::DiContainer* container) : container_(container) {}

    // The card made from `cardTemplate` under `parent` and set up with the god and the
    // callback; null, with an error line, when the template gives no card.
    UIGodCard* Create(std::string_view cardTemplate, Engine::Transform* parent,
                      const Thornvale::Bowfolk::GodAsset* asset, UIGodCard::Callback callback) const;

private:
    Engine::DiContainer* container_;
};

}  // namespace Gameplay::UI
