#pragma once
#include "battle/units/unit.h"

namespace Bowfolk {

// A unit built on one of the castle's construction points (the heroes): its service creates,
// sets up for each turn, takes down and weighs it through these four calls.
class DynamicConstruction : public Unit {
public:
    virtual void Init() = 0;
    virtual void SetupForTurn(bool isOurTurn) override = 0;
    virtual void Remove() = 0;
    float GetPower() const override = 0;

    // Read by the construction's own damage rule.
    bool killable() const { return killable_; }
    void Visit(Engine::FieldVisitor& v) override;

private:
    bool killable_ = true;
};

}  // namespace Bowfolk
