#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class Image;
class Transform;
}  // namespace Engine

namespace Bowfolk {

class LevelPack;

// One level's marker on the menu's level bar: its inner circle takes the marker's colour, and
// the current level's marker is drawn larger.
class UILevelExample final : public Engine::Component {
    BOWFOLK_COMPONENT(UILevelExample)

public:
    void Setup(const Engine::Color& color, bool current);
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Image> innerCircle_;
    Engine::Vector3 activeScale_{1.0f, 1.0f, 1.0f};
};

// The bar of the current land's levels between the land's picture and the next land's: passed
// levels, the current one and those to come, with a badge on the boss levels and on the land's
// first army level.
class UILevelBar final : public Engine::Component {
    BOWFOLK_COMPONENT(UILevelBar)

public:
    void Setup(int levelsCount, int levelInPack, const LevelPack* pack, const LevelPack* nextPack);

    const std::vector<Engine::Ref<UILevelExample>>& levels() const { return levels_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::GameObject* Make(const std::string& templateName, Engine::Transform* parent);

    Engine::DiContainer* container_ = nullptr;
    std::string levelImagePrefab_;
    Engine::Ref<Engine::Transform> levelsLine_;
    Engine::Ref<Engine::Image> playerImage_;
    Engine::Ref<Engine::Image> prizeImage_;
    std::string bossLevelIndicatorPrefab_;
    std::string troopLevelIndicatorPrefab_;
    Engine::Color currentLevelColor_{1.0f, 0.65f, 0.25f, 1.0f};
    Engine::Color passedLevelsColor_{0.39f, 0.8f, 0.31f, 1.0f};
    Engine::Color futureLevelsColor_{0.39f, 0.8f, 0.31f, 1.0f};
    std::vector<Engine::Ref<UILevelExample>> levels_;
};

}  // namespace Bowfolk
