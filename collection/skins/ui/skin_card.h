#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;

// One skin's tile on the skins screen: its picture and name, a badge while it is new, and the
// look of what the player holds of it (locked with its progress, for sale, owned, equipped,
// picked). Pressing it equips an owned skin and picks it for the panel below.
class SkinCard final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinCard)

public:
    void Setup(std::shared_ptr<Skins::ISkin> skin, std::shared_ptr<ISkinsService> skins);
    // Redraws the card from the skin's state.
    void Refresh();
    void OnPressed();

    Skins::ISkin* skin() const { return skin_.get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Skins::ISkin> skin_;
    std::shared_ptr<ISkinsService> skins_;

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> displayName_;
    Engine::Ref<Engine::GameObject> newBadge_;
    Engine::Ref<Engine::GameObject> lockedLook_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Engine::Image> progressFill_;
    Engine::Ref<Engine::GameObject> boughtLook_;
    Engine::Ref<Engine::GameObject> activeLook_;
    Engine::Ref<Engine::GameObject> selectedLook_;
    Engine::Connection pressed_;
};

}  // namespace Bowfolk
