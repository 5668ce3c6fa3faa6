/*
 * Checks how clip names turn into clips, using real files in a temporary directory and the error
 * lines captured from the log. A loader keeps what a name gave the first time, failure included,
 * so the tests load the same name twice and compare the pointers rather than the contents. A
 * failed load still yields a clip object, which callers tell apart by its load state. The last
 * test builds a clip from samples, without a loader.
 */
#include "engine/audio/audio_clip_loader.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/audio/audio_test_helpers.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::AudioClipLoader;
using Engine::AudioDataLoadState;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(AudioClipLoader, LoadsAWavByNameOnceWithItsShape) {
    Engine::Testing::TempDirectory dir;
    AudioTest::WriteBytes(dir / "Sounds/Hit.wav",
                          AudioTest::MakeWav({.channels = 2, .frequency = 22050, .frames = 11025}));
    AudioClipLoader loader(dir.path());
    auto clip = loader.Load("Sounds/Hit");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/Hit");
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    EXPECT_TRUE(clip->isPlayable());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Samples are counted per channel: 11025 stereo frames report 11025, not 22050, and at 22050
    // Hz they last 0.5 s.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->encodedData().empty());
    EXPECT_EQ(loader.Load("Sounds/Hit"), clip);
    EXPECT_EQ(loader.Load("Sounds/Hit.wav")->name(), "Sounds/Hit.wav");  // an explicit extension works too
}

TEST(AudioClipLoader, FallsBackToOgg) {
    Engine::Testing::TempDirectory dir;
    // There is no Menu.wav here, so the loader has to go on to the .ogg name. 441000 samples at
    // 44100 Hz give the 10 s checked below.
    AudioTest::WriteBytes(dir / "Music/Menu.ogg", AudioTest::MakeOggVorbisHeaders(2, 44100, 441000));
    AudioClipLoader loader(dir.path());
    auto clip = loader.Load("Music/Menu");
    ASSERT_TRUE(clip->isPlayable());
    EXPECT_EQ(clip->encoding(), Engine::AudioClipEncoding::Vorbis);
    EXPECT_FLOAT_EQ(clip->length(), 10.0f);
}

TEST(AudioClipLoader, AClipThatFailsLogsOnceAndStaysFailed) {
    Engine::Testing::TempDirectory dir;
    Engine::Testing::WriteFile(dir / "Broken.wav", "RIFF....not a wave");
    AudioClipLoader loader(dir.path());
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"Broken", "[AudioClipLoader] cannot load clip 'Broken' (Broken.wav): not a RIFF/WAVE file"},
        {"Missing",
         "[AudioClipLoader] cannot load clip 'Missing': no Missing.wav or Missing.ogg in the asset "
         "directory"},
        {"Missing.ogg",
         "[AudioClipLoader] cannot load clip 'Missing.ogg': no such file in the asset directory"},
        {"../outside",
         "[AudioClipLoader] refused clip name '../outside': it must stay inside the asset directory"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the single expected line has to cover both loads of
        // that name.
        LogCapture log;
        auto first = loader.Load(c.name);
        auto again = loader.Load(c.name);
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first, again);
        EXPECT_EQ(first->loadState(), AudioDataLoadState::Failed);
        EXPECT_FALSE(first->isPlayable());
        EXPECT_EQ(first->name(), c.name);
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{c.line});
    }
}

TEST(AudioClipLoader, ClearRetriesFailedNames) {
    Engine::Testing::TempDirectory dir;
    AudioClipLoader loader(dir.path());
    LogCapture log;
    EXPECT_FALSE(loader.Load("Late")->isPlayable());
    AudioTest::WriteBytes(dir / "Late.wav", AudioTest::MakeWav());
    // The file exists by now, but the remembered failure still answers until Clear drops it.
    EXPECT_FALSE(loader.Load("Late")->isPlayable());
    loader.Clear();
    EXPECT_TRUE(loader.Load("Late")->isPlayable());
    // The one error is from the first load: the second was answered from memory and the third
    // succeeded.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(AudioClip, CreatedInCodeKeepsItsShapeAndPadsMissingSamples) {
    const std::vector<float> some = {0.1f, 0.2f, 0.3f};
    // Three samples are given for a clip of 100, and reading the encoded data back as 100 shows
    // that the rest was filled in.
    auto clip = Engine::AudioClip::Create("Beep", 100, 1, 1000, some);
    EXPECT_TRUE(clip->isPlayable());
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    Engine::AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(Engine::AudioFileFormat::ReadInfo(clip->encodedData(), info, error)) << error;
    EXPECT_EQ(info.samples, 100);
}

}  // namespace
