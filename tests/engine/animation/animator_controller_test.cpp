/*
 * Checks how animator controllers are read from JSON: the name hashes, the resulting tables of
 * parameters, layers, states and clips, and the reaction to faulty input. A single bad entry is
 * dropped or corrected with a warning and the rest of the document stays usable, whereas a
 * document that cannot be used as a whole gives null and one error. The sound examples come from
 * the shared door controller, the faulty ones are written out in the tests. Loading by asset path
 * is covered last.
 */
#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "tests/engine/animation/animator_test_data.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::AnimatorController;
using Engine::AnimatorControllerParameterType;
using Engine::LogLevel;

// Both numbers are published CRC-32 results for these texts. The hash is returned as a signed int,
// hence the casts; 0xCBF43926 has its top bit set and becomes negative.
TEST(AnimatorController, NameHashIsCrc32) {
    EXPECT_EQ(AnimatorController::StringToHash("123456789"), static_cast<int32_t>(0xCBF43926u));
    EXPECT_EQ(AnimatorController::StringToHash("The quick brown fox jumps over the lazy dog"),
              static_cast<int32_t>(0x414FA339u));
    EXPECT_EQ(AnimatorController::StringToHash(""), 0);
}

TEST(AnimatorController, ReadsParametersLayersStatesAndTransitions) {
    const auto door = AnimatorTest::Door();
    ASSERT_TRUE(door);
    ASSERT_EQ(door->parameters().size(), 4u);
    EXPECT_EQ(door->parameters()[1].name, "Speed");
    EXPECT_EQ(door->parameters()[1].type, AnimatorControllerParameterType::Float);
    EXPECT_FLOAT_EQ(door->parameters()[1].defaultFloat, 1.0f);
    EXPECT_EQ(door->parameters()[3].defaultInt, 2);
    // Lookup goes by hash and returns the position in parameters(), so "Hurt" is the third entry.
    EXPECT_EQ(door->FindParameter(AnimatorController::StringToHash("Hurt")), 2);

    ASSERT_EQ(door->layers().size(), 2u);
    const auto& base = door->layers()[0];
    EXPECT_FLOAT_EQ(base.defaultWeight, 1.0f);  // the first layer always weighs 1
    EXPECT_FLOAT_EQ(door->layers()[1].defaultWeight, 0.0f);
    ASSERT_EQ(base.states.size(), 5u);
    // States refer to each other by index, here and in the transition destinations, so their order
    // in the layer matters.
    EXPECT_EQ(base.defaultState, 0);
    EXPECT_EQ(base.states[0].transitions.size(), 2u);
    EXPECT_EQ(base.states[0].transitions[0].destination, 1);
    EXPECT_EQ(base.states[1].transitions[0].hasExitTime, true);
    EXPECT_FLOAT_EQ(base.states[1].transitions[0].duration, 0.2f);
    EXPECT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_EQ(base.anyStateTransitions[0].destination, 4);
    // A state is found by its full path with the layer name or by its short name alone. The search
    // stays within the given layer: "Open" belongs to layer 0 and gives -1 on layer 1.
    EXPECT_EQ(door->FindState(0, AnimatorController::StringToHash("Base Layer.Open")), 2);
    EXPECT_EQ(door->FindState(1, AnimatorController::StringToHash("Up")), 1);
    EXPECT_EQ(door->FindState(1, AnimatorController::StringToHash("Open")), -1);

    // Clips in the order the states name them; Tired plays Idle's.
    std::vector<std::string> clips;
    for (const auto& c : door->animationClips()) clips.push_back(c.name);
    EXPECT_EQ(clips, (std::vector<std::string>{"Idle", "Opening", "Open", "Flinch", "Down", "Up"}));
    // Two states may share a clip, which is why a state holds a clip index and the list above has
    // no entry for Tired.
    EXPECT_EQ(base.states[3].clip, 0);
    EXPECT_TRUE(door->animationClips()[0].isLooping);
    ASSERT_EQ(door->animationClips()[1].events.size(), 1u);
    EXPECT_EQ(door->animationClips()[1].events[0].stringParameter, "door");
}

