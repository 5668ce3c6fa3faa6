#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Engine {

class AudioSystem;

// How a positional source fades with its distance from the listener.
enum class AudioRolloffMode {
    Logarithmic,  // minDistance / distance past minDistance, held from maxDistance on
    Linear,       // full up to minDistance, silent from maxDistance, a straight line between
};

// Plays clips from its object's position: one main voice (Play, with the clip, loop and time)
// and any number of fire-and-forget one-shots, all sent through the output mixer group.
//
// Time: a voice's time advances with the unscaled frame time times the pitch, so slowing or
// pausing the game leaves the sound alone (the time scale does not touch audio; AudioListener
// pause does).
// It is advanced once a frame by the AudioSystem after LateUpdate; a voice does not advance in
// the frame it starts. A non-looping clip stops in the frame its time reaches the clip's length.
//
// Disabling the source (or its object) stops it; enabling it plays the clip again when
// playOnAwake is set.
class AudioSource : public Component {
    BOWFOLK_COMPONENT(AudioSource)

public:
    AudioSource();
    ~AudioSource() override;

    // Data names the clip by asset name and the output as {"mixer": asset name, "group": name}.
    void Visit(FieldVisitor& visitor) override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float value);
    // 0..3 (a negative pitch, reverse playback, is not supported).
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    // A muted source keeps playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // 0 plays flat (2D), 1 fully positional (3D); between, the roll-off is blended in.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float value);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float value);
    // -1 left .. 1 right, for the flat part of the sound.
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float value);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool value) { ignoreListenerVolume_ = value; }
    // Where the output goes; straight to the listener when null. The handle keeps its mixer alive.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    // Plays the clip from the start (or from the time set while stopped); restarts a playing or
    // paused clip. A missing or unloaded clip plays nothing; a disabled source logs a warning.
    void Play();
    // Plays a clip once on top of whatever plays, at volume x volumeScale; Stop and Pause reach
    // it, nothing else does. A null clip is an error line.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main voice and the one-shots; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // True while the main voice or a one-shot plays and is not paused by Pause().
    bool isPlaying() const;
    // The main voice's position in seconds; setting it seeks (clamped to the clip).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // The roll-off gain at a distance (1 = full volume).
    static float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);
    // The distance gain blended by spatialBlend: 1 when flat, the roll-off when fully positional.
    static float SpatialGain(float spatialBlend, float rolloffGain);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // One sound the source plays.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0.0;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;         // by Pause()
        bool submitted = false;      // the backend has it
        bool backendPaused = false;  // what the backend was last told
        AudioVoiceId id = 0;
        AudioVoiceParams last;
    };
    void EndVoice(Voice& voice);

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float panStereo_ = 0.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    // Where the next Play starts when the time was set while stopped.
    double seekTime_ = 0.0;
    AudioSystem* system_ = nullptr;  // set while enabled
};

}  // namespace Engine
