/*
 * Checks Reachability against a scripted probe and SystemNetworkProbe against the machine's real
 * interfaces. In the fixture tests, each read in Auto mode goes through the probe to a variable
 * the test changes, while a forced mode answers without probing. Settings, a direct call and an
 * unknown value all act on that one mode, where the latest accepted change wins. The last test
 * combines real interfaces with route tables written to a temporary folder, and is skipped where
 * no interface is live.
 */
#include "platform/device/reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "tests/engine/io/temp_directory.h"

namespace Platform {
namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;

// A machine whose network the test switches, counting how often it is asked.
class ScriptedProbe : public INetworkStateProbe {
public:
    // Both pointers are borrowed from the fixture, so a test can still change the answer and read
    // the count after the probe has been moved into Reachability.
    NetworkReachability* state;
    int* probes;
    ScriptedProbe(NetworkReachability* s, int* p) : state(s), probes(p) {}
    NetworkReachability Probe() override {
        ++*probes;
        return *state;
    }
};

struct ReachabilityTest : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse, so machine and probes have
    // to stand before reachability, whose probe points at them.
    NetworkReachability machine = NetworkReachability::ReachableViaLocalAreaNetwork;
    int probes = 0;
    Reachability reachability{std::make_unique<ScriptedProbe>(&machine, &probes)};
};

TEST_F(ReachabilityTest, FollowsTheMachineOnEveryRead) {
    EXPECT_EQ(reachability.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(reachability.IsReachable());
    machine = NetworkReachability::NotReachable;
    EXPECT_FALSE(reachability.IsReachable());
    machine = NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(reachability.IsReachable());
    // One internetReachability call and three IsReachable calls, one probe each.
    EXPECT_EQ(probes, 4);  // nothing is kept between reads
}

TEST_F(ReachabilityTest, AForcedModeWinsOverTheMachine) {
    reachability.ForceOffline();
    EXPECT_EQ(reachability.internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(reachability.MeasuredReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // With the machine offline, the local network answer below can only come from the forced mode.
    machine = NetworkReachability::NotReachable;
    reachability.SetMode(ReachabilityMode::ForceOnline);
    EXPECT_EQ(reachability.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    reachability.SetMode(ReachabilityMode::Auto);
    EXPECT_FALSE(reachability.IsReachable());
    // The two are MeasuredReachability, which goes past the forced mode to the probe, and
    // IsReachable after the return to Auto.
    EXPECT_EQ(probes, 2);  // forced answers ask nothing

    Engine::LogCapture log;
    // The cast checks nothing, so the out-of-range value reaches SetMode, which has to turn it
    // down itself.
    reachability.SetMode(static_cast<ReachabilityMode>(7));
    EXPECT_EQ(reachability.mode(), ReachabilityMode::Auto);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"[Reachability] Unknown mode 7; keeping Auto"}));
}

TEST_F(ReachabilityTest, SettingsAssetChoosesTheModeAndTheCommandLineComesLast) {
    ReachabilitySettings settings;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"Mode": "ForceOnline"})", settings));
    EXPECT_EQ(settings.Mode, ReachabilityMode::ForceOnline);
    reachability.ApplySettings(settings);
    machine = NetworkReachability::NotReachable;
    EXPECT_TRUE(reachability.IsReachable());
    // The mode set last wins, so the settings have to be applied before the command line; the
    // other way round, ForceOnline would undo the switch.
    reachability.ForceOffline();  // --offline
    EXPECT_FALSE(reachability.IsReachable());

    Engine::LogCapture log;
    ReachabilitySettings broken;
    // An unknown name does not reach the member: Mode keeps its default and one warning is logged.
    Engine::ReadJsonText(R"({"Mode": "Sometimes"})", broken);
    EXPECT_EQ(broken.Mode, ReachabilityMode::Auto);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST(ReachabilitySettings, ShippedAssetFollowsTheMachine) {
    // The variable names the data folder; without it, the path is relative to the directory the
    // test is run from.
    const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
    Engine::AssetStore store(source ? source : "data");
    const auto document = store.LoadJson(ReachabilitySettings::kAssetName);
    ASSERT_TRUE(document);
    ReachabilitySettings settings;
    // Starts from a value other than the default, so Auto at the end proves that the asset itself
    // sets the member.
    settings.Mode = ReachabilityMode::ForceOnline;
    Engine::JsonReader reader(*document);
    settings.Visit(reader);
    EXPECT_EQ(reader.warningCount(), 0);
    EXPECT_EQ(settings.Mode, ReachabilityMode::Auto);
}

TEST_F(ReachabilityTest, TracesModeChangesAndChangedAnswers) {
    TempDirectory dir;
    reachability.SetTraceFile(dir / "trace/reachability.jsonl");
    reachability.internetReachability();
    reachability.internetReachability();  // the same answer: not traced again
    machine = NetworkReachability::NotReachable;
    reachability.internetReachability();
    // ForceOffline is traced under the name SetMode. The read after it gives NotReachable, the
    // same answer as the last one traced, so it adds no fourth line.
    reachability.ForceOffline();
    reachability.internetReachability();
    EXPECT_EQ(ReadFile(dir / "trace/reachability.jsonl"),
              R"({"call":"internetReachability","result":"ReachableViaLocalAreaNetwork","mode":"Auto"})"
              "\n"
              R"({"call":"internetReachability","result":"NotReachable","mode":"Auto"})"
              "\n"
              R"({"call":"SetMode","result":"ForceOffline","mode":"ForceOffline"})"
              "\n");
}

// A live non-loopback interface of this machine, or empty.
std::string LiveInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    // Holds a copy of the name, because ifa_name points into the list that freeifaddrs releases
    // before the return. An empty string also ends the search condition, so the first match is
    // kept.
    std::string found;
    for (const ifaddrs* e = list; e && found.empty(); e = e->ifa_next) {
        const unsigned flags = e->ifa_flags;
        if (e->ifa_name && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            found = e->ifa_name;
    }
    freeifaddrs(list);
    return found;
}

// The system probe reads the real interfaces; route tables come from a folder the test writes.
TEST(SystemNetworkProbe, NeedsARouteThroughALiveInterface) {
    const std::string live = LiveInterface();
    if (live.empty()) GTEST_SKIP() << "no live network interface on this machine";
    TempDirectory dir;
    // The probe is built once, before any table exists, and has to read the folder anew on every
    // Probe to see the files written later.
    SystemNetworkProbe probe(dir.path());
    EXPECT_EQ(probe.Probe(), NetworkReachability::NotReachable);  // no tables at all
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // This route is up, but it runs through the loopback interface, which does not count as a
    // connection.
    WriteFile(dir / "route", header + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\n");
    EXPECT_EQ(probe.Probe(), NetworkReachability::NotReachable);
    WriteFile(dir / "route", header + live + "\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n");
    // Only compared with NotReachable, since the live interface may be a wired or a mobile one
    // depending on the machine.
    EXPECT_NE(probe.Probe(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace Platform
