#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine
namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class SkinCard;

// One skins tab's cards: rebuilt from scratch whenever the tab is shown (the kind's equipped skin
// picked on the way), redrawn on every change of the collection, and scrolled to the picked card
// one frame after building.
class ASkinsPanel : public Engine::Component {
public:
    virtual std::vector<std::shared_ptr<Skins::ISkin>> Skins() const = 0;

    void OnSkinCardClicked(SkinCard& card);
    void UpdateCards();
    void ScrollToSelectedCard();
    SkinCard* GetSelectedCard() const;
    const std::vector<Engine::Ref<SkinCard>>& cards() const { return cards_; }
    bool scrollPending() const { return scrollRoutine_.IsRunning(); }

    // The vertical and horizontal normalised positions that bring `bounds` (in the content's local
    // space, y up) into the viewport: unchanged when fully visible, aligned to the near edge when
    // cut off before it, centred when cut off after it.
    static float ScrollVerticalTo(const Engine::Rect& bounds, const Engine::Rect& content,
                                  float viewportHeight, float verticalPosition);
    static float ScrollHorizontalTo(const Engine::Rect& bounds, const Engine::Rect& content,
                                    float viewportWidth, float horizontalPosition);
    static float GetCenteredVerticalOffset(const Engine::Rect& bounds, const Engine::Rect& content,
                                           float viewportHeight);
    static float GetCenteredHorizontalOffset(const Engine::Rect& bounds, const Engine::Rect& content,
                                             float viewportWidth);

    // Outside a container.
    void UseService(std::shared_ptr<ISkinsService> service) { service_ = std::move(service); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    const std::shared_ptr<ISkinsService>& Service() const { return service_; }

private:
    void Build();
    void TearDown();
    Engine::Routine ScrollNextFrame();

    std::shared_ptr<ISkinsService> service_;
    Engine::DiContainer* instantiator_ = nullptr;
    std::string skinCardPrefab_ = "UI/Screens/SkinCard";
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::Transform> cardsParent_;
    std::vector<Engine::Ref<SkinCard>> cards_;
    Engine::Coroutine scrollRoutine_;
    Engine::Connection updated_;
};

// The armament tab's panel.
class ArmamentSkinsPanel final : public ASkinsPanel {
    BOWFOLK_COMPONENT(ArmamentSkinsPanel)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

// The colour tab's panel.
class ColorSkinsPanel final : public ASkinsPanel {
    BOWFOLK_COMPONENT(ColorSkinsPanel)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

// The projectile trail tab's panel.
class TrailSkinsPanel final : public ASkinsPanel {
    BOWFOLK_COMPONENT(TrailSkinsPanel)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

}  // namespace Bowfolk
