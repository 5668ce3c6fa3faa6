#pragma once
// The tavern tutorial belongs to the screens above this layer; the cage popup's tests put this
// stand-in under the tutorial's key: it only keeps the hero it was handed.
#include <optional>
#include <string>

#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"

namespace HeroCageTest {

class TavernTutorialStandIn final : public Thornvale::UI::UIScreen, public Bowfolk::IHeroTavernTutorial {
    BOWFOLK_COMPONENT(TavernTutorialStandIn)

public:
    void Setup(const Bowfolk::Settings::HeroArchetype& hero) override {
        hero_ = hero;
        fromClaim_ = false;
    }
    void SetupAfterClaim(const Bowfolk::Settings::HeroArchetype& hero) override {
        hero_ = hero;
        fromClaim_ = true;
    }
    bool fromClaim() const { return fromClaim_; }
    const std::optional<Bowfolk::Settings::HeroArchetype>& hero() const { return hero_; }

private:
    std::optional<Bowfolk::Settings::HeroArchetype> hero_;
    bool fromClaim_ = false;
};

inline std::string TavernTutorialStandInTemplate() {
    return R"({ "name": "HeroTavernTutorial", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                               "sizeDelta": {"x": 0, "y": 0} } },
        { "type": "TavernTutorialStandIn" } ] })";
}

}  // namespace HeroCageTest
