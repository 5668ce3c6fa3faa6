#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

// One voice the null backend was asked to play, and how it went.
struct AudioPlayRecord {
    AudioVoiceId voice = 0;
    std::string clipName;
    std::shared_ptr<const AudioClip> clip;
    int64_t sourceId = 0;
    std::string sourceName;
    // Whether it loops now (a source may change it while playing).
    bool loop = false;
    bool oneShot = false;
    double startTime = 0.0;
    // Effective gain when it started, and the latest one it was given.
    float startVolume = 0.0f;
    float volume = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool paused = false;
    int64_t startFrame = 0;
    // -1 while it plays.
    int64_t stopFrame = -1;

    bool playing() const { return stopFrame < 0; }
};

// The headless backend: plays nothing and records every voice (clip, source, effective volume
// after mixer and roll-off, start and stop frames) so tests can read what was heard.
class NullAudioBackend : public IAudioBackend {
public:
    const char* name() const override { return "Null"; }
    AudioVoiceId StartVoice(const AudioVoiceStart& start) override;
    void UpdateVoice(AudioVoiceId voice, const AudioVoiceParams& params) override;
    void SetVoicePaused(AudioVoiceId voice, bool paused) override;
    void StopVoice(AudioVoiceId voice, int64_t frame) override;

    // Every voice in start order.
    const std::vector<AudioPlayRecord>& records() const { return records_; }
    // Voices that have not stopped.
    std::vector<const AudioPlayRecord*> Playing() const;
    // Voices of one clip, by name, in start order.
    std::vector<const AudioPlayRecord*> RecordsOf(std::string_view clipName) const;
    const AudioPlayRecord* Find(AudioVoiceId voice) const;
    void Clear() { records_.clear(); }
    // A long headless run would record without end: past this many records the oldest
    // finished ones are dropped.
    void SetRecordLimit(size_t limit) { recordLimit_ = limit; }

private:
    AudioPlayRecord* FindMutable(AudioVoiceId voice);
    void DropFinished();

    std::vector<AudioPlayRecord> records_;
    AudioVoiceId nextVoice_ = 1;
    size_t recordLimit_ = 10000;
};

}  // namespace Engine
