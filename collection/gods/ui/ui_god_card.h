#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "persistence/contracts/god_asset.h"

namespace Bowfolk {
class GodLevelAccess;
class GodsShop;
}  // namespace Bowfolk

namespace Gameplay::UI {

// One god's card in the gods screen's row: name, icon, shown level and whether an upgrade is
// affordable; a press hands the card to whoever made it.
class UIGodCard final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodCard)

public:
    static constexpr std::string_view kLevelPrefix = "Lvl";
    using Callback = std::function<void(UIGodCard&)>;

    void Setup(const Thornvale::Bowfolk::GodAsset* asset, Callback callback);
    void UpdateView();
    void SetSelection(bool selected);

    const Thornvale::Bowfolk::GodAsset* Asset() const { return asset_; }
    bool IsSelected() const { return isSelected_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Bowfolk::GodLevelAccess> levels_;
    std::shared_ptr<Bowfolk::GodsShop> shop_;
    Engine::Ref<Engine::Text> nameLabel_;
    Engine::Ref<Engine::Text> levelLabel_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::GameObject> selectedLabel_;
    Engine::Ref<Engine::GameObject> selectedFrame_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> availableUpgrade_;
    const Thornvale::Bowfolk::GodAsset* asset_ = nullptr;
    Callback callback_;
    bool isSelected_ = false;
    Engine::Connection click_;
};

// Shows or hides an object a template may leave unset.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);
// A picture name as the UI finds it: the asset folder "Sprites/" is dropped.
std::string SpriteName(std::string_view icon);

}  // namespace Gameplay::UI
