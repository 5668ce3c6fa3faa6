#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the data directory's location came from.
enum class DataDirectorySource {
    Override,          // --data-dir on the command line
    XdgDataHome,       // $XDG_DATA_HOME/bowfolk
    Home,              // $HOME/.local/share/bowfolk
    WorkingDirectory,  // neither variable usable: a folder in the working directory
};

// The values that decide the data directory. Empty means not given (an empty variable counts as unset).
struct DataDirectoryInputs {
    std::string overridePath;  // --data-dir
    std::string xdgDataHome;   // $XDG_DATA_HOME
    std::string home;          // $HOME
};

// A resolved location, not yet created.
struct DataDirectoryChoice {
    std::filesystem::path path;
    DataDirectorySource source = DataDirectorySource::Override;
};

// The per-user folder for saves, preferences, logs and traces; exists once opened.
class DataDirectory {
public:
    static constexpr std::string_view kFolderName = "bowfolk";
    static constexpr std::string_view kWorkingDirectoryFallback = "bowfolk-data";
    static constexpr std::string_view kPrefsFileName = "prefs.json";

    // The inputs as this process sees them: the given override plus $XDG_DATA_HOME and $HOME.
    static DataDirectoryInputs InputsFromEnvironment(std::string overridePath);
    // Picks the location: the override, else $XDG_DATA_HOME/bowfolk when that is an absolute path (a relative
    // one is ignored, as the XDG base directory rules ask), else $HOME/.local/share/bowfolk, else a folder
    // in the working directory. Pure: reads neither the environment nor the disk.
    static DataDirectoryChoice Resolve(const DataDirectoryInputs& inputs);
    // Makes the location absolute and creates it (0700 when it is new; the game's own folder, not one
    // given on the command line, is made private when found open too). Logs and gives nothing when it
    // cannot be created; logs a warning when it had to fall back to the working directory.
    static std::optional<DataDirectory> Open(const DataDirectoryChoice& choice);
    // True when a file name taken from settings stays inside the folder it is joined to: relative, with
    // no ".." part and no NUL. Otherwise false, with the reason ("it is an absolute path") when asked.
    static bool IsInsideName(std::string_view name, std::string* reason = nullptr);

    const std::filesystem::path& root() const { return root_; }
    DataDirectorySource source() const { return source_; }
    // A path inside the folder, such as "save.dat" or "trace/ads.jsonl".
    std::filesystem::path PathOf(std::string_view relative) const;
    std::filesystem::path prefsFile() const { return PathOf(kPrefsFileName); }

private:
    DataDirectory(std::filesystem::path root, DataDirectorySource source)
        : root_(std::move(root)), source_(source) {}
    std::filesystem::path root_;
    DataDirectorySource source_;
};

}  // namespace Engine
