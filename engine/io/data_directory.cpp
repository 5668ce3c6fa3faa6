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

    const bool existed = FileSystem::DirectoryExists(root);
    IoResult created = FileSystem::CreateDirectories(root);
    if (!created.ok()) {
        Log::Error("[DataDirectory] {}", created.error());
        return std::nullopt;
    }
    if (!existed) {
        // Saves and preferences are the player's own: no one else on the machine needs to read them.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, code);
    }
    return DataDirectory(std::move(root), choice.source);
}

fs::path DataDirectory::PathOf(std::string_view relative) const {
    // Data files are named relative to the data directory: an absolute name stays inside it too.
    ENGINE_CHECK(!fs::path(relative).is_absolute(), root_ / fs::path(relative).relative_path());
    return root_ / relative;
}

}  // namespace Engine
