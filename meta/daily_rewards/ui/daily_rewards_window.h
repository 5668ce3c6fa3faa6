#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "framework/ui/ui_popup_screen.h"
#include "meta/daily_rewards/ui/day_node_view_state.h"

namespace Engine {
class Button;
class DiContainer;
class GameObject;
class Transform;
}  // namespace Engine
namespace Bowfolk {
class IPopupAnalytics;
class PopupAnalyticsSession;
}  // namespace Bowfolk
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Thornvale::Bowfolk::Meta::DailyRewards {

class DailyRewards;
class DailyRewardsSettings;
class DayNodeView;

// The calendar window: one node per day, the last one large. Available days are taken with a
// tap; closing the window while days are still open takes them all together, waits for any
// chest they opened and then closes.
class DailyRewardsWindow final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(DailyRewardsWindow)

public:
    static constexpr std::string_view kAddressableKey = "DailyRewardsWindow";
    static constexpr std::string_view kPopupId = "daily_reward";
    static constexpr float kCloseDelay = 0.4f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // "launch" from the menu's popup chain, "tap" from the menu button (the default).
    void SetupAnalytics(std::string showReason) { analyticsShowReason_ = std::move(showReason); }
    // A day was taken since the window was last shown.
    bool RewardClaimedThisSession() const { return rewardClaimedThisSession_; }

    DayNodeViewState GetDayNodeState(int index) const;
    void OnDayNodeClick(DayNodeView& node);
    void OnCloseClick();
    void UpdateContent();
    void CloseWithNotificationCheck();
    bool TryCloseFromBackButton() override;

    // The day nodes in day order (a node that could not be made is null).
    const std::vector<Engine::Ref<DayNodeView>>& nodes() const { return nodes_; }
    bool closing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnScreenClosed() override;

private:
    std::shared_ptr<DailyRewardsSettings> Settings() const;
    void BuildNodes();
    int IndexOf(const DayNodeView& node) const;
    void RunCloseSequence();
    Engine::Routine CloseAfterChest();
    void RefreshMenu();

    std::shared_ptr<DailyRewards> calendar_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>> settings_;
    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<::Bowfolk::IPopupAnalytics> analytics_;

    Engine::Ref<Engine::Transform> minorDaysGroup_;
    Engine::Ref<DayNodeView> majorDayNode_;
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Button> fakeBgCloseButton_;

    std::vector<Engine::Ref<DayNodeView>> nodes_;
    bool closing_ = false;
    bool rewardClaimedThisSession_ = false;
    Engine::Vector3 rootScale_ = Engine::Vector3(1.0f, 1.0f, 1.0f);
    std::string analyticsShowReason_ = "tap";
    std::shared_ptr<::Bowfolk::PopupAnalyticsSession> analyticsSession_;
    Engine::Sequence closeSequence_;
    Engine::Coroutine closeRoutine_;
    std::vector<Engine::Connection> buttons_;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
