#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "persistence/saves/saveable.h"
#include "persistence/saves/saveable_component.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

// The level number's record of the save document; a fresh save starts at level 1.
class SlingshotLevelSave final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotLevel";
    int32_t Level = 1;
    void Visit(Engine::FieldVisitor& v) { v.Field("Level", Level); }
};

// The mode's current level number, kept in the save.
class SlingshotLevelProvider final : public Thornvale::Saves::SaveableComponent<SlingshotLevelSave>,
                                     public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return currentLevelNumber_; }
    void MoveTo(int levelNumber) override;
    Engine::Event<>& UpdatedEvent() override { return updated_; }

    std::shared_ptr<SlingshotLevelSave> Serialize() override;
    void Deserialize(std::shared_ptr<SlingshotLevelSave> save, Engine::DateTime) override;

private:
    int currentLevelNumber_ = 1;
    Engine::Event<> updated_;
};

// Binds the level provider and its save-data class into the application container.
void BindSlingshotLevelProvider(Engine::DiContainer& container);

}  // namespace SlingshotGame
