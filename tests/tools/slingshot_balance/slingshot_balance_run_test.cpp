// The balance tool on the shipped first area: the four presets' careers as the library predicts
// them, and the built program printing the same careers, attempt for attempt and metre for metre.
#include "tools/slingshot_balance/slingshot_balance_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

// The status stays -1 unless the program starts and exits normally, so a crash cannot pass for one
// of the expected exit codes.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The program's path is quoted, but the arguments reach the shell as given, so a caller quotes
// names with spaces itself. Error output is merged in, which lets the tests look for refusals in
// the same text.
ProgramRun RunTool(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string("'") + BOWFOLK_SLINGSHOT_BALANCE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // fgets takes at most 4095 characters at a time. Longer lines arrive in pieces and are joined
    // again by the append.
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // pclose waits for the program and returns a wait status, from which the exit code still has
    // to be extracted.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SlingshotBalanceTool, TheFourPresetsReachTheFirstAreasFinishAndTheProgramPrintsTheSameCareers) {
    std::string error;
    const auto outcome = Bowfolk::SlingshotBalanceRun::Run(BOWFOLK_DATA_DIR, 1, "", error);
    ASSERT_TRUE(outcome) << error;
    EXPECT_EQ(outcome->area, "Slingshot/Areas/Area_01");
    EXPECT_FLOAT_EQ(outcome->targetDistance, 150.0f) << "the area's start-to-finish distance";
    ASSERT_EQ(outcome->results.size(), 4u);
    // The order matters as well as the names, because the level comparisons further down pick
    // presets by index.
    const std::vector<std::string> names = Bowfolk::SlingshotBalanceRun::PresetNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Balanced", "Slingshot Focus", "Character Focus", "Income Focus"}));
    for (size_t i = 0; i < 4; ++i) {
        const SlingshotGame::SimulationResult& r = outcome->results[i];
        EXPECT_EQ(r.PresetName, names[i]);
        EXPECT_TRUE(r.Error.empty()) << r.GetLabel();
        EXPECT_TRUE(r.ReachedTarget) << r.GetLabel();
        // The check on the second-to-last attempt reads index size() - 2, which would wrap around
        // for a career of one attempt.
        ASSERT_GE(r.Trajectories.size(), 2u) << r.GetLabel();
        // Every career starts with the same un-upgraded full-power shot over the area's ground: the
        // reference 100 m at 40 degrees, flown at 45 over ground that falls away a little.
        EXPECT_NEAR(r.Trajectories[0].Distance, outcome->results[0].Trajectories[0].Distance, 1e-4f);
        EXPECT_NEAR(r.Trajectories[0].Distance, 100.0f, 10.0f);
        // The last attempt is the first to get there.
        EXPECT_GE(r.FinalDistance, 150.0f);
        // The attempt before the last one falls short, so a career ends as soon as the target is
        // reached.
        EXPECT_LT(r.Trajectories[r.Trajectories.size() - 2].Distance, 150.0f) << r.GetLabel();
        // Rewards are whole coins, rounded down: a shot of 98.7 m would pay 98.
        EXPECT_EQ(r.Trajectories[0].Reward, static_cast<int>(std::floor(r.Trajectories[0].Distance)))
            << "the first income level pays a coin a metre";
    }
    // Index 1 is Slingshot Focus, 2 Character Focus and 3 Income Focus. Each comparison checks
    // that a focus really raises its own level above that of another preset.
    EXPECT_GT(outcome->results[3].IncomeLevel, outcome->results[1].IncomeLevel);
    EXPECT_GT(outcome->results[1].SlingshotLevel, outcome->results[2].SlingshotLevel);

    // The program: one line per preset, the same lines; as JSON, the same attempts and distances.
    const ProgramRun text = RunTool("--area 1");
    // Looking for the lines is pointless if the run failed, so the test stops here and shows what
    // the program printed.
    ASSERT_EQ(text.status, 0) << text.output;
    for (const SlingshotGame::SimulationResult& r : outcome->results)
        EXPECT_NE(text.output.find(Bowfolk::SlingshotBalanceRun::Line(r) + "\n"), std::string::npos)
            << Bowfolk::SlingshotBalanceRun::Line(r) << "\n" << text.output;
    const ProgramRun json = RunTool("--area 1 --json");
    ASSERT_EQ(json.status, 0) << json.output;
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw. The object
    // check then fails and shows the raw output.
    const nlohmann::json document = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_TRUE(document.is_object()) << json.output;
    ASSERT_EQ(document["presets"].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const nlohmann::json& p = document["presets"][i];
        const SlingshotGame::SimulationResult& r = outcome->results[i];
        EXPECT_EQ(p["name"], r.PresetName);
        EXPECT_EQ(p["attempts"], r.Attempts);
        EXPECT_EQ(p["slingshotLevel"], r.SlingshotLevel);
        EXPECT_EQ(p["characterLevel"], r.CharacterLevel);
        EXPECT_EQ(p["incomeLevel"], r.IncomeLevel);
        // The distance has been through decimal text, so it is compared with float tolerance,
        // while the counts and levels must match exactly.
        EXPECT_FLOAT_EQ(p["finalDistance"].get<float>(), r.FinalDistance);
    }
}

// Among these cases, exit code 2 goes with arguments that are turned down, such as an unknown
// preset or an area that is not a number. Code 1 is for a well-formed area number that the
// collection does not have.
TEST(SlingshotBalanceTool, OnePresetByNameAndTheRefusals) {
    struct Case {
        std::string arguments;
        int status;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"--preset 'Income Focus'", 0, {"Income Focus \u2014 ", "target 150 m"}},
        {"--preset Nobody", 2,
         {"There is no preset 'Nobody'", "  Balanced\n", "  Slingshot Focus\n", "  Character Focus\n",
          "  Income Focus\n"}},
        {"--area 9", 1, {"there is no area 9 in the level collection (3 areas)"}},
        {"--area x", 2, {"usage: slingshot_balance"}},
        {"--check", 2, {"usage: slingshot_balance"}},
    };
    // Exit code and text are both checked, since several refusals share the same code.
    for (const Case& c : cases) {
        const ProgramRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        for (const std::string& text : c.says)
            EXPECT_NE(run.output.find(text), std::string::npos) << c.arguments << ": " << text << "\n" << run.output;
    }
    // The dash after the name occurs in a preset's result line, so this looks for another preset's
    // career and not for a mere mention of its name.
    const ProgramRun one = RunTool("--preset Balanced");
    EXPECT_EQ(one.output.find("Slingshot Focus \u2014"), std::string::npos) << one.output;
}

}  // namespace
