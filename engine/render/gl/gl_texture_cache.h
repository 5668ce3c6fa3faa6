#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Textures by asset name, read from PNG files under the assets: <name>.png, Textures/<name>.png
// or Sprites/<name>.png. A missing or broken file is one warning and draws plain white.
class GlTextureCache {
public:
    // One texture on the GPU.
    struct Texture {
        unsigned int id = 0;
        int width = 1;
        int height = 1;
    };

    explicit GlTextureCache(std::filesystem::path assetRoot);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Plain white for an empty name.
    const Texture& Get(std::string_view name);
    const Texture& white() const { return white_; }
    // Where a texture name's file is; empty when there is none.
    std::filesystem::path FindFile(std::string_view name) const { return FindFile(root_, name); }
    // The same under any asset directory, without a texture context (checks of data files).
    static std::filesystem::path FindFile(const std::filesystem::path& assetRoot, std::string_view name);

private:
    std::filesystem::path root_;
    Texture white_;
    std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace Engine
