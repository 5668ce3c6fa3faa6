#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "framework/services/sound_data.h"

namespace Bowfolk {

// The world's sound data assets by name ("Sounds/Data/ArrowHit"), each read once with its
// clips loaded, so every caller of one name shares one asset and so one voice pool.
class SoundDataLibrary final : public Engine::WorldSystem {
public:
    explicit SoundDataLibrary(Engine::World& world) : world_(&world) {}

    // The asset, or null after one error line when it is missing or broken (asking again
    // gives null without another line). Playing null does nothing.
    std::shared_ptr<SoundData> Load(std::string_view name);

private:
    Engine::World* world_;
    std::map<std::string, std::shared_ptr<SoundData>, std::less<>> cache_;
};

}  // namespace Bowfolk
