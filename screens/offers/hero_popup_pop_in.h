#pragma once
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/tween/sequence.h"

namespace Engine {
class CanvasGroup;
class FieldVisitor;
class Image;
class Text;
class Transform;
class World;
}  // namespace Engine

namespace Bowfolk {

// The parts of a hero offer popup that pop in, one after another (any may be absent). The troll
// sale popup fills them, and so can the other hero purchase popups.
struct HeroPopInParts {
    Engine::Image* background = nullptr;
    Engine::Transform* header = nullptr;
    Engine::Transform* crown = nullptr;
    Engine::Transform* panel = nullptr;
    Engine::Transform* discription1 = nullptr;
    Engine::Transform* discription2 = nullptr;
    // Popped together with the descriptions: the ad-priced hero popup's sale badge and ad count.
    Engine::Transform* saleIcon = nullptr;
    Engine::Transform* adCount = nullptr;
    Engine::Transform* hero = nullptr;
    Engine::Transform* heroVfx = nullptr;
    // The buy button on show.
    Engine::Transform* buyButton = nullptr;
    Engine::Text* newPrice = nullptr;
    Engine::Transform* line = nullptr;
    Engine::Transform* lable = nullptr;
    Engine::Transform* timer = nullptr;
    Engine::Text* oldPrice = nullptr;
    Engine::CanvasGroup* closeButton = nullptr;
    // How long the backdrop takes to come back; the hero purchase popups show it at once.
    float backgroundDuration = 0.2f;
};

// The template references of the parts every hero offer popup pops in, under the templates'
// field names; the popups add their own buttons, prices and timer to the parts.
struct HeroPopInRefs {
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Transform> header, crown, panel, discription1, discription2, hero, heroVfx;

    void Visit(Engine::FieldVisitor& v);
    HeroPopInParts Parts() const;
};

// The pop-in: Prepare hides everything (scales to 0, the panel flat, the backdrop and the close
// button transparent) and returns the backdrop's colour to come back to; Build makes the sequence
// that brings them in. With `saleRunning` the struck old price and the sale label play too.
// `buyReady` runs when the buy button may be pressed, `closeReady` when the close button may;
// the buy button then pulses for as long as it lives.
class HeroPopInSequence {
public:
    static Engine::Color Prepare(const HeroPopInParts& parts);
    static Engine::Sequence Build(Engine::World& world, const HeroPopInParts& parts,
                                  Engine::Color backgroundColor, bool saleRunning,
                                  Engine::Color oldPriceColor, float closeButtonShowDelay,
                                  std::function<void()> buyReady, std::function<void()> closeReady);
};

}  // namespace Bowfolk
