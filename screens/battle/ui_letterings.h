#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Random;
}

namespace Bowfolk {

class UILetteringKilled;

// A pool of floating texts: each showing takes the first lettering that has finished, or makes a
// new one from the lettering template under this object.
class UILetterings final : public Engine::Component {
    BOWFOLK_COMPONENT(UILetterings)

public:
    // "+" and the amount (a killed enemy's gold).
    void ShowLettering(int cost);
    void ShowLettering(const std::string& text);
    void ShowLettering(const std::string& text, const Engine::Vector2& startPos);

    const std::vector<Engine::Ref<UILetteringKilled>>& letterings() const { return letterings_; }
    void SetLetteringPrefab(std::string name) { letteringPrefab_ = std::move(name); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    // A free lettering, or a new one; null when the template gives none.
    UILetteringKilled* Take();

    std::string letteringPrefab_;
    std::vector<Engine::Ref<UILetteringKilled>> letterings_;
    // The floaters' nudges draw from a generator of their own, seeded once, so a kill's floater
    // never shifts the battle's draws from the world's shared generator.
    std::shared_ptr<Engine::Random> random_;
    bool warned_ = false;
};

}  // namespace Bowfolk