TEST(AnimatorController, BrokenEntriesAreLeftOutWithAWarning) {
    Engine::LogCapture capture;
    // Each kind of entry has one survivor: parameter B, state S and the last of S's four
    // transitions. The unnamed state is left out, and the negative length is corrected to 0 while
    // its state stays.
    const auto c = AnimatorController::FromText(R"({
      "parameters": [ { "name": "A", "type": "Vector" }, { "type": "Float" }, { "name": "B", "type": "Bool" } ],
      "layers": [ { "name": "L", "defaultState": "Missing", "states": [
        { "name": "S", "length": -1, "events": [ { "time": 2, "function": "Late" } ],
          "transitions": [ { "to": "Nowhere" }, { "to": "S", "conditions": [ { "parameter": "Nope" } ] },
                           { "to": "S", "conditions": [ { "parameter": "B", "mode": "Sometimes" } ] },
                           { "to": "S", "conditions": [ { "parameter": "B", "mode": "IfNot" } ] } ] },
        { "length": 1 } ] } ]
    })",
                                                "Broken");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parameters().size(), 1u);
    ASSERT_EQ(c->layers()[0].states.size(), 1u);
    EXPECT_EQ(c->layers()[0].states[0].transitions.size(), 1u);
    EXPECT_FLOAT_EQ(c->animationClips()[0].length, 0.0f);
    // The event at time 2 is dropped, since event times run from 0 to 1 of the clip.
    EXPECT_TRUE(c->animationClips()[0].events.empty());
    // The whole list is compared in order. Transitions are reported after the states and the
    // default state of the layer.
    const std::vector<std::string> expected = {
        "[AnimatorController] Broken: parameter 'A' has the unknown type 'Vector'",
        "[AnimatorController] Broken: a parameter has no name",
        "[AnimatorController] Broken: state 'S' has a negative length; it is taken as 0",
        "[AnimatorController] Broken: event 'Late' of state 'S' lies outside 0..1",
        "[AnimatorController] Broken: a state of layer 'L' has no name",
        "[AnimatorController] Broken: layer 'L' starts in the unknown state 'Missing'",
        "[AnimatorController] Broken: a transition from state 'S' leads to the unknown state 'Nowhere'",
        "[AnimatorController] Broken: a transition from state 'S' tests the unknown parameter 'Nope'",
        "[AnimatorController] Broken: a transition from state 'S' has the unknown condition mode 'Sometimes'",
    };
    EXPECT_EQ(capture.Lines(LogLevel::Warning), expected);
}

TEST(AnimatorController, UnreadableDocumentsGiveNullAndOneError) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A damaged asset nested far deeper than any real one must be refused, not followed down.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const Case cases[] = {
        {"{ not json", "[AnimatorController] Bad: malformed JSON"},
        {deep.c_str(), "[AnimatorController] Bad: malformed JSON"},
        {"[1, 2]", "[AnimatorController] Bad: the document is not an object"},
        {R"({ "layers": [] })", "[AnimatorController] Bad: there are no layers"},
    };
    for (const Case& c : cases) {
        // A fresh capture per row keeps one row's error out of the next row's count.
        Engine::LogCapture capture;
        EXPECT_EQ(AnimatorController::FromText(c.text, "Bad"), nullptr);
        const std::vector<std::string> lines = capture.Lines(LogLevel::Error);
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 tests for a prefix, so the message may go on with details that are
        // not fixed here.
        EXPECT_EQ(lines[0].rfind(c.error, 0), 0u) << lines[0];
    }
}

TEST(AnimatorController, LoadsFromTheAssetStore) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "Animators");
    Engine::Testing::WriteFile(dir / "Animators/Door.json", AnimatorTest::kDoorController);
    Engine::AssetStore store(dir.path());
    // The asset path has no ".json" ending, and the same path becomes the controller's name.
    const auto door = AnimatorController::Load(store, "Animators/Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->name(), "Animators/Door");
    // Opened after the successful load, so the single error counted belongs to the missing asset.
    Engine::LogCapture capture;
    EXPECT_EQ(AnimatorController::Load(store, "Animators/Window"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
