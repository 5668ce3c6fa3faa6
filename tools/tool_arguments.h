#pragma once
// The command line the content tools share: [--data-dir DIR] [--check] [NAME...].
#include <filesystem>
#include <fstream>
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

}  // namespace Bowfolk
