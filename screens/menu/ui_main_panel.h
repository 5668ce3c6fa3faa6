#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_node.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class ILevelStarter;
class UIController;
}  // namespace Thornvale::UI
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Bowfolk::UI {
class ScreenAccess;
}
namespace Thornvale::Bowfolk::Save {
enum class FeatureKey : int32_t;
}

namespace Bowfolk {

class IAdvertiser;
class UIMainPanelButton;

// The tab bar under the between-battle screens: shop, heroes, battle (the menu), gods, skins.
// It is a node of the screen controller, made once and kept, shown over each screen that lists
// it. On the first levels the bar stays hidden and the banner takes its place.
class UIMainPanel final : public Thornvale::UI::UINode {
    BOWFOLK_COMPONENT(UIMainPanel)

public:
    enum class ScreenType : int32_t { Shop = 0, Heroes = 1, Battle = 2, Gods = 3, Skins = 4 };

    struct ButtonLinkedScreenType {
        ScreenType Type = ScreenType::Battle;
        Engine::Ref<UIMainPanelButton> Button;
        Engine::Ref<Thornvale::Bowfolk::UI::ScreenAccess> Access;
        void Visit(Engine::FieldVisitor& v);
    };

    // The key the screen controller loads a tab's screen under; null for a type without one.
    static const char* ScreenKey(ScreenType type);

    // Switches to the tab's screen without waiting for it and selects the tab at once.
    void SwitchScreen(ScreenType type);
    void SelectButton(ScreenType type);
    UIMainPanelButton* GetButtonByScreenType(ScreenType type) const;
    UIMainPanelButton* GetButtonByType(ScreenType type) const { return GetButtonByScreenType(type); }
    // The tab that opens a feature's screen, for the tutorials that point at it; null otherwise.
    Engine::Transform* GetButtonTransformForFeature(Thornvale::Bowfolk::Save::FeatureKey key) const;

    ScreenType CurrentType() const { return currentType_; }
    Engine::GameObject* root() const { return root_.Get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Logs once and answers false for a type the template gives no tab.
    bool HasTab(ScreenType type, const char* operation) const;
    Engine::Owned<void> SwitchTo(const char* key);

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::ILevelStarter>> levels_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> featuresConfig_;

    Engine::Ref<Engine::GameObject> root_;
    std::vector<ButtonLinkedScreenType> screenButtons_;
    ScreenType startScreen_ = ScreenType::Battle;
    ScreenType currentType_ = ScreenType::Battle;
    std::vector<Engine::Connection> connections_;
};

inline constexpr Engine::EnumEntry kMainPanelScreenTypeNames[] = {
    {"Shop", 0}, {"Heroes", 1}, {"Battle", 2}, {"Gods", 3}, {"Skins", 4},
};
constexpr Engine::EnumNames FieldEnumNames(UIMainPanel::ScreenType) {
    return {"ScreenType", kMainPanelScreenTypeNames};
}

}  // namespace Bowfolk
