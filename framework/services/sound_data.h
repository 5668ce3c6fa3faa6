#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"

namespace Engine {
class AudioClip;
class AudioClipLoader;
class FieldVisitor;
}  // namespace Engine

namespace Bowfolk {

// The data asset of one sound effect: its clips (one picked at random per play), how many
// overlapping plays a streak allows, random volume and pitch ranges, and whether it is
// positional. In data the clips are listed by clip asset name ("Sounds/ArrowHit1"); an empty
// name stands for a clip that was never set.
class SoundData {
public:
    // The asset's file name without its folders; the sound's voice pool is named after it.
    std::string name = "SoundData";

    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    // x: the first x plays of a streak always play; y: from y plays on, the streak plays no more.
    Engine::Vector2Int count{1, 1};
    // The chance that a request plays once x plays of the streak have started.
    float probabilityAfterGuaranteeCount = 1.0f;
    bool sound3d = false;
    bool loop = false;
    // (min, max) ranges each play's volume and pitch are drawn from.
    Engine::Vector2 randomVolume{1.0f, 1.0f};
    Engine::Vector2 randomPitch{1.0f, 1.0f};
    // Kept with the asset; playback does not read it.
    bool vibration = false;

    void Visit(Engine::FieldVisitor& visitor);

    // Loads the clips that reading named, once; later calls do nothing. A clip that does not
    // load is the loader's error line and a clip that plays nothing.
    void ResolveClips(Engine::AudioClipLoader& loader);
    bool clipsResolved() const { return !pendingClipNames_.has_value(); }

private:
    std::optional<std::vector<std::string>> pendingClipNames_;
};

}  // namespace Bowfolk
