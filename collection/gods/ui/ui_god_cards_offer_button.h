/*
 * Keeps the picked god and the click connection between the owner's SetGod call and the press that
 * opens the popup.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Gameplay::UI {

// The gods screen's button that opens the cards offer for the picked god.
class UIGodCardsOfferButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodCardsOfferButton)

public:
    // Stores a raw pointer without taking ownership, so the asset must stay alive for as long as a
    // click can read it.
    void SetGod(const Thornvale::Bowfolk::GodAsset* god) { godAsset_ = god; }
    const Thornvale::Bowfolk::GodAsset* god() const { return godAsset_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    const Thornvale::Bowfolk::GodAsset* godAsset_ = nullptr;
    // Held from OnEnable to OnDisable, since the handler captures this component.
    Engine::Connection click_;
};

}  // namespace Gameplay::UI
