/*
 * Holds the view of one god's details at a time, with its perk elements kept in a list. The gods
 * screen passes each picked god in through SetGod and, after an upgrade, calls UpdateView alone,
 * so the panel has to remember its asset between calls.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "collection/gods/ui/ui_god_description_element.h"
#include "persistence/contracts/god_asset.h"

namespace Engine {
class DiContainer;
}
namespace Bowfolk {
class GodPerkAccess;
}

namespace Gameplay::UI {

// The picked god's name, tier and perk lines (retired perks left out).
class UIGodDescriptionPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodDescriptionPanel)

public:
    static constexpr std::string_view kLevelPrefix = "Lvl";

    void SetGod(const Thornvale::Bowfolk::GodAsset* asset);
    void UpdateView();

    const Thornvale::Bowfolk::GodAsset* Asset() const { return asset_; }
    const std::vector<Engine::Ref<UIGodDescriptionElement>>& elements() const { return elements_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    std::shared_ptr<Bowfolk::GodPerkAccess> perks_;
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<Engine::Text> nameLabel_;
    Engine::Ref<Engine::Text> levelLabel_;
    std::string elementPrefab_;
    Engine::Ref<Engine::Transform> elementParent_;
    // Borrowed, not owned: the asset must outlive its use here. Null until SetGod passes one.
    const Thornvale::Bowfolk::GodAsset* asset_ = nullptr;
    std::vector<Engine::Ref<UIGodDescriptionElement>> elements_;
};

}  // namespace Gameplay::UI
