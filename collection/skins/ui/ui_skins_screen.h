#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_menu_child_screen.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::UI {
class ICurrencyBalances;
}

namespace Bowfolk::Presentation {
class LevelPresentationController;
}

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class ISkinsShop;
class SkinCard;
class SkinSelectedPanel;

// The three kinds of skins, as the screen's tabs list them.
enum class SkinKind : int32_t { Color = 0, Armament = 1, ProjectileTrail = 2 };

// The skins screen opened from the main menu: one tab per kind of skin with a card per skin, and
// a panel below for the picked skin that equips or buys it. Everything on it redraws whenever the
// collection or the shop reports a change.
class UISkinsScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UISkinsScreen)

public:
    static constexpr std::string_view kAddressableKey = "UISkinsScreen";

    // Makes the cards once and shows the current tab.
    void Setup();
    // Shows one kind's cards and picks that kind's equipped skin.
    void ShowKind(SkinKind kind);
    // Redraws every card and the panel.
    void Refresh();

    SkinKind shownKind() const { return shownKind_; }
    const std::vector<SkinCard*>& cards(SkinKind kind) const { return cards_[Index(kind)]; }
    SkinSelectedPanel* selectedPanel() const { return selectedPanel_.Get(); }

    // Outside a container.
    void UseServices(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    // Back to the castle look, once, when this screen put the battle scene in the skins look.
    void ReleasePresentation();
    static constexpr size_t kKinds = 3;
    static size_t Index(SkinKind kind) { return static_cast<size_t>(kind); }

    std::vector<std::shared_ptr<Skins::ISkin>> SkinsOf(SkinKind kind) const;
    Skins::ISkin* ActiveOf(SkinKind kind) const;
    void MakeCards(SkinKind kind);
    void Subscribe();

    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<ISkinsShop> shop_;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> balances_;
    std::shared_ptr<Bowfolk::Presentation::LevelPresentationController> presentation_;
    bool ownsPresentationState_ = false;

    std::array<Engine::Ref<Engine::Button>, kKinds> tabs_;
    std::array<Engine::Ref<Engine::RectTransform>, kKinds> pages_;
    Engine::Ref<SkinSelectedPanel> selectedPanel_;
    std::string cardTemplate_ = "UI/Screens/SkinCard";
    int32_t columns_ = 5;
    Engine::Vector2 cellSize_{190.0f, 250.0f};
    Engine::Vector2 spacing_{12.0f, 12.0f};

    std::array<std::vector<SkinCard*>, kKinds> cards_;
    bool built_ = false;
    SkinKind shownKind_ = SkinKind::Color;
    Engine::ConnectionSet tabPresses_;
    Engine::ConnectionSet changes_;
};

}  // namespace Bowfolk
