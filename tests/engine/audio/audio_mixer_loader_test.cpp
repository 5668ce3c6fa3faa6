/*
 * Parses mixer descriptions from JSON text and from files, and checks the resulting group tree,
 * the exposed parameters and the exact log lines. Bad input does not make loading fail: faulty
 * entries are skipped or moved under Master, and unusable documents give a mixer with a Master
 * group alone. Callers therefore get a mixer in all the cases here, and the log is where the fault
 * shows.
 */
#include "engine/audio/audio_mixer_loader.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::AudioMixerLoader;
using Engine::LogCapture;
using Engine::LogLevel;

// The Master entry sets the volume of the root group rather than adding a second one. Music names
// no parent and so lands under Master, just as Effects does by naming it.
constexpr const char* kMixer = R"({
  "groups": [
    { "name": "Master", "volume": -1 },
    { "name": "Effects", "parent": "Master", "volume": -3 },
    { "name": "Music", "volume": 0 },
    { "name": "Ambient", "parent": "Music", "volume": -10 }
  ],
  "exposedParameters": [
    { "name": "sfxVol", "group": "Effects" },
    { "name": "musicVol", "group": "Music" },
    { "name": "ambientVol", "group": "Ambient" }
  ]
})";

TEST(AudioMixerLoader, BuildsGroupsAndParametersFromJson) {
    LogCapture log;
    auto mixer = AudioMixerLoader::Parse("Audio/Main", kMixer);
    EXPECT_EQ(mixer->name(), "Audio/Main");
    EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"sfxVol", "musicVol", "ambientVol"}));
    EXPECT_EQ(mixer->masterGroup()->volume(), -1.0f);
    EXPECT_EQ(mixer->FindGroup("Ambient")->path(), "Master/Music/Ambient");
    EXPECT_EQ(mixer->FindGroup("Music")->parent(), mixer->masterGroup().get());
    float v = 0.0f;
    // The parameter has not been set, so reading it gives the group's volume from the JSON.
    ASSERT_TRUE(mixer->GetFloat("ambientVol", v));
    EXPECT_EQ(v, -10.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AudioMixerLoader, BrokenDataIsLoggedAndSkipped) {
    struct Case {
        const char* json;
        size_t groups;
        size_t parameters;
        std::vector<std::string> errors;
    };
    // In the third case the group without a name and the one whose name is a number are both
    // skipped, which leaves Master and A. The volume "loud" adds no error line of its own. The
    // bare 7 among the parameters is reported with an empty name and group.
    const Case cases[] = {
        {"{ not json",
         1,
         0,
         {"[AudioMixer] 'Bad' is malformed JSON; using a mixer with only a Master group"}},
        {"[1, 2]", 1, 0, {"[AudioMixer] 'Bad' is not a JSON object; using a mixer with only a Master group"}},
        {R"({"groups": [ {"volume": 3}, {"name": 5}, {"name": "A", "parent": "Nowhere", "volume": "loud"} ],
             "exposedParameters": [ {"name": "aVol", "group": "A"}, {"name": "bVol", "group": "B"}, 7 ]})",
         2,
         1,
         {"[AudioMixer] 'Bad': skipped a group without a name",
          "[AudioMixer] 'Bad': skipped a group without a name",
          "[AudioMixer] 'Bad': group 'A' names an unknown parent 'Nowhere'; it goes under Master",
          "[AudioMixer] 'Bad': skipped exposed parameter 'bVol' (group 'B' not found)",
          "[AudioMixer] 'Bad': skipped exposed parameter '' (group '' not found)"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto mixer = AudioMixerLoader::Parse("Bad", c.json);
        ASSERT_TRUE(mixer);
        EXPECT_EQ(mixer->groups().size(), c.groups) << c.json;
        EXPECT_EQ(mixer->exposedParameters().size(), c.parameters) << c.json;
        // Comparing the whole list pins the order of the messages as well as their number: groups
        // are reported before parameters.
        EXPECT_EQ(log.Lines(LogLevel::Error), c.errors) << c.json;
    }
}

TEST(AudioMixerLoader, LoadsAssetsOnceAndFallsBackForMissingOnes) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "Audio");
    Engine::Testing::WriteFile(dir / "Audio/Main.json", kMixer);
    AudioMixerLoader loader(dir.path());
    auto mixer = loader.Load("Audio/Main");
    EXPECT_EQ(loader.Load("Audio/Main"), mixer);
    EXPECT_EQ(mixer->exposedParameters().size(), 3u);

    // Capturing starts after the good load, so the one error counted below belongs to the missing
    // mixer, and the second request for it adds none.
    LogCapture log;
    auto missing = loader.Load("Audio/Nope");
    EXPECT_EQ(loader.Load("Audio/Nope"), missing);
    EXPECT_EQ(missing->groups().size(), 1u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // Just the start of the message is matched; the reason after the colon is left open.
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "[AudioMixer] cannot load mixer 'Audio/Nope': "));
}

}  // namespace
