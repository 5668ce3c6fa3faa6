/*
 * Records voices instead of playing them. StartVoice appends a record with a rising id, later
 * calls look it up by that id and edit it, and stopping stamps a frame rather than removing it.
 * Keeping the records sorted by id is what the lookup depends on.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace Engine {

void NullAudioBackend::DropFinished() {
    // Only the older half goes, so recent history stays readable.
    const auto half = records_.begin() + static_cast<std::ptrdiff_t>(records_.size() / 2);
    // Playing records survive, and the order is kept. With 10 records, finished ones among the
    // first 5 go.
    records_.erase(
        std::remove_if(records_.begin(), half, [](const AudioPlayRecord& r) { return !r.playing(); }), half);
}

AudioVoiceId NullAudioBackend::StartVoice(const AudioVoiceStart& start) {
    // A limit of 0 turns trimming off. The limit is soft: if the older half is still playing, the
    // list grows past it.
    if (recordLimit_ > 0 && records_.size() >= recordLimit_) DropFinished();
    AudioPlayRecord r;
    // Clear does not reset the counter, so an old id cannot match a new record.
    r.voice = nextVoice_++;
    r.clip = start.clip;
    r.clipName = start.clip ? start.clip->name() : std::string();
    r.sourceId = start.sourceId;
    r.sourceName = start.sourceName;
    r.loop = start.params.loop;
    r.oneShot = start.oneShot;
    r.startTime = start.startTime;
    r.startVolume = r.volume = start.params.gain;
    r.pitch = start.params.pitch;
    r.pan = start.params.pan;
    r.startFrame = start.frame;
    records_.push_back(std::move(r));
    return records_.back().voice;
}

AudioPlayRecord* NullAudioBackend::FindMutable(AudioVoiceId voice) {
    // Ids rise with the index, so the record is found by binary search.
    auto it = std::lower_bound(records_.begin(), records_.end(), voice,
                               [](const AudioPlayRecord& r, AudioVoiceId v) { return r.voice < v; });
    // A dropped id lands on its successor, hence the equality check: searching 3 in 1, 4, 5 finds
    // 4 and gives null.
    return it != records_.end() && it->voice == voice ? &*it : nullptr;
}

const AudioPlayRecord* NullAudioBackend::Find(AudioVoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->FindMutable(voice);
}

void NullAudioBackend::UpdateVoice(AudioVoiceId voice, const AudioVoiceParams& params) {
    if (AudioPlayRecord* r = FindMutable(voice); r && r->playing()) {
        r->volume = params.gain;
        r->pitch = params.pitch;
        r->pan = params.pan;
        r->loop = params.loop;
    }
}

void NullAudioBackend::SetVoicePaused(AudioVoiceId voice, bool paused) {
    if (AudioPlayRecord* r = FindMutable(voice); r && r->playing()) r->paused = paused;
}

void NullAudioBackend::StopVoice(AudioVoiceId voice, int64_t frame) {
    // A second stop keeps the first stop frame.
    if (AudioPlayRecord* r = FindMutable(voice); r && r->playing()) r->stopFrame = frame;
}

// The pointers lead into records_, so a later StartVoice or Clear can invalidate them.
std::vector<const AudioPlayRecord*> NullAudioBackend::Playing() const {
    std::vector<const AudioPlayRecord*> out;
    for (const auto& r : records_)
        if (r.playing()) out.push_back(&r);
    return out;
}

std::vector<const AudioPlayRecord*> NullAudioBackend::RecordsOf(std::string_view clipName) const {
    std::vector<const AudioPlayRecord*> out;
    for (const auto& r : records_)
        if (r.clipName == clipName) out.push_back(&r);
    return out;
}

}  // namespace Engine
