// The game killed in the middle of a player action, then started again: what the action paid,
// spent and claimed is on the disk all of it or none of it, never some and never twice. Each flow
// is a script of the real screens on a fixture, played by the test build's game, which the test
// kills by SIGKILL just before one of its file operations (each step of a write, a rename, a
// removal) or just before one of its frames, both chosen by a seeded draw. A plain start on the
// killed folder then completes what the last run left (the commit journal, the purchase records)
// and the flow's keys must read as before the action or as after it.
//
// CI kills each flow a few times; BOWFOLK_KILLS=<n> kills each n times at file operations and n
// times at frames (hundreds take minutes per flow).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/save_encryption_settings.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_value_json.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::GameRun;
using Json = nlohmann::json;

// What the test reads of a data folder: every preference as "prefs/<key>" and every field of the
// save document as "save/<component>/<field>...", each with its value as JSON text.
using State = std::map<std::string, std::string>;

void Flatten(const std::string& at, const Json& value, State& out) {
    if (value.is_object()) {
        for (const auto& [key, inner] : value.items()) Flatten(at + "/" + key, inner, out);
        return;
    }
    out[at] = value.dump();
}

Thornvale::Saves::SavePacker Packer() {
    const Json asset =
        AppTestSupport::ReadJson(fs::path(BOWFOLK_SOURCE_DIR) / "data/Settings/SaveEncryptionSettings.json");
    Thornvale::Saves::SaveEncryptionSettings settings;
    settings.KeyData = asset.value("KeyData", "");
    settings.Sgs = asset.value("Sgs", "");
    return Thornvale::Saves::SavePacker(settings, Engine::TimeZone::Utc());
}

State ReadState(const fs::path& data) {
    State state;
    const Json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    if (prefs.is_object() && prefs.contains("entries"))
        for (const auto& [key, entry] : prefs["entries"].items())
            state["prefs/" + key] = entry.contains("value") ? entry["value"].dump() : "?";
    std::ifstream in(data / "save.dat", std::ios::binary);
    if (!in) return state;
    const Engine::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<Thornvale::Saves::SaveValue> document =
        Packer().Unpack(std::optional<Engine::Bytes>(bytes));
    if (!document) {
        state["save"] = "unreadable";
        return state;
    }
    Flatten("save",
            Json::parse(Thornvale::Saves::SaveValueJson::Dump(*document, Engine::TimeZone::Utc(), -1)),
            state);
    return state;
}

// The keys of `state` that start with one of the prefixes, with their values.
State Pick(const State& state, const std::vector<std::string>& prefixes) {
    State picked;
    for (const auto& [key, value] : state)
        for (const std::string& prefix : prefixes)
            if (key.rfind(prefix, 0) == 0) picked[key] = value;
    return picked;
}

std::string Describe(const State& state) {
    std::string text;
    for (const auto& [key, value] : state) text += "\n  " + key + " = " + value;
    return text.empty() ? "\n  (nothing)" : text;
}

struct Flow {
    const char* name;
    const char* fixture;  // empty: a fresh data folder
    const char* script;
    // The keys the action changes together: prefixes of the state's keys.
    std::vector<std::string> keys;
};

// Gold is left out of the win's keys: each kill pays its own gold, in a commit of its own.
const Flow kFlows[] = {
    {"Level1Win", "", "level1_win.json", {"prefs/G_PlayerGems", "save/Level/CurrentLevel"}},
    {"NoAdsPurchase",
     "shop",
     "no_ads_buy.json",
     {"prefs/G_PlayerGems", "prefs/G_PlayerMoney", "prefs/local:no_adsBoughtCount",
      "prefs/local:no_adsCoinsPaid", "prefs/AdDisableReasons", "save/Ads/NoAdsBought",
      "save/Economy/BombCount"}},
    {"NewLandChest",
     "new_land",
     "new_land.json",
     {"prefs/G_PlayerGems", "prefs/G_PlayerMoney", "save/GameStages/NewLandUnlocked", "save/Level/LastPack",
      "save/Economy/ArmyLevel", "save/Economy/CastleLevel", "save/Economy/GearLevel"}},
    {"GodUpgrade",
     "gods",
     "gods_upgrade.json",
     {"prefs/G_PlayerMoney", "prefs/ZeusTokens", "save/GodsSave/Gods/"}},
    {"MegaChest",
     "",
     "open_chest.json",
     {"prefs/G_Davizer", "prefs/G_PlayerGems", "prefs/G_PlayerMoney", "prefs/ZeusTokens"}},
};

