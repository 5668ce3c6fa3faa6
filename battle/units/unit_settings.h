#pragma once
#include <memory>
#include <string>

#include "engine/core/fwd.h"

namespace Bowfolk {
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace Bowfolk {

// The numbers of one unit kind's fight, shared and read only: health, damage and their growth
// per gear level, projectile caps, the death blend, sounds, vibrations and the templates it
// shoots or breaks into. Data names sounds ("Sounds/Data/ArrowHit"), vibrations
// ("Settings/Taptic/Light") and templates by asset name; the unit data library resolves them.
class UnitSettings {
public:
    float health = 10.0f;
    float damage = 5.0f;
    float ragdollBlendTime = 0.1f;
    float colorDuration = 0.5f;
    int32_t maxArrows = 100;
    int32_t deathDoorArrowsCount = 100;
    float hitChance = 1.0f;
    std::string separateTop;
    std::string separateBack;
    std::string skeletonMesh;
    float electricUnitAngles = -200.0f;
    std::string deathSFXName;
    std::string getHitSFXName;
    std::string unFreezeSFXName;
    float powerModifier = 1.0f;
    std::string arrowPrefab;
    std::string doubledArrowPrefab;
    std::string shootSFXName;
    std::string shootFireSFXName;
    std::string loadingFireSFXName;
    std::string shootTapticsName;
    // A layer mask (bit n = layer n).
    int32_t groundLayer = 0;
    std::string moveSFXName;
    std::string moveTapticsName;
    int32_t TargetsOnCastle = 1;
    float damagePerLevel = 0.05f;
    float healthPerLevel = 0.05f;
    float powerWeight = 1.0f;
    std::string helmetImage;

    // Resolved from the names above; null when a name is empty or does not load.
    std::shared_ptr<Bowfolk::SoundData> deathSFX;
    std::shared_ptr<Bowfolk::SoundData> getHitSFX;
    std::shared_ptr<Bowfolk::SoundData> unFreezeSFX;
    std::shared_ptr<Bowfolk::SoundData> shootSFX;
    std::shared_ptr<Bowfolk::SoundData> shootFireSFX;
    std::shared_ptr<Bowfolk::SoundData> loadingFireSFX;
    std::shared_ptr<Bowfolk::SoundData> moveSFX;
    std::shared_ptr<const Bowfolk::TapticSettings> shootTaptics;
    std::shared_ptr<const Bowfolk::TapticSettings> moveTaptics;

    // The asset's name ("Units/PlayerArcherSettings"), for log lines.
    std::string name;

    void Visit(Engine::FieldVisitor& v);
    // Loads the named sounds and vibrations of the world's asset store.
    void Resolve(Engine::World& world);
};

}  // namespace Bowfolk
