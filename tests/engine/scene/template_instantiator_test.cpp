/*
 * Builds object trees from JSON templates in a live world and checks the result: the shape of the
 * tree, field values, references resolved by path, the pose of the root, the moment the inject
 * hook runs and what a failure leaves behind. The fixture writes templates into a temporary asset
 * directory and points the world's asset store at it. A test then either names a template by its
 * path without the .json ending, or parses a template first and hands it to Instantiate. Log lines
 * are captured along the way, because a wrong build has to show up as a particular error line as
 * well as a null result.
 */
#include "engine/scene/template_instantiator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/scene/test_components.h"

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::ObjectTemplate;
using SceneTests::TestBow;
using SceneTests::TestHealth;
using SceneTests::TestRecorder;

// Four objects: Archer, Body, Arm and Bow. The paths in Bow's fields start at Archer and not at
// Bow, so "Body/Arm" reaches a grandchild of the root and "." is Archer itself. Both values of
// max, 25 and 5, differ from the default of 10, so a field that was not read shows. The member
// "unknown" draws one warning in development builds; a second unread member would break the test
// that compares the warning lines.
constexpr const char* kArcher = R"({
  "name": "Archer",
  "layer": 3,
  "tag": "Player",
  "transform": {"position": {"x": 1, "y": 2, "z": 3}, "scale": {"x": 2, "y": 2, "z": 2}},
  "components": [{"type": "TestHealth", "fields": {"max": 25, "unknown": true}}],
  "children": [
    {"name": "Body",
     "components": [{"type": "TestHealth", "enabled": false, "fields": {"max": 5}}],
     "children": [{"name": "Arm", "active": false}]},
    {"name": "Bow",
     "components": [{"type": "TestBow",
                     "fields": {"target": "Body", "arm": "Body/Arm", "owner": ".", "path": ["Body", "Body/Arm"]}}]}
  ]
})";

// Members are set up in the order they are declared: the world exists before instantiator is bound
// to a system inside it, and the capture is already listening when the constructor's body runs.
// They go in reverse, so the directory outlives the world whose asset store points at it.
class TemplateInstantiatorTest : public testing::Test {
protected:
    TemplateInstantiatorTest() : instantiator(world.GetOrCreateSystem<Engine::TemplateInstantiator>()) {
        // A template naming an unregistered component type is refused, so the types have to be in
        // the registry before a test loads anything.
        SceneTests::RegisterTestComponents(world);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        dir.Write("Templates/Archer.json", kArcher);
    }
    TestSupport::TempAssetDir dir;
    Engine::World world;
    Engine::TemplateInstantiator& instantiator;
    Engine::LogCapture capture;
};

// Two roots are in play here. Paths inside the archer's own fields start at Leader, where the
// archer is placed, while Banner's "Leader/Body" starts at Squad and reaches into the placed tree.
// Resolved from the outer root, the "." in owner would give Squad instead of Leader, and "Body"
// would find nothing.
TEST_F(TemplateInstantiatorTest, ATemplatePlacesAnotherWhoseReferencesStartAtItsOwnRoot) {
    // The placed root goes by the name given here, so the lookups below ask for "Leader" and not
    // "Archer".
    dir.Write("Templates/Squad.json", R"({"name": "Squad", "children": [
        {"name": "Leader", "template": "Templates/Archer"},
        {"name": "Banner", "components": [{"type": "TestBow", "fields": {"target": "Leader/Body"}}]}]})");
    GameObject* squad = instantiator.Instantiate("Templates/Squad");
    ASSERT_NE(squad, nullptr);
    GameObject* leader = &squad->transform().Find("Leader")->gameObject();
    auto* leaderBow = squad->transform().Find("Leader/Bow")->gameObject().GetComponent<TestBow>();
    EXPECT_EQ(leaderBow->owner.Get(), leader) << "'.' in the placed template is its placed root";
    EXPECT_EQ(leaderBow->target.Get(),
              leader->transform().Find("Body")->gameObject().GetComponent<TestHealth>());
    auto* bannerBow = squad->transform().Find("Banner")->gameObject().GetComponent<TestBow>();
    EXPECT_EQ(bannerBow->target.Get(),
              leader->transform().Find("Body")->gameObject().GetComponent<TestHealth>());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// One build of the archer is checked from the outside in: the log, the root's own properties, its
