#pragma once
// A fresh asset directory for one test, removed when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace TestSupport {

class TempAssetDir {
public:
    TempAssetDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-assets-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
    }
    ~TempAssetDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes <dir>/<relative>, making its folders.
    void Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

private:
    std::filesystem::path path_;
};

// The repository's data/ directory, as ctest passes it.
inline std::filesystem::path DataSource() {
    const char* dir = std::getenv("BOWFOLK_DATA_SOURCE");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("data");
}

}  // namespace TestSupport
