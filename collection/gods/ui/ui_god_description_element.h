/*
 * Declares a line whose content comes entirely from Setup's arguments; it looks up no perk itself,
 * so its owner calls Setup again when the tier or state changes.
 */
#pragma once
#include <string>
#include <vector>

#include "collection/gods/god_perk_progression.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Gameplay::UI {

// One perk line of the gods screen: icon, description, unlock tier and state markers.
class UIGodDescriptionElement final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodDescriptionElement)

public:
    void Setup(const std::string& icon, const std::string& description, int32_t unlockTier,
               Bowfolk::GodPerkState state, bool willBecomeActiveAfterUpgrade,
               bool willBeUpgradedAfterUpgrade);

    void Visit(Engine::FieldVisitor& v) override;

private:
    // These are lists because the same icon, description or level can appear in several places on
    // the line; each live entry gets the same value.
    std::vector<Engine::Ref<Engine::Image>> icons_;
    std::vector<Engine::Ref<Engine::Text>> descriptions_;
    std::vector<Engine::Ref<Engine::Text>> unlockLevelText_;
    // At most one of this marker and the next is shown, as both follow the single perk state.
    Engine::Ref<Engine::GameObject> activeState_;
    Engine::Ref<Engine::GameObject> inactiveState_;
    Engine::Ref<Engine::GameObject> willBeActiveSoon_;
    Engine::Ref<Engine::GameObject> willBeUpgradedSoon_;
};

}  // namespace Gameplay::UI
