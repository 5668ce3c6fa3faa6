#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class GameObject;
class Renderer;
}  // namespace Engine
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class IBattleLevel;

// The cage the enemy side puts at the far end of its ground while a hero can be won: it knows
// which hero waits inside, and the first time it comes into view after the level has started it
// plays its appear sound once, showing its help object for as long as the sound lasts.
class HeroCage final : public Engine::Component {
    BOWFOLK_COMPONENT(HeroCage)

public:
    HeroCage();
    ~HeroCage() override;

    // Keeps a copy of the caged hero's description; null leaves the cage empty.
    void Setup(const Settings::HeroArchetype* archetype);
    const std::optional<Settings::HeroArchetype>& heroArchetype() const { return heroArchetype_; }

    void Inject(Engine::Injector& injector) override;
    // Outside a container: the level whose start the cage waits for.
    void UseLevel(IBattleLevel* level);
    void Visit(Engine::FieldVisitor& v) override;

    bool soundPlayed() const { return soundPlayed_; }
    bool levelStarted() const { return levelStarted_; }
    const std::shared_ptr<Bowfolk::SoundData>& appearSFX() const { return appearSFX_; }
    Engine::Renderer* cageRenderer() const { return cageRenderer_.Get(); }
    Engine::GameObject* helpObject() const { return helpObject_.Get(); }
    float soundDelay() const { return soundDelay_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ListenToLevel();
    Engine::Routine Appear();

    std::optional<Settings::HeroArchetype> heroArchetype_;
    Engine::Ref<IBattleLevel> level_;
    std::string appearSFXName_;
    std::shared_ptr<Bowfolk::SoundData> appearSFX_;
    Engine::Ref<Engine::Renderer> cageRenderer_;
    Engine::Ref<Engine::GameObject> helpObject_;
    float soundDelay_ = 1.0f;
    bool soundPlayed_ = false;
    bool levelStarted_ = false;
    Engine::Connection levelStartedConnection_;
};

}  // namespace Bowfolk
