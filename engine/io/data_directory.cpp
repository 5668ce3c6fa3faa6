#include "engine/io/data_directory.h"

#include <cstdlib>

#include "engine/io/file_system.h"
#include "engine/log/check.h"
#include "engine/log/log.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

DataDirectoryInputs DataDirectory::InputsFromEnvironment(std::string overridePath) {
    return DataDirectoryInputs{std::move(overridePath), EnvironmentValue("XDG_DATA_HOME"),
                               EnvironmentValue("HOME")};
}

DataDirectoryChoice DataDirectory::Resolve(const DataDirectoryInputs& inputs) {
    if (!inputs.overridePath.empty()) return {fs::path(inputs.overridePath), DataDirectorySource::Override};
    if (!inputs.xdgDataHome.empty() && fs::path(inputs.xdgDataHome).is_absolute()) {
        return {fs::path(inputs.xdgDataHome) / kFolderName, DataDirectorySource::XdgDataHome};
    }
    if (!inputs.home.empty()) {
        return {fs::path(inputs.home) / ".local" / "share" / kFolderName, DataDirectorySource::Home};
    }
    return {fs::path(kWorkingDirectoryFallback), DataDirectorySource::WorkingDirectory};
}

std::optional<DataDirectory> DataDirectory::Open(const DataDirectoryChoice& choice) {
    std::error_code code;
    fs::path root = fs::absolute(choice.path, code);
    if (code) {
        Log::Error("[DataDirectory] Cannot locate the data directory {}: {}", choice.path.string(),
                   code.message());
        return std::nullopt;
    }
    root = root.lexically_normal();
    if (choice.source == DataDirectorySource::WorkingDirectory) {
        Log::Warning(
            "[DataDirectory] Neither XDG_DATA_HOME nor HOME is set; keeping saves and preferences in {}",
            root.string());
    }

    // Saves and preferences are the player's own: no one else on the machine needs to read them. A new
    // folder is made private; so is the game's own folder found open, but not a folder the command line
    // named, which may be shared with other programs.
    IoResult created = FileSystem::CreateDirectories(root);
    if (!created.ok()) {
        Log::Error("[DataDirectory] {}", created.error());
        return std::nullopt;
    }
    if (choice.source != DataDirectorySource::Override) {
        IoResult made = FileSystem::MakePrivate(root);
        if (!made.ok()) Log::Warning("[DataDirectory] {}", made.error());
    }
    return DataDirectory(std::move(root), choice.source);
}

bool DataDirectory::IsInsideName(std::string_view name, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (name.empty()) return refuse("it is empty");
    if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (name.front() == '/' || name.front() == '\\') return refuse("it is an absolute path");
    if (name.size() >= 2 && name[1] == ':') return refuse("it is an absolute path");
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return refuse("it leaves the data directory");
        start = end + 1;
    }
    return true;
}

fs::path DataDirectory::PathOf(std::string_view relative) const {
    // Data files are named relative to the data directory: an absolute name stays inside it too.
    ENGINE_CHECK(!fs::path(relative).is_absolute(), root_ / fs::path(relative).relative_path());
    return root_ / relative;
}

}  // namespace Engine
