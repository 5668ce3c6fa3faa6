#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/fwd.h"

namespace Bowfolk {
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace Bowfolk {

// The sound and vibration assets a settings asset names, read when its names are resolved. An
// empty name is none; a vibration asset that cannot be read is one error under `tag` and none.
std::shared_ptr<Bowfolk::SoundData> LoadSettingsSound(Engine::World& world, const std::string& name);
std::shared_ptr<const Bowfolk::TapticSettings> LoadSettingsTaptic(Engine::World& world,
                                                                  const std::string& name,
                                                                  std::string_view tag);

}  // namespace Bowfolk