// children in document order, their fields, and last the references, which are compared with the
// objects found by then.
TEST_F(TemplateInstantiatorTest, BuildsTheTreeFillsFieldsAndResolvesReferencesByPath) {
    GameObject* archer = instantiator.Instantiate("Templates/Archer");
    ASSERT_NE(archer, nullptr);
#ifdef BOWFOLK_DEVELOPMENT
    // The whole list is compared, so a further warning fails as well. Without BOWFOLK_DEVELOPMENT
    // the same document has to load with no warning.
    EXPECT_EQ(
        capture.Lines(LogLevel::Warning),
        std::vector<std::string>{
            "[JsonReader] Templates/Archer.json Archer TestHealth has no field 'unknown'; it is ignored"})
        << "only the one member no field reads; the tree's own members are known";
#else
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
#endif
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    EXPECT_EQ(archer->name(), "Archer");
    EXPECT_EQ(archer->layer(), 3);
    EXPECT_EQ(archer->tag(), "Player");
    EXPECT_EQ(archer->transform().localPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(archer->transform().localScale(), Engine::Vector3(2, 2, 2));
    ASSERT_EQ(archer->transform().childCount(), 2);
    GameObject& body = archer->transform().GetChild(0)->gameObject();
    GameObject& arm = body.transform().GetChild(0)->gameObject();
    GameObject& bowObject = archer->transform().GetChild(1)->gameObject();
    // Arm is inactive and Body's health is disabled, yet both are built in full and can be the
    // target of a reference.
    EXPECT_FALSE(arm.activeSelf());

    auto* rootHealth = archer->GetComponent<TestHealth>();
    auto* bodyHealth = body.GetComponent<TestHealth>();
    ASSERT_TRUE(rootHealth && bodyHealth);
    EXPECT_EQ(rootHealth->max, 25);
    EXPECT_EQ(rootHealth->regen, 0.5f) << "missing fields keep their defaults";
    // Only Awake sets this flag, so the component was woken before Instantiate returned, without a
    // world step in between.
    EXPECT_TRUE(rootHealth->awoken);
    EXPECT_EQ(bodyHealth->max, 5);
    EXPECT_FALSE(bodyHealth->enabled());

    auto* bow = bowObject.GetComponent<TestBow>();
    ASSERT_NE(bow, nullptr);
    // The document gives nothing but an object's path; the type of the field, a Ref to TestHealth,
    // decides which component on Body is meant.
    EXPECT_EQ(bow->target.Get(), bodyHealth) << "a component field names a sibling's component";
    EXPECT_EQ(bow->arm.Get(), &arm);
    EXPECT_EQ(bow->owner.Get(), archer);
    ASSERT_EQ(bow->path.size(), 2u);
    // The same path "Body/Arm" gave arm a GameObject above; here the element type is Transform, so
    // it gives that object's transform.
    EXPECT_EQ(bow->path[1].Get(), &arm.transform());
}

// Each case replaces the % in Holder's arm field. Where the path should be found, the reference is
// compared with what Transform::Find returns on the finished tree. Where it should not, the build
// has to stop: Instantiate returns null instead of a tree with an empty reference.
TEST_F(TemplateInstantiatorTest, AReferenceFindsWhatAPathLookupFromTheRootFinds) {
    // Twins, a name with a slash and a nameless object: a reference names the object a path
    // lookup from the root reaches (the first child of each name), or none when the lookup fails.
    const std::string twins = R"({"name": "Root", "children": [
        {"name": "Twin", "children": [{"name": "Leg"}]},
        {"name": "Twin", "children": [{"name": "Arm"}, {"name": "Leg"}]},
        {"name": "A/B", "children": [{"name": "C"}]},
        {"name": "A", "children": [{"name": "B"}]},
        {"name": "", "children": [{"name": "Hidden"}]},
        {"name": "Holder", "components": [{"type": "TestBow", "fields": {"arm": "%"}}]}]})";
    struct Case {
        const char* path;
        bool found;
    };
    // "Twin/Arm" fails although the second Twin has an Arm: the first Twin is taken and the search
    // does not come back. "A/B/C" fails although an object named "A/B" has a child C: the slash
    // separates names, so the path goes to A, then to B, which has no children. "/Hidden" begins
    // with an empty name, which matches the nameless object, while "Hidden" alone is no child of
    // the root. "Root" fails because a path starts below the root, and a slash at the end, as in
    // "Twin/Leg/", changes nothing.
    const Case cases[] = {
        {"Twin", true},     {"Twin/Leg", true}, {"Twin/Arm", false}, {"A/B", true},
        {"A/B/C", false},   {"A", true},        {"Hidden", false},   {"/Hidden", true},
        {".", true},        {"Holder", true},   {"Root", false},     {"Twin/Leg/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A copy for each case, because the replacement uses up the marker.
        std::string text = twins;
        text.replace(text.find('%'), 1, c.path);
        std::string error;
        const auto parsed = ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), text,
                                                      ObjectTemplate::Kind::Template, "Templates/Case.json", error);
        // Parsing succeeds for the failing paths too; a reference that names nothing is only
        // noticed when the tree is built.
        ASSERT_NE(parsed, nullptr) << error;
        GameObject* root = instantiator.Instantiate(*parsed);
        ASSERT_EQ(root != nullptr, c.found);
        if (!root) continue;
        const std::string_view path = c.path;
        // "." stands for the root in a reference and is mapped by hand here, so Find is asked
        // about the other paths only.
        Engine::Transform* expected = path == "." ? &root->transform() : root->transform().Find(path);
        ASSERT_NE(expected, nullptr);
        auto* holder = root->transform().Find("Holder")->gameObject().GetComponent<TestBow>();
        EXPECT_EQ(holder->arm.Get(), &expected->gameObject());
        world.DestroyImmediate(root);
    }
}

