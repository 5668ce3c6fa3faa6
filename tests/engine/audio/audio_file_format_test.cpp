/*
 * Feeds byte buffers built in memory to the header reader and checks the encoding, channels, rate
 * and length it reports, or the reason it gives for refusing. WAV lengths follow from the bytes
 * present and the frame size, Ogg lengths from the granule position of the pages. The refusal
 * tests match a fragment of the message, so the wording around it can change. The last test closes
 * the loop by encoding samples and reading the result with the same reader.
 */
#include "engine/audio/audio_file_format.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/audio_test_helpers.h"

namespace {

using Engine::AudioClipEncoding;
using Engine::AudioFileFormat;
using Engine::AudioFileInfo;

// One WAV to build and the shape the reader must report for it. A spec names just the fields that
// differ from a mono 8000 Hz file.
struct WavCase {
    const char* name;
    AudioTest::WavSpec spec;
    int channels;
    int frequency;
    int64_t samples;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the struct's bytes.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.name;
}

class WavHeaders : public testing::TestWithParam<WavCase> {};

TEST_P(WavHeaders, ReadsTheShapeOfTheAudio) {
    const WavCase& c = GetParam();
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(AudioFileFormat::ReadInfo(AudioTest::MakeWav(c.spec), info, error)) << error;
    EXPECT_EQ(info.encoding, AudioClipEncoding::Pcm);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.frequency, c.frequency);
    EXPECT_EQ(info.samples, c.samples);
}

// In partialLastFrame a stereo 16-bit frame takes 4 bytes, so 38 declared bytes hold 9 whole
// frames and 2 bytes over, which are not counted. In dataSizeTooLarge the header claims 1048576
// bytes, yet the length comes out as the 100 frames really stored. The lambda uses the case names
// as test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavHeaders,
    testing::Values(
        WavCase{"mono16", {.frames = 800}, 1, 8000, 800},
        WavCase{"stereo16", {.channels = 2, .frequency = 44100, .frames = 441}, 2, 44100, 441},
        WavCase{"mono8", {.bits = 8, .frames = 123}, 1, 8000, 123},
        WavCase{"float32", {.format = 3, .channels = 2, .bits = 32, .frames = 50}, 2, 8000, 50},
        WavCase{"pcm24", {.bits = 24, .frames = 10}, 1, 8000, 10},
        WavCase{"extensible", {.format = 0xFFFE, .channels = 2, .frames = 64}, 2, 8000, 64},
        WavCase{"paddedChunkBeforeData", {.frames = 33, .listChunkFirst = true}, 1, 8000, 33},
        // A writer that died left the size of a longer file: only what is there counts.
        WavCase{"dataSizeTooLarge", {.frames = 100, .declaredDataBytes = 1 << 20}, 1, 8000, 100},
        WavCase{"partialLastFrame", {.channels = 2, .frames = 10, .declaredDataBytes = 38}, 2, 8000, 9}),
    [](const testing::TestParamInfo<WavCase>& i) { return std::string(i.param.name); });

TEST(WavHeaders, RefusesWhatTheBackendsCannotPlay) {
    struct Bad {
        std::vector<uint8_t> bytes;
        const char* reasonFragment;
    };
    // With no frames the file ends in the 8-byte data chunk header, so cutting 8 bytes leaves a
    // valid start with no data chunk at all.
    std::vector<uint8_t> noData = AudioTest::MakeWav({.frames = 0});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    std::vector<uint8_t> inconsistent = AudioTest::MakeWav();
    // A block align of 7 bytes cannot match the channel count times the sample size of the default
    // format.
    inconsistent[32] = 7;  // block align
    const Bad cases[] = {
        {{}, "empty"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF/WAVE"},
        {AudioTest::MakeWav({.format = 2, .bits = 4}), "unsupported WAV encoding"},  // ADPCM
        {AudioTest::MakeWav({.format = 3, .bits = 64}), "unsupported WAV encoding"},
        {AudioTest::MakeWav({.format = 0xFFFE, .subFormat = 2}), "unsupported WAV encoding"},
        {AudioTest::MakeWav({.channels = 0}), "inconsistent"},
        {inconsistent, "inconsistent"},
        {noData, "no data chunk"},
        {{'I', 'D', '3', 4, 0, 0}, "not a WAV or Ogg file"},
    };
    for (const Bad& c : cases) {
        AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(AudioFileFormat::ReadInfo(c.bytes, info, error)) << c.reasonFragment;
        EXPECT_NE(error.find(c.reasonFragment), std::string::npos) << error;
    }
}

TEST(OggHeaders, VorbisLengthIsTheLastGranuleOfItsOwnStream) {
    AudioFileInfo info;
    std::string error;
    // The last argument is the final granule position, which for Vorbis counts samples per
    // channel: 88200 is 2 s at 44100 Hz.
    ASSERT_TRUE(AudioFileFormat::ReadInfo(AudioTest::MakeOggVorbisHeaders(2, 44100, 88200), info, error))
        << error;
    EXPECT_EQ(info.encoding, AudioClipEncoding::Vorbis);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 44100);
    EXPECT_EQ(info.samples, 88200);
}

