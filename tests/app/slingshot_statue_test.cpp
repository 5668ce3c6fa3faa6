// The built game keeps the first shot's pose and shows it as a statue: slingshot_shot.json and then
// slingshot_statue.json on the same data directory, the statue standing in the rebuilt level and
// drawn (statue.png), the packed pose the next start loads; and a save whose packed pose was tampered
// with, which starts the mode with one warning and no statue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/save_encryption_settings.h"
#include "persistence/saves/save_packer.h"
#include "slingshot/gameplay/slingshot_body_codec.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = BOWFOLK_SOURCE_DIR;

Thornvale::Saves::SavePacker Packer() {
    const nlohmann::json asset =
        AppTestSupport::ReadJson(kSource / "data/Settings/SaveEncryptionSettings.json");
    Thornvale::Saves::SaveEncryptionSettings settings;
    settings.KeyData = asset.value("KeyData", "");
    settings.Sgs = asset.value("Sgs", "");
    return Thornvale::Saves::SavePacker(settings, Engine::TimeZone::Utc());
}

// The packed text cut short by eight characters: still Base64, but its Deflate stream never ends.
// (A character changed in the middle is not enough: raw Deflate has no checksum, and the stream
// may well inflate to another record of the right shape.)
std::string Tampered(const std::string& packed) {
    return packed.substr(0, packed.size() - 8);
}

// Replaces the packed pose in <data>/save.dat, going through the save's own packing as the game
// writes it; the packed pose it replaced.
std::string TamperWithThePose(const fs::path& data) {
    std::ifstream in(data / "save.dat", std::ios::binary);
    const Engine::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const Thornvale::Saves::SavePacker packer = Packer();
    std::optional<Thornvale::Saves::SaveValue> document = packer.Unpack(std::optional<Engine::Bytes>(bytes));
    if (!document) return {};
    Thornvale::Saves::SaveValue* progress = document->Find("SlingshotLevelProgressData");
    const Thornvale::Saves::SaveValue* packed = progress ? progress->Find("PackedLastAttemptBody") : nullptr;
    if (!packed) return {};
    const std::string original = packed->AsString();
    progress->Set("PackedLastAttemptBody", Thornvale::Saves::SaveValue::String(Tampered(original)));
    const Engine::Bytes file = packer.Pack(*document);
    std::ofstream(data / "save.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return original;
}

// The statue script up to the rebuilt level, then a check that no statue stands in it.
fs::path NoStatueScript(const fs::path& dir) {
    nlohmann::json script = AppTestSupport::ReadJson(kSource / "tests/scripts/slingshot_statue.json");
    nlohmann::json steps = nlohmann::json::array();
    for (const nlohmann::json& step : script["steps"]) {
        steps.push_back(step);
        if (step.value("signal", "") == "SlingshotLevelCreated") break;
    }
    steps.push_back({{"step", "wait"}, {"frames", 10}});
    steps.push_back({{"step", "wait"}, {"object", "StuntmanStatue"}, {"active", false}});
    script["steps"] = steps;
    const fs::path file = dir / "no_statue.json";
    std::ofstream(file) << script.dump(2);
    return file;
}

// The output's warning lines that name the pose or the statue.
std::vector<std::string> PoseWarnings(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[W] ", 0) == 0 &&
            (line.find("pose") != std::string::npos || line.find("Slingshot body") != std::string::npos ||
             line.find("statue") != std::string::npos))
            lines.push_back(line);
    return lines;
}

TEST(SlingshotStatue, TheFirstShotStandsAsAStatueInTheRebuiltLevelAndATamperedPoseShowsNone) {
    Engine::Testing::TempDirectory work;
    const fs::path data = work / "data";
    fs::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", 3}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);

    const fs::path shotScript = kSource / "tests/scripts/slingshot_shot.json";
    const AppTestSupport::GameRun shot =
        AppTestSupport::PlayIn(data, "--script '" + shotScript.string() + "'", work.path());
    ASSERT_EQ(shot.status, 0) << shot.output;
    const fs::path tampered = work / "tampered";
    fs::copy(data, tampered, fs::copy_options::recursive);

    const fs::path statueScript = kSource / "tests/scripts/slingshot_statue.json";
    const AppTestSupport::GameRun statue =
        AppTestSupport::PlayIn(data, "--script '" + statueScript.string() + "'", work.path());
    ASSERT_EQ(statue.status, 0) << statue.output;
    EXPECT_TRUE(statue.Has(AppTestSupport::AllStepsPassed(statueScript))) << statue.output;
    EXPECT_FALSE(statue.Has("[E] ")) << statue.output;
    EXPECT_EQ(PoseWarnings(statue.output), std::vector<std::string>{}) << statue.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "statue.png"));

    // The next start loads the pose packed: the second shot's, made on level 1.
    const AppTestSupport::GameRun next = AppTestSupport::NextStart(data);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json save = AppTestSupport::ReadJson(data / "savefile.loaded.json");
    ASSERT_TRUE(save.contains("SlingshotLevelProgressData")) << save.dump(1);
    const nlohmann::json& progress = save["SlingshotLevelProgressData"];
    ASSERT_TRUE(progress.contains("PackedLastAttemptBody") && progress["PackedLastAttemptBody"].is_string())
        << progress.dump();
    const auto pose =
        SlingshotGame::SlingshotBodyCodec::Unpack(progress["PackedLastAttemptBody"].get<std::string>());
    ASSERT_TRUE(pose.has_value());
    EXPECT_EQ(pose->LevelNumber, 1);
    EXPECT_GT(pose->Nodes.size(), 10u) << "the whole visible body";

    // A save whose packed pose was changed by hand: one warning on loading, no statue, nothing else lost.
    const std::string original = TamperWithThePose(tampered);
    ASSERT_FALSE(original.empty());
    ASSERT_FALSE(SlingshotGame::SlingshotBodyCodec::Unpack(Tampered(original)).has_value());
    const fs::path noStatue = NoStatueScript(work.path());
    const AppTestSupport::GameRun refused =
        AppTestSupport::PlayIn(tampered, "--script '" + noStatue.string() + "'", work.path());
    ASSERT_EQ(refused.status, 0) << refused.output;
    EXPECT_TRUE(refused.Has(AppTestSupport::AllStepsPassed(noStatue))) << refused.output;
    EXPECT_EQ(PoseWarnings(refused.output),
              std::vector<std::string>{
                  "[W] [SlingshotLevelProgressService] The saved pose could not be read; there is none"})
        << refused.output;
    EXPECT_FALSE(refused.Has("[E] ")) << refused.output;
    const nlohmann::json kept = AppTestSupport::ReadJson(tampered / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(kept, "G_SlingshotCoin"), 91) << "the first shot's income stays";
}

}  // namespace