TEST_F(TemplateInstantiatorTest, ATemplateReadFromASharedDocumentKeepsItForItsBuilds) {
    std::string error;
    auto document = std::make_shared<const Engine::Json>(Engine::Json::parse(kArcher));
    // After the move into Parse this weak pointer is all the test still has, so it can tell
    // whether the document lives on without keeping it alive itself.
    const std::weak_ptr<const Engine::Json> watched = document;
    const auto parsed = ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), std::move(document),
                                              ObjectTemplate::Kind::Template, "Templates/Archer.json", error);
    ASSERT_NE(parsed, nullptr) << error;
    EXPECT_FALSE(watched.expired()) << "the caller let go; the template holds the fields it reads";
    // Two builds from one template: the first must not use up or change the fields that the second
    // reads.
    for (int build = 0; build < 2; ++build) {
        GameObject* archer = instantiator.Instantiate(*parsed);
        ASSERT_NE(archer, nullptr);
        EXPECT_EQ(archer->GetComponent<TestHealth>()->max, 25);
        EXPECT_EQ(archer->transform().Find("Body")->gameObject().GetComponent<TestHealth>()->max, 5);
    }
}

// Covers both ways to name a parent: together with a pose for the root, and through options that
// leave the pose to the template.
TEST_F(TemplateInstantiatorTest, PlacesTheRootUnderTheParentAtTheGivenPose) {
    GameObject* castle = world.CreateGameObject("Castle");
    castle->transform().SetPosition({10, 0, 0});
    const auto parsed = instantiator.Load("Templates/Archer");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed, instantiator.Load("Templates/Archer")) << "parsed once";
    // Archer, Body, Arm and Bow: the count takes in the root and the inactive object.
    EXPECT_EQ(parsed->objectCount(), 4u);

    const Engine::Quaternion turned{0, 1, 0, 0};
    // The position given is in world space and replaces the template's (1, 2, 3). With the castle
    // at (10, 0, 0), the world position (10, 5, 0) leaves (0, 5, 0) as the local one.
    GameObject* a = instantiator.Instantiate(*parsed, &castle->transform(), {10, 5, 0}, turned);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), castle);
    EXPECT_EQ(a->transform().position(), Engine::Vector3(10, 5, 0));
    EXPECT_EQ(a->transform().localPosition(), Engine::Vector3(0, 5, 0));
    EXPECT_EQ(a->transform().rotation(), turned);

    // No pose is set in these options, so the template's own position applies, and it counts from
    // the parent: (1, 2, 3) becomes the local position, not the world position.
    Engine::InstantiateOptions options;
    options.parent = &castle->transform();
    GameObject* b = instantiator.Instantiate(*parsed, options);
    EXPECT_EQ(b->transform().localPosition(), Engine::Vector3(1, 2, 3)) << "the template's local pose";
    EXPECT_EQ(b->scene(), castle->scene());
}

