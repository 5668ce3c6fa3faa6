/*
 * Drives FirebaseAbGroupService through a prefs file on disk: a remote value is parsed into
 * groups, compared with the stored ones and turned into a list of changes while the stored entry
 * is updated. An expected change holds the action, the group and the joined groups left after that
 * step. A second Prefs opened over the same file shows what was really saved.
 */
#include "persistence/configs/firebase_ab_group_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Bowfolk::Firebase::AbGroupChange;
using Bowfolk::Firebase::FirebaseAbGroupService;
using Groups = std::vector<std::string>;

class AbGroupsTest : public ::testing::Test {
protected:
    // The entry is written before the service is built, because the groups are read on creation.
    FirebaseAbGroupService ServiceWith(const std::string& stored) {
        prefs->SetString("FirebaseAbGroups", stored);
        return FirebaseAbGroupService(prefs);
    }
    // What the next run reads: the entry as it reached the disk.
    std::string OnDisk() const { return Engine::Prefs(dir / "prefs.json").GetString("FirebaseAbGroups"); }

    // Declared before prefs, whose initializer needs the path; members are initialized in
    // declaration order.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
};

TEST_F(AbGroupsTest, RemovalsComeFirstThenAdditionsEachSavedAtOnce) {
    auto service = ServiceWith("E1:a/E2:b");
    // E2:b is in both sets and causes no change. Removing E1:a leaves E2:b, then adding E3:c gives
    // E2:b/E3:c.
    const auto changes = service.ApplyRemoteConfigValue("E2:b, E3:c");
    EXPECT_EQ(changes,
              (std::vector<AbGroupChange>{{"remove", "E1:a", "E2:b"}, {"add", "E3:c", "E2:b/E3:c"}}));
    EXPECT_EQ(service.CurrentAbGroup(), "E2:b/E3:c");
    EXPECT_EQ(OnDisk(), "E2:b/E3:c");
}

TEST_F(AbGroupsTest, TheSameGroupsInAnotherOrderChangeOnlyTheOrder) {
    auto service = ServiceWith("E1:a/E2:b");
    // Membership is compared without regard to order, yet the incoming order still replaces the
    // stored one.
    EXPECT_TRUE(service.ApplyRemoteConfigValue("E2:b|E1:a").empty());
    EXPECT_EQ(service.currentGroups(), (Groups{"E2:b", "E1:a"}));
    EXPECT_EQ(OnDisk(), "E2:b/E1:a");
}

TEST_F(AbGroupsTest, AnEmptyValueRemovesEveryGroupTheLastWithoutContext) {
    auto service = ServiceWith("E1:a/E2:b");
    EXPECT_EQ(service.ApplyRemoteConfigValue("  "),
              (std::vector<AbGroupChange>{{"remove", "E1:a", "E2:b"}, {"remove", "E2:b", ""}}));
    EXPECT_EQ(OnDisk(), "");
    // Removals run first, so swapping a lone group passes through an empty state and the removal's
    // context is "".
    auto lone = ServiceWith("E1:a");
    EXPECT_EQ(lone.ApplyRemoteConfigValue("E3:c"),
              (std::vector<AbGroupChange>{{"remove", "E1:a", ""}, {"add", "E3:c", "E3:c"}}));
}

TEST_F(AbGroupsTest, ParseGroupsReadsTextAndJsonAndNormalises) {
    struct Case {
        const char* raw;
        Groups groups;
    };
    // Repeated groups are kept once and spaces around name and value are trimmed. As text, an
    // entry needs one colon with something on both sides, so a:b:c, :x, y: and plain are dropped.
    const Case cases[] = {
        {"E1:a/E2:b,E3:c;E4:d|E5:e\nE6:f\rE7:g", {"E1:a", "E2:b", "E3:c", "E4:d", "E5:e", "E6:f", "E7:g"}},
        {"  name  :  value  , E1:a, E1:a", {"name:value", "E1:a"}},
        {"a:b:c, :x, y:, plain, E1:a", {"E1:a"}},
        {R"({"Groups": ["E1:a", "E2:b"]})", {"E1:a", "E2:b"}},
        {R"({"groups": "E1:a"})", {}},
        {R"({"E1": "a", "E2": 2, "E3": true})", {"E1:a", "E2:2", "E3:True"}},
        {R"(["E1:a", " E2 : b "])", {"E1:a", "E2:b"}},
        // Not starting with "{" or "[", or not JSON: read as text.
        {R"("E1:a")", {R"("E1:a")"}},
        {R"({"E1": "a", )", {R"({"E1":"a")"}},
        {R"([E1:a, E2:b])", {"[E1:a", "E2:b]"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FirebaseAbGroupService::ParseGroups(c.raw), c.groups) << c.raw;
}

TEST_F(AbGroupsTest, NestedJsonValuesAreDroppedWithAWarning) {
    Engine::LogCapture log;
    EXPECT_EQ(FirebaseAbGroupService::ParseGroups(R"({"E1": "a", "E2": {"x": 1}, "E3": [1]})"),
              (Groups{"E1:a"}));
    EXPECT_EQ(FirebaseAbGroupService::ParseGroups(R"(["E1:a", ["E2:b"], {"E3": "c"}])"), (Groups{"E1:a"}));
    // E2 and E3 in the object and the two nested items in the array make four.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning,
                                     "[FirebaseAbGroupService] The test group 'E2' holds a nested value"));
}

TEST_F(AbGroupsTest, StoredGroupsAreReadOnCreation) {
    EXPECT_EQ(ServiceWith("E1:a/E2:b").currentGroups(), (Groups{"E1:a", "E2:b"}));
    prefs->DeleteKey("FirebaseAbGroups");
    EXPECT_EQ(FirebaseAbGroupService(prefs).CurrentAbGroup(), "");
}

}  // namespace
