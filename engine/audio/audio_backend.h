#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Engine {

// A voice as the backend knows it; 0 stands for a voice that could not start.
using AudioVoiceId = uint64_t;

// How a voice sounds this frame, as the engine worked it out.
struct AudioVoiceParams {
    // Linear: source volume x one-shot scale x mixer chain x roll-off x listener volume (0 muted).
    float gain = 1.0f;
    float pitch = 1.0f;
    // -1 full left, 0 centre, 1 full right.
    float pan = 0.0f;
    // The engine ends a non-looping voice itself; a backend keeps a looping one going.
    bool loop = false;

    bool operator==(const AudioVoiceParams&) const = default;
};

// What a new voice plays.
struct AudioVoiceStart {
    std::shared_ptr<const AudioClip> clip;
    // The playing AudioSource's instance id and its object's name, for records and messages.
    int64_t sourceId = 0;
    std::string sourceName;
    bool oneShot = false;
    // Seconds into the clip where it starts.
    double startTime = 0.0;
    int64_t frame = 0;
    AudioVoiceParams params;
};

// Where sound goes: the null backend records it, the SDL2_mixer backend plays it. The engine
// keeps every voice's time and end itself (so game logic is the same on either); a backend
// only renders what it is told.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a voice; 0 when it cannot (the engine then keeps the voice silent).
    virtual AudioVoiceId StartVoice(const AudioVoiceStart& start) = 0;
    virtual void UpdateVoice(AudioVoiceId voice, const AudioVoiceParams& params) = 0;
    virtual void SetVoicePaused(AudioVoiceId voice, bool paused) = 0;
    // The voice ended (stopped, or a non-looping clip reached its end) on this frame.
    virtual void StopVoice(AudioVoiceId voice, int64_t frame) = 0;
    // After the frame's voices were updated.
    virtual void EndFrame(int64_t /*frame*/) {}
};

}  // namespace Engine
