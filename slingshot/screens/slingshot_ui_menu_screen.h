#pragma once
#include <memory>

#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace SlingshotGame {

class ISlingshotAttemptStarter;

// The mode's menu, shown whenever the mode goes to its menu. While open it is the attempt
// starter's registered menu: the first touch closes it and starts an attempt. Its upgrade
// buttons, level bar and play hint come with issue "The slingshot menu: upgrade buttons, jetpack
// access, the ad schedule, the input panel and the in-flight controls".
class SlingshotUIMenuScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIMenuScreen)

public:
    void Inject(Engine::Injector& injector) override;

protected:
    void Start() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ISlingshotAttemptStarter> AttemptStart;
};

}  // namespace SlingshotGame
