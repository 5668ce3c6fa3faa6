#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/prefs.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

// One folder for the whole run: the file is rewritten for every input.
const std::filesystem::path& Folder() {
    // Made on first use and removed with its files when the program ends.
    static const Engine::Testing::TempDirectory folder("bowfolk-fuzz-prefs");
    return folder.path();
}

}  // namespace

namespace FuzzTargets {

void PrefsReader(Input data) {
    const std::filesystem::path file = Folder() / "prefs.json";
    const std::filesystem::path aside = Folder() / "prefs.json.corrupt";
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    bool accepted = false;
    {
        Engine::Prefs prefs(file);
        accepted = !std::filesystem::exists(aside);
        if (accepted) {
            // What the reader took in, the game writes back in a form it reads again.
            prefs.SetString("fuzz", "written");
            prefs.Save();
        }
    }
    if (!accepted) return;
    Engine::Prefs again(file);
    if (std::filesystem::exists(aside) || again.GetString("fuzz") != "written") abort();
}

}  // namespace FuzzTargets