TEST(OggHeaders, OpusDecodesAt48kHzLessItsPreSkip) {
    // An Opus identification header for one channel. The 312 is the pre-skip, and the 44100 only
    // records the rate of the source material, so it must not appear as the clip's frequency.
    std::vector<uint8_t> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    AudioTest::PutU16(head, 312);
    AudioTest::PutU32(head, 44100);
    AudioTest::PutU16(head, 0);
    head.push_back(0);
    std::vector<uint8_t> file;
    // Flag 0x02 marks the first page of a stream and 0x04 the last; both pages carry stream number
    // 5, which ties them together. The closing granule position less the pre-skip is the length:
    // 48312 - 312 = 48000 samples, or 1 s.
    AudioTest::AppendOggPage(file, 0x02, 0, 5, 0, head);
    AudioTest::AppendOggPage(file, 0x04, 48312, 5, 1, std::vector<uint8_t>(20, 0));
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(AudioFileFormat::ReadInfo(file, info, error)) << error;
    EXPECT_EQ(info.encoding, AudioClipEncoding::Opus);
    EXPECT_EQ(info.frequency, 48000);
    EXPECT_EQ(info.samples, 48000);
}

TEST(OggHeaders, RefusesOtherCodecsAndStreamsWithoutAudioPages) {
    std::vector<uint8_t> theora;
    AudioTest::AppendOggPage(theora, 0x02, 0, 1, 0, std::vector<uint8_t>{0x80, 't', 'h', 'e', 'o', 'r', 'a'});
    std::vector<uint8_t> headersOnly = AudioTest::MakeOggVorbisHeaders(1, 22050, 100);
    // Fifty bytes leave 22 of the 30 bytes of the identification packet, too few to be accepted as
    // Vorbis.
    headersOnly.resize(50);  // cut inside the identification header
    std::vector<uint8_t> firstPageOnly;
    {
        const auto full = AudioTest::MakeOggVorbisHeaders(1, 22050, 100);
        // The first page is 28 bytes of header and lacing plus the 30-byte identification packet;
        // its granule position is 0, so no sample has been coded.
        firstPageOnly.assign(full.begin(), full.begin() + 58);
    }
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {theora, "neither Vorbis nor Opus"},
        {headersOnly, "neither Vorbis nor Opus"},
        {firstPageOnly, "no audio pages"},
    };
    for (const auto& [bytes, fragment] : cases) {
        AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(AudioFileFormat::ReadInfo(bytes, info, error)) << fragment;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

TEST(WavEncoding, WritesAFileTheReaderAcceptsWithClippedSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 2.0f, -2.0f, 1.0f};
    // Six interleaved values over two channels make 3 frames, stored as 12 bytes behind a 44-byte
    // header.
    const auto bytes = AudioFileFormat::EncodeWav16(2, 22050, samples);
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(AudioFileFormat::ReadInfo(bytes, info, error)) << error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 22050);
    EXPECT_EQ(info.samples, 3);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // Puts one little-endian 16-bit sample together; i counts single values across both channels,
    // not frames.
    auto sample = [&](size_t i) {
        return static_cast<int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
    };
    EXPECT_EQ(sample(1), 16384);  // 0.5 rounds to the nearest step
    // Values outside -1..1 are clipped before scaling by 32767. The scale is the same on both
    // sides, so -2.0 ends at -32767 and not at -32768.
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
}

}  // namespace
