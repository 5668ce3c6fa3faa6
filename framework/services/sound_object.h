#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Bowfolk {

class SoundData;

// The voice pool of one sound, on a child object of the SoundManager: voices are made when
// every existing one plays and reused afterwards, and a per-sound streak gate limits how many
// plays of the sound may overlap. A streak lasts while a clip it started is still due to sound.
class SoundObject : public Engine::Component {
    BOWFOLK_COMPONENT(SoundObject)

public:
    // Keeps the sound and the mixer group its voices play through; seeds the pool's own
    // generator from the engine's shared one, so seeded runs repeat.
    void Setup(std::shared_ptr<SoundData> soundData, std::shared_ptr<Engine::AudioMixerGroup> group);

    // A play request: the streak gate decides, then PlaySound.
    void AddSound(const Engine::Vector3& position);
    // Picks a clip and plays it on a free voice at the position.
    void PlaySound(const Engine::Vector3& position);
    // The first voice that does not play, in creation order; a new one when all play.
    Engine::AudioSource* GetFreeSource(const std::shared_ptr<Engine::AudioClip>& clip);
    bool IsPlaying() const;
    // Stops every voice and ends the streak.
    void StopAll();

    const std::shared_ptr<SoundData>& soundData() const { return soundData_; }
    // Plays started in the current streak.
    int32_t currentCount() const { return currentCount_; }
    // Engine time (seconds) at which the longest clip of the streak ends.
    float nextSoundTimer() const { return nextSoundTimer_; }
    size_t voiceCount() const { return sources_.size(); }
    // Plays started over the pool's life, every streak counted.
    int64_t playCount() const { return playCount_; }
    // The pool's generator (tests seed it to know the draws).
    Engine::Random& random() { return rand_; }

private:
    std::vector<Engine::Ref<Engine::AudioSource>> sources_;
    std::shared_ptr<SoundData> soundData_;
    int32_t currentCount_ = 0;
    int64_t playCount_ = 0;
    float nextSoundTimer_ = 0.0f;
    Engine::Random rand_{0};
    std::shared_ptr<Engine::AudioMixerGroup> audioSoundGroup_;
};

// A draw in [0, 1) from a generator, as the pools' gates and ranges take them.
double NextUnitDouble(Engine::Random& random);

}  // namespace Bowfolk
