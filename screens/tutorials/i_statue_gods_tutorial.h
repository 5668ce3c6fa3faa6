#pragma once

namespace Thornvale::Bowfolk {
struct GodAsset;
}

namespace Bowfolk {

// The gods statue tutorial's screen as its opener sets it up.
class IStatueGodsTutorial {
public:
    virtual ~IStatueGodsTutorial() = default;
    virtual void Setup(const Thornvale::Bowfolk::GodAsset& god) = 0;
};

}  // namespace Bowfolk
