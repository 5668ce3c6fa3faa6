#pragma once
// Runs the built game on a data directory and reads back what it left there: the preferences,
// other JSON documents and the size of a picture it wrote. For the app tests only (they know
// where the executable and the source tree are).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_run.h"

namespace AppTestSupport {

// The built game, headless with seed 1, on `data`, started from `from` (the source tree unless a
// test wants relative pictures to land elsewhere).
inline GameRun PlayIn(const std::filesystem::path& data, const std::string& arguments,
                      const std::filesystem::path& from = BOWFOLK_SOURCE_DIR) {
    return Run("cd '" + from.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" +
               BOWFOLK_EXECUTABLE + "' --headless --seed 1 --data-dir '" + data.string() + "' " + arguments +
               " 2>&1");
}

// The player comes back: the game starts again on `data` for a few frames, from `from`. A
// development build leaves the save it read as <data>/savefile.loaded.json (an older one is removed
// first, so what is there is this start's).
inline GameRun NextStart(const std::filesystem::path& data,
                         const std::filesystem::path& from = std::filesystem::temp_directory_path()) {
    std::filesystem::remove(data / "savefile.loaded.json");
    return PlayIn(data, "--frames 60", from);
}

// Copies the fixture data directory tests/fixtures/<name> into `to`, as a player's save folder.
inline void CopyFixture(const std::string& name, const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures" / name, to,
                          std::filesystem::copy_options::recursive);
}

// A JSON document, or a discarded value when it is missing or broken.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The lines of a JSON-lines trace, each parsed; none when the file is missing.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// An int preference of a prefs.json document, or -1 when it is not there.
// The summary line of a script run in which every one of the script's steps passed.
inline std::string AllStepsPassed(const std::filesystem::path& script) {
    const std::string steps = std::to_string(ReadJson(script)["steps"].size());
    return "[Script] " + steps + " of " + steps + " steps passed";
}

inline int PrefInt(const nlohmann::json& prefs, const std::string& key) {
    const nlohmann::json& entries = prefs.contains("entries") ? prefs["entries"] : prefs;
    if (!entries.contains(key) || !entries[key].contains("value")) return -1;
    const nlohmann::json& value = entries[key]["value"];
    return value.is_number_integer() ? value.get<int>() : -1;
}

// The big-endian 32-bit number at `at` of a PNG's bytes (the header's width and height).
inline uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether `file` is a PNG of the headless window's size (540 x 960).
inline ::testing::AssertionResult IsHeadlessPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (png.size() < 24 || png.substr(0, 8) != std::string("\x89PNG\r\n\x1a\n", 8))
        return ::testing::AssertionFailure() << file << " is not a PNG (" << png.size() << " bytes)";
    if (BigEndian(png, 16) != 540u || BigEndian(png, 20) != 960u)
        return ::testing::AssertionFailure()
               << file << " is " << BigEndian(png, 16) << " x " << BigEndian(png, 20) << ", not 540 x 960";
    return ::testing::AssertionSuccess();
}

// A copy of the slingshot fixture in <work>/data whose player holds that many tickets (the
// fixture's player has none).
inline std::filesystem::path SlingshotDataWithTickets(const std::filesystem::path& work, int tickets) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    CopyFixture("slingshot", data);
    nlohmann::json prefs = ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", tickets}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);
    return data;
}

}  // namespace AppTestSupport
