#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "persistence/contracts/god_asset.h"

namespace Gameplay::UI {

// The picked god's booster label on the gods screen: its name and icon.
class UIGodBoosterView final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodBoosterView)

public:
    void Setup(const Thornvale::Bowfolk::GodAsset* god);
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Text> name_;
    Engine::Ref<Engine::Image> icon_;
};

}  // namespace Gameplay::UI
