#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/projectiles/arrow_interactions.h"
#include "engine/core/fwd.h"

namespace Engine {
class Material;
}
namespace Bowfolk {
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace Bowfolk {

// The tuning of one projectile kind, shared and read only: what its rays may strike and stick
// into, its length and push, the volley's target spacing, its surface rules, its looks per team,
// and its hit sounds and vibrations. Data names materials, sounds and vibrations by asset name;
// the library resolves them.
class ArrowSettings {
public:
    // Layer masks (bit n = layer n).
    int32_t hitMask = 0;
    int32_t ragdollMask = 0;
    int32_t defenceMask = 0;
    float arrowLength = 1.0f;
    float hitForce = 10.0f;
    float barrageSeparate = 0.0f;
    std::vector<ArrowInteractionSetting> interactions;
    float torqueRange = 45.0f;
    float offset = 0.0f;
    std::string playerMaterialName;
    std::string playerDoubledMaterialName;
    std::string aiMaterialName;
    std::string hitUnitSFXName;
    std::string hitGroundSFXName;
    std::string hitTapticsName;
    std::string hitUnitTapticsName;
    bool destroyHit = true;

    // Resolved from the names above; null when a name is empty or does not load.
    std::shared_ptr<Engine::Material> playerMaterial;
    std::shared_ptr<Engine::Material> playerDoubledMaterial;
    std::shared_ptr<Engine::Material> aiMaterial;
    std::shared_ptr<Bowfolk::SoundData> hitUnitSFX;
    std::shared_ptr<Bowfolk::SoundData> hitGroundSFX;
    std::shared_ptr<const Bowfolk::TapticSettings> hitTaptics;
    std::shared_ptr<const Bowfolk::TapticSettings> hitUnitTaptics;

    // The asset's name ("Projectiles/PlayerArrowSettings"), for log lines.
    std::string name;

    void Visit(Engine::FieldVisitor& v);
    // Puts the defaults back in place of a length of 0 or less and of non-finite numbers (one error
    // naming the asset), and keeps the first of two rules for one material (a warning).
    void Validate();
    // Loads the named materials, sounds and vibrations of the world's asset store.
    void Resolve(Engine::World& world);
};

}  // namespace Bowfolk
