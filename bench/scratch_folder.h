#pragma once
// A folder under the system's temporary directory for one benchmark's preferences file, removed
// with it.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace BenchSupport {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path File() const { return path_ / "prefs.json"; }

private:
    std::filesystem::path path_;
};

}  // namespace BenchSupport