class KillTest : public ::testing::TestWithParam<Flow> {
protected:
    fs::path Fresh(const std::string& name) {
        const fs::path data = dir_.path() / name;
        if (*GetParam().fixture)
            AppTestSupport::CopyFixture(GetParam().fixture, data);
        else
            fs::create_directories(data);
        return data;
    }
    // The flow's script on `data`, with the kill's variable when one is given.
    GameRun Play(const fs::path& data, const std::string& kill = {}) {
        const fs::path script = fs::path(BOWFOLK_SOURCE_DIR) / "tests/scripts" / GetParam().script;
        return Launch(data, "--script '" + script.string() + "'", kill);
    }
    // A plain start: it completes what a killed run left, lands and quits.
    GameRun Start(const fs::path& data) { return Launch(data, "", ""); }
    // The test build's game headless with seed 1 on `data`, started from the test's folder.
    GameRun Launch(const fs::path& data, const std::string& arguments, const std::string& kill) {
        return AppTestSupport::Run(
            "cd '" + dir_.path().string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + kill +
            " '" + BOWFOLK_EXECUTABLE + "' --assets '" + BOWFOLK_SOURCE_DIR + "/data' --data-dir '" +
            data.string() + "' --headless --seed 1 " + arguments + " 2>&1");
    }
    Engine::Testing::TempDirectory dir_;
};

int64_t Number(const std::string& text, const std::regex& pattern) {
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoll(match[1]) : -1;
}

TEST_P(KillTest, AnActionKilledAtAnyMomentIsOnTheDiskWholeOrNotAtAll) {
    const Flow& flow = GetParam();
    // Before: the fixture as a plain start leaves it (a start may migrate or top up on its own).
    const fs::path before = Fresh("before");
    ASSERT_EQ(Start(before).status, 0);
    const State was = Pick(ReadState(before), flow.keys);

    // After: the whole action, then a start. Its run says how many frames and file operations it
    // took, the ranges the kills are drawn from.
    const fs::path after = Fresh("after");
    const GameRun whole = Play(after, "BOWFOLK_COUNT_FILE_OPERATIONS=1");
    ASSERT_EQ(whole.status, 0) << whole.output.substr(whole.output.size() > 3000 ? whole.output.size() - 3000
                                                                                 : 0);
    ASSERT_EQ(Start(after).status, 0);
    const State is = Pick(ReadState(after), flow.keys);
    if (std::getenv("BOWFOLK_KILL_DIFF")) {
        // What the whole flow changed, for choosing a flow's keys.
        const State all = ReadState(before), changed = ReadState(after);
        for (const auto& [key, value] : changed)
            if (!all.contains(key) || all.at(key) != value)
                std::printf("%s: %s -> %s\n", key.c_str(), all.contains(key) ? all.at(key).c_str() : "-",
                            value.c_str());
    }
    ASSERT_NE(was, is) << "the action changes none of its keys:" << Describe(was);
    const int64_t frames = Number(whole.output, std::regex(R"((\d+) frames, )"));
    const int64_t operations = Number(whole.output, std::regex(R"(\[KillSwitch\] (\d+) file operations)"));
    ASSERT_GT(frames, 0) << whole.output;
    ASSERT_GT(operations, 0) << whole.output;

    const char* asked = std::getenv("BOWFOLK_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 3;
    std::mt19937 random(20261230u + static_cast<uint32_t>(std::hash<std::string>{}(flow.name)));
    int killed = 0, wholeAfter = 0, noneAfter = 0;
    for (int k = 0; k < 2 * kills; ++k) {
        // Half at file operations, half at frames; a third of each near the end, where the action is.
        const bool atOperation = k % 2 == 0;
        const int64_t range = atOperation ? operations : frames;
        const int64_t from = k % 3 == 0 ? range * 2 / 3 : 1;
        const int64_t at = from + static_cast<int64_t>(random() % static_cast<uint32_t>(range - from + 1));
        const std::string kill =
            (atOperation ? "BOWFOLK_KILL_AT_FILE_OPERATION=" : "BOWFOLK_KILL_AT_FRAME=") + std::to_string(at);
        SCOPED_TRACE(kill);
        const fs::path data = Fresh("kill" + std::to_string(k));
        const GameRun run = Play(data, kill);
        if (run.status == 0) continue;  // the run did not reach that moment
        ASSERT_TRUE(run.status == 137 || run.status == -1) << run.output;
        ++killed;
        const GameRun restart = Start(data);
        ASSERT_EQ(restart.status, 0) << restart.output;
        EXPECT_FALSE(restart.Has("[E] ")) << restart.output;
        const State now = Pick(ReadState(data), flow.keys);
        if (now == is) {
            ++wholeAfter;
        } else if (now == was) {
            ++noneAfter;
        } else {
            ADD_FAILURE() << "a part of the action after the kill:" << Describe(now)
                          << "\nbefore:" << Describe(was) << "\nafter:" << Describe(is);
        }
        fs::remove_all(data);
    }
    EXPECT_GT(killed, 0);
    RecordProperty("kills", killed);
    RecordProperty("whole", wholeAfter);
    RecordProperty("none", noneAfter);
}

INSTANTIATE_TEST_SUITE_P(Flows, KillTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& flow) {
                             return std::string(flow.param.name);
                         });

}  // namespace
