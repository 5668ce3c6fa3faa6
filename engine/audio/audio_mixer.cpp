/*
 * Keeps a tree of volume groups and the named parameters that drive them. Each group has its own
 * volume and an optional override: SetFloat writes the override, ClearFloat drops it, and
 * SetBaseVolume changes only the value underneath. Groups are owned here and handed out through
 * Share, so a handle keeps the whole mixer alive.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace Engine {

namespace {
float ClampVolume(float dB) {
    return std::clamp(dB, AudioMixer::kMinVolumeDb, AudioMixer::kMaxVolumeDb);
}
}  // namespace

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Master must be the first group: masterGroup and the default parent in AddGroup both take the
    // front element.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr, 0.0f)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent,
                                                      float volumeDb) {
    // A parent from another mixer would make path and gain run through a tree whose lifetime this
    // mixer does not control.
    if (parent && &parent->audioMixer() != this) {
        Log::Error("[AudioMixer] '{}': the parent of group '{}' belongs to mixer '{}'", name_, name,
                   parent->audioMixer().name());
        return nullptr;
    }
    for (const auto& g : groups_) {
        if (g->name() == name) {
            Log::Error("[AudioMixer] '{}' already has a group named '{}'", name_, name);
            return nullptr;
        }
    }
    // NaN would survive the clamp, so it has to be replaced first; infinities become 0 dB here
    // too.
    if (!std::isfinite(volumeDb)) volumeDb = 0.0f;
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(
        *this, std::move(name), parent ? parent : groups_.front().get(), ClampVolume(volumeDb))));
    return Share(*groups_.back());
}

void AudioMixer::SetBaseVolume(AudioMixerGroup& group, float volumeDb) {
    if (&group.audioMixer() != this || !std::isfinite(volumeDb)) return;
    group.volumeDb_ = ClampVolume(volumeDb);
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.audioMixer() != this) {
        Log::Error("[AudioMixer] '{}': cannot expose '{}' on a group of mixer '{}'", name_, parameter,
                   group.audioMixer().name());
        return false;
    }
    // Only the parameter name must be unique. Two parameters may expose one group, and they then
    // share its single override, so setting one changes what the other reports.
    if (FindParameter(parameter)) {
        Log::Error("[AudioMixer] '{}' already exposes a parameter named '{}'", name_, parameter);
        return false;
    }
    parameters_.push_back({std::move(parameter), &group});
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> names;
    for (const auto& p : parameters_) names.push_back(p.name);
    return names;
}

// The result points into the parameter list, so it must not be kept across a later ExposeVolume,
// which may move the elements.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
    const Parameter* p = FindParameter(name);
    if (!p) {
        Log::Warning("[AudioMixer] '{}' has no exposed parameter '{}'", name_, name);
        return false;
    }
    // Only NaN is refused. Infinities pass and are clamped, so minus infinity becomes -80 dB.
    if (std::isnan(valueDb)) {
        Log::Warning("[AudioMixer] '{}': ignored a value for '{}' that is not a number", name_, name);
        return false;
    }
    p->group->override_ = ClampVolume(valueDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    valueDb = p->group->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    p->group->override_.reset();
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view nameOrPath) {
    // A slash selects comparison with the full path from Master: "Effects/Bow" does not find
    // "Master/Effects/Bow", but plain "Bow" does.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& g : groups_)
        if (isPath ? g->path() == nameOrPath : g->name() == nameOrPath) return Share(*g);
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    // This is a plain substring test, so "Eff" matches "Master/Effects" and everything under it,
    // and an empty subPath matches every group.
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) found.push_back(Share(*g));
    return found;
}

float AudioMixer::DecibelsToGain(float dB) {
    if (!(dB > kMinVolumeDb)) return 0.0f;  // NaN is silence too
    // -20 dB gives 0.1 and +20 dB gives 10. At -80 dB the formula alone would give 0.0001, hence
    // the early return.
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Zero, negative and NaN gains stop here, before the logarithm. A gain of 0.5 gives about -6
    // dB.
    if (!(gain > 0.0f)) return kMinVolumeDb;
    return std::max(kMinVolumeDb, 20.0f * std::log10(gain));
}

}  // namespace Engine
