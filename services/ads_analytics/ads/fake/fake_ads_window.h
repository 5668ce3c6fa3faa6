#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Thornvale::Ads::Fake {

// The fake provider's ad window: names the placement, shows its rewarded mark only for rewarded
// ads, and lets whoever is at the screen say Watch or Cancel. It survives scene loads.
class FakeAdsWindow final : public Engine::Component {
    BOWFOLK_COMPONENT(FakeAdsWindow)

public:
    // Set by the provider right after creating the window.
    std::string Placement;
    bool IsRewarded = false;
    Engine::TaskCompletionSource<::Bowfolk::AdWatchResult> Tcs;

    void Watch();
    void Cancel();
    void Close();

    void Start() override;
    void OnDestroy() override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Text> placement_;
    Engine::Ref<Engine::GameObject> enableWhenRewarded_;
    Engine::Ref<Engine::Button> watchButton_;
    Engine::Ref<Engine::Button> cancelButton_;
    Engine::Connection watched_;
    Engine::Connection canceled_;
};

// The fake provider's banner; it survives scene loads until closed.
class FakeBanner final : public Engine::Component {
    BOWFOLK_COMPONENT(FakeBanner)

public:
    void Close();
    void Start() override;
};

}  // namespace Thornvale::Ads::Fake
