#pragma once
// The command line the content tools share: [--data-dir DIR] [--check] [NAME...].
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Bowfolk {

// The whole of a file as stored, or empty when it cannot be read: the tools compare it with what
// they would write.
inline std::string StoredFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolArguments {
    std::filesystem::path dataDir;
    // Writes nothing; only reports what would change.
    bool check = false;
    // What to prepare; empty for everything the tool knows of.
    std::vector<std::string> names;
    // False on an unknown option: the tool prints its usage.
    bool valid = true;
};

inline ToolArguments ParseToolArguments(int argc, char** argv, std::filesystem::path defaultDataDir) {
    ToolArguments parsed;
    parsed.dataDir = std::move(defaultDataDir);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc)
            parsed.dataDir = argv[++i];
        else if (arg == "--check")
            parsed.check = true;
        else if (arg.starts_with("-"))
            parsed.valid = false;
        else
            parsed.names.push_back(arg);
    }
    return parsed;
}

// Builds each template by asset name and writes the ones whose stored text differs (with --check
// only reports them), one line each and a summary: "[Tag] 3 templates, 1 written, 0 failed".
// `differs` says what differs in a checked template ("graphs differ"). Exit status 1 when one
// failed or, checking, when one differs.
inline int BuildTemplates(const ToolArguments& args, const std::vector<std::string>& assets, const char* tag,
                          const char* differs,
                          const std::function<std::optional<std::string>(const std::string& asset)>& build) {
    int failed = 0;
    int changed = 0;
    for (const std::string& asset : assets) {
        const std::optional<std::string> text = build(asset);
        if (!text) {
            ++failed;
            continue;
        }
        const std::filesystem::path file = args.dataDir / (asset + ".json");
        if (StoredFileText(file) == *text) continue;
        ++changed;
        std::printf("[%s] %s: %s\n", tag, asset.c_str(), args.check ? differs : "written");
        if (!args.check) std::ofstream(file, std::ios::binary) << *text;
    }
    std::printf("[%s] %zu templates, %d %s, %d failed\n", tag, assets.size(), changed, args.check ? "differ" : "written",
                failed);
    return failed > 0 || (args.check && changed > 0) ? 1 : 0;
}

}  // namespace Bowfolk
