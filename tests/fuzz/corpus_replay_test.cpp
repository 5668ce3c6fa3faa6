// Replays every input kept under tests/fuzz/corpus/<target>/ through its entry point, so a crash
// the fuzzer once found stays fixed in the ordinary build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "engine/log/log.h"
#include "tests/fuzz/fuzz_targets.h"

namespace FuzzTargets {
// Names the target in test output instead of dumping its bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace FuzzTargets

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTargets::Target> {};

TEST_P(CorpusReplay, EveryKeptInputRunsThroughItsEntryPoint) {
    const FuzzTargets::Target& target = GetParam();
    const fs::path folder = fs::path(BOWFOLK_SOURCE_DIR) / "tests/fuzz/corpus" / target.name;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder << " holds no seed inputs";
    // Refusals are logged one line each; their text is the targets' business, not this replay's.
    Engine::LogCapture quiet;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = ReadBytes(file);
        target.run(FuzzTargets::Input(bytes.data(), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(FuzzTargets::kTargets),
                         [](const ::testing::TestParamInfo<FuzzTargets::Target>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
