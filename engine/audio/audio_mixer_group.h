#pragma once
#include <optional>
#include <string>

namespace Engine {

class AudioMixer;

// A bus of a mixer: a volume in decibels, routed into its parent group (Master has none).
// Sources send their output to one through AudioSource::SetOutputAudioMixerGroup.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    // The names from Master down to this group: "Master/Effects".
    std::string path() const;

    // The volume now, in dB: an exposed parameter's value while one is set, else the group's own.
    float volume() const { return override_.value_or(volumeDb_); }
    // The group's own (snapshot) volume in dB, which ClearFloat returns to.
    float baseVolume() const { return volumeDb_; }
    // The linear gain of the chain from this group up to Master: the product of each group's.
    float effectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent), volumeDb_(volumeDb) {}

    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_;
    std::optional<float> override_;
};

}  // namespace Engine