// The journal pins down the complete order. The hook sees both recorders first; then the root gets
// Awake and OnEnable together before the child gets either, and Start is still missing when
// Instantiate returns.
TEST_F(TemplateInstantiatorTest, InjectHookRunsBeforeAwake) {
    dir.Write("Templates/Recorded.json", R"({"name": "Root", "components": [{"type": "TestRecorder"}],
        "children": [{"name": "Child", "components": [{"type": "TestRecorder", "fields": {"label": "child"}}]}]})");
    // The recorders hold a bare pointer to this local, and their OnDestroy writes through it,
    // while the world belongs to the fixture and would outlive it.
    SceneTests::Journal journal;
    Engine::InstantiateOptions options;
    // The fields are already filled when the hook runs: the child's note reads "child Inject",
    // with the label from the document, not "recorder Inject".
    options.inject = [&](GameObject& root) {
        EXPECT_TRUE(root.IsLifecycleDeferred());
        for (TestRecorder* r : root.GetComponentsInChildren<TestRecorder>(true)) {
            EXPECT_FALSE(r->HasAwoken());
            r->journal = &journal;
            r->Note("Inject");
        }
    };
    GameObject* root = instantiator.Instantiate("Templates/Recorded", options);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(journal, (SceneTests::Journal{"recorder Inject", "child Inject", "recorder Awake",
                                            "recorder OnEnable", "child Awake", "child OnEnable"}));
    // Start comes with the first step after the build.
    world.Step(1);
    EXPECT_EQ(journal.back(), "child Start");
    // Calls made while journal is null end up in lost, so an empty list shows that no life-cycle
    // call reached the root's recorder before the hook did.
    EXPECT_TRUE(root->GetComponent<TestRecorder>()->lost.empty());
    world.DestroyImmediate(root);  // before the journal goes
    EXPECT_EQ(journal.back(), "child OnDestroy");
}

struct BadTemplate {
    const char* text;  // nullptr: no file at all
    // Compared as the beginning of the logged line, which lets the malformed JSON case stop short
    // of the parser's own wording.
    const char* error;
};
// Names the case by its expected error in test listings.
[[maybe_unused]] void PrintTo(const BadTemplate& c, std::ostream* os) {
    *os << c.error;
}

// Inherits the whole fixture, so each case starts with a new world and a new asset directory.
class TemplateInstantiatorErrors : public TemplateInstantiatorTest,
                                   public testing::WithParamInterface<BadTemplate> {};

// A failed build has to leave no trace: one error line, the number of live objects as before, no
// call of the hook, and Keep alone at the top of the scene.
TEST_P(TemplateInstantiatorErrors, OneErrorLineNamingTheFileAndNothingLeftAlive) {
    if (GetParam().text) dir.Write("Templates/Bad.json", GetParam().text);
    // Made before the count is taken, so the checks can also tell whether clearing away a failed
    // tree took an unrelated object with it.
    GameObject* keep = world.CreateGameObject("Keep");
    const size_t before = world.LiveObjectCount();
    SceneTests::Journal journal;
    Engine::InstantiateOptions options;
    options.inject = [&](GameObject&) { journal.push_back("inject"); };

    EXPECT_EQ(instantiator.Instantiate("Templates/Bad", options), nullptr);
    const auto errors = capture.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(errors[0].rfind(GetParam().error, 0), 0u) << errors[0];
    EXPECT_EQ(world.LiveObjectCount(), before);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.activeScene().rootCount(), 1);
    // The step lets work that was put off until then run; Keep has to survive that as well.
    world.Step(1);
    EXPECT_TRUE(world.IsAlive(keep));
}

// The cases run from a missing file and broken JSON, through names that lead nowhere, to values of
// the wrong kind. The broken text is 29 characters long, hence the parse error at column 30.
// Object paths in the messages start with the root's own name, as in 'A/B', while the reference
// paths they quote start below it, as in 'B'.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateInstantiatorErrors,
    testing::Values(
        BadTemplate{nullptr, "[Templates] Templates/Bad.json: no such file"},
        BadTemplate{R"({"name": "A", "components": [)",
                    "[Templates] Templates/Bad.json: malformed JSON: parse error at line 1, column 30: "},
        BadTemplate{R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Helth"}]}]})",
                    "[Templates] Templates/Bad.json: unknown component type 'Helth' on 'A/B'"},
        BadTemplate{R"({"name": "A", "children": [{"name": "B"}],
                        "components": [{"type": "TestBow", "fields": {"target": "C"}}]})",
                    "[Templates] Templates/Bad.json: reference 'C' in A TestBow.target names no object"},
        BadTemplate{R"({"name": "A", "children": [{"name": "B"}],
                        "components": [{"type": "TestBow", "fields": {"target": "B"}}]})",
                    "[Templates] Templates/Bad.json: reference 'B' in A TestBow.target: the object has no "
                    "TestHealth"},
        BadTemplate{R"({"name": "A", "components": {"type": "TestBow"}})",
                    "[Templates] Templates/Bad.json: 'A': \"components\" must be a list"},
        BadTemplate{R"({"name": "A", "components": [{"fields": {}}]})",
                    "[Templates] Templates/Bad.json: 'A': component 0 has no type"},
        BadTemplate{R"({"name": "A", "children": [3]})",
                    "[Templates] Templates/Bad.json: a child of 'A' is not an object"},
        BadTemplate{R"([1, 2])", "[Templates] Templates/Bad.json: the root is not an object"}));

