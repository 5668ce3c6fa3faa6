#pragma once
#include "collection/contracts/i_skins_service.h"

namespace Bowfolk {

// The skins of a player who owns none, until the collection's skins service is bound: no
// armament or colour skin, and no change ever raised.
class SkinsServiceStandIn final : public ISkinsService {
public:
    const ArmamentSkin* ActiveArmamentSkin() const override { return nullptr; }
    const ColorSkin* ActiveColorSkin() const override { return nullptr; }
    Engine::Event<>& ActiveArmamentSkinChangedEvent() override { return armamentChanged_; }
    Engine::Event<>& ActiveColorSkinChangedEvent() override { return colorChanged_; }

private:
    Engine::Event<> armamentChanged_;
    Engine::Event<> colorChanged_;
};

}  // namespace Bowfolk
