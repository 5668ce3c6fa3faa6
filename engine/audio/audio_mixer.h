#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace Engine {

// A mixer asset: a tree of groups under Master, and named parameters that expose a group's
// volume in decibels to code (SoundManager sets "sfxVol", "musicVol" and "ambientVol").
// Always held by shared_ptr; group handles it gives out keep it alive.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // The range a group's volume may take: -80 dB is silence, +20 dB the most gain.
    static constexpr float kMinVolumeDb = -80.0f;
    static constexpr float kMaxVolumeDb = 20.0f;

    // A mixer with only its Master group, at 0 dB.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> masterGroup() { return Share(*groups_.front()); }

    // Adds a group routed into parent (Master when null), its volume clamped to the range.
    // Names are unique within a mixer: a taken name logs an error and gives null.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr,
                                              float volumeDb = 0.0f);
    // Sets a group's own volume in dB (clamped), as the mixer asset defines it.
    void SetBaseVolume(AudioMixerGroup& group, float volumeDb);
    // Exposes the group's volume under a parameter name; false (after an error line) when the
    // name is taken or the group belongs to another mixer.
    bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // Exposed parameter names in the order they were exposed.
    std::vector<std::string> exposedParameters() const;

    // Sets an exposed parameter in dB, clamped to [-80, 20]; false for an unknown name (a warning
    // line) or a value that is not a number (kept as it was).
    bool SetFloat(std::string_view name, float valueDb);
    // The parameter's current value in dB; false for an unknown name.
    bool GetFloat(std::string_view name, float& valueDb) const;
    // Gives the parameter back to the group's own volume; false for an unknown name.
    bool ClearFloat(std::string_view name);

    // A group by name ("Effects") or by path ("Master/Effects"); null when there is none.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view nameOrPath);
    // Every group whose path contains subPath, in the order they were added ("Master" gives all).
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // 10^(dB / 20), and exactly 0 at -80 dB or below.
    static float DecibelsToGain(float dB);
    // 20 log10(gain), -80 dB for silence.
    static float GainToDecibels(float gain);

private:
    explicit AudioMixer(std::string name);
    // A handle to one of this mixer's groups that shares the mixer's ownership.
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup& group) {
        return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &group);
    }
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // Master first
    std::vector<Parameter> parameters_;
};

}  // namespace Engine