// The message says "refused" and not "no such file": the name is turned down for where it leads.
TEST_F(TemplateInstantiatorTest, RefusesNamesOutsideTheAssetDirectory) {
    EXPECT_EQ(instantiator.Instantiate("../Templates/Archer"), nullptr);
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              std::vector<std::string>{
                  "[Templates] ../Templates/Archer.json: refused: it leaves the asset directory"});
}

// The hook is free to destroy the root it is given. Instantiate then has to notice and return
// null, because a pointer to the destroyed root would be useless to the caller.
TEST_F(TemplateInstantiatorTest, HookThatDestroysTheTreeGetsNoLifecycle) {
    dir.Write("Templates/Recorded.json", R"({"name": "Root", "components": [{"type": "TestRecorder"}]})");
    Engine::InstantiateOptions options;
    options.inject = [&](GameObject& root) { world.DestroyImmediate(&root); };
    EXPECT_EQ(instantiator.Instantiate("Templates/Recorded", options), nullptr);
    EXPECT_EQ(world.activeScene().rootCount(), 0);
}

// Compares two trees made from the same text, one prepared beforehand and one parsed on first use.
// The second needs its own directory, as the file is gone from the first by then, and its own
// world, whose registry has to be filled again.
TEST_F(TemplateInstantiatorTest, APreparedTemplateBuildsTheSameObjectsAsAFreshParseWithoutReadingAgain) {
    ASSERT_TRUE(instantiator.Prepare("Templates/Archer"));
    EXPECT_TRUE(instantiator.Prepare("Templates/Archer")) << "a second preparation finds it cached";
    // Gone from the disk: the prepared template is all the build reads.
    std::filesystem::remove(dir.path() / "Templates/Archer.json");
    GameObject* prepared = instantiator.Instantiate("Templates/Archer");
    ASSERT_NE(prepared, nullptr);

    Engine::World fresh;
    SceneTests::RegisterTestComponents(fresh);
    TestSupport::TempAssetDir freshDir;
    freshDir.Write("Templates/Archer.json", kArcher);
    fresh.GetOrCreateSystem<Engine::AssetStore>().SetRoot(freshDir.path());
    GameObject* parsed =
        fresh.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Archer");
    ASSERT_NE(parsed, nullptr);

    EXPECT_EQ(prepared->name(), parsed->name());
    EXPECT_EQ(prepared->layer(), parsed->layer());
    EXPECT_EQ(prepared->transform().childCount(), parsed->transform().childCount());
    EXPECT_EQ(prepared->GetComponent<TestHealth>()->max, parsed->GetComponent<TestHealth>()->max);
    auto* bow = prepared->transform().Find("Bow")->gameObject().GetComponent<TestBow>();
    EXPECT_EQ(bow->target.Get(), prepared->transform().Find("Body")->gameObject().GetComponent<TestHealth>())
        << "references resolve within the new tree";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// Prepare only returns false; the error line comes from the Instantiate that follows. A failed
// preparation must therefore not be remembered in a way that keeps the later use quiet. The three
// names fail at different stages: there is no file, the text is no complete JSON, or the component
// type is not registered.
TEST_F(TemplateInstantiatorTest, ATemplateThatCannotBePreparedIsReportedOnceByItsUse) {
    dir.Write("Templates/Broken.json", R"({"name": )");
    dir.Write("Templates/Unknown.json", R"({"name": "U", "components": [{"type": "NoSuchComponent"}]})");
    for (const char* name : {"Templates/Missing", "Templates/Broken", "Templates/Unknown"}) {
        SCOPED_TRACE(name);
        // A new capture for each name starts its counts at zero.
        Engine::LogCapture log;
        EXPECT_FALSE(instantiator.Prepare(name));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "preparing says nothing";
        EXPECT_EQ(instantiator.Instantiate(name), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the use names the problem once";
    }
}

}  // namespace
