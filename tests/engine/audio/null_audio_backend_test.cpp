/*
 * Follows voices through the null backend, which plays nothing and keeps a record of each start,
 * change and stop. Four voices fill the record limit, one of them is stopped, and a fifth start
 * then forces a record out.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

namespace {

using Engine::AudioClip;
using Engine::AudioVoiceStart;
using Engine::NullAudioBackend;

TEST(NullAudioBackend, RecordsAVoiceLifeAndDropsOnlyOldFinishedRecordsPastItsLimit) {
    NullAudioBackend backend;
    backend.SetRecordLimit(4);
    auto clip = AudioClip::Create("tick", 10, 1, 1000, {});
    std::vector<Engine::AudioVoiceId> ids;
    for (int i = 0; i < 4; ++i) {
        AudioVoiceStart start;
        start.clip = clip;
        start.frame = i;
        start.params.gain = 0.5f;
        ids.push_back(backend.StartVoice(start));
    }
    // Changes the current volume only: startVolume keeps the 0.5 given at the start while volume
    // becomes 0.25.
    backend.UpdateVoice(ids[1], {.gain = 0.25f, .pitch = 1.5f, .pan = -1.0f, .loop = true});
    backend.SetVoicePaused(ids[1], true);
    backend.StopVoice(ids[0], 9);
    backend.StopVoice(ids[0], 12);  // a second stop changes nothing
    const auto* r1 = backend.Find(ids[1]);
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->startVolume, 0.5f);
    EXPECT_EQ(r1->volume, 0.25f);
    EXPECT_TRUE(r1->loop && r1->paused);
    EXPECT_EQ(backend.Find(ids[0])->stopFrame, 9);
    // Four started and one stopped leaves three, so the paused voice still counts as playing.
    EXPECT_EQ(backend.Playing().size(), 3u);

    AudioVoiceStart more;
    more.clip = clip;
    // A fifth record exceeds the limit of 4. ids[0] is the only finished voice, so its record goes
    // and the three unfinished ones stay.
    const auto id = backend.StartVoice(more);
    EXPECT_EQ(backend.records().size(), 4u);  // the finished first record went
    EXPECT_EQ(backend.Find(ids[0]), nullptr);
    EXPECT_NE(backend.Find(ids[1]), nullptr);
    EXPECT_NE(backend.Find(id), nullptr);
    EXPECT_EQ(backend.RecordsOf("tick").size(), 4u);
}

}  // namespace
