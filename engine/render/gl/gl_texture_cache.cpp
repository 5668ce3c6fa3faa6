/*
 * Loads named PNG textures onto the GPU on first request and hands out the stored entry
 * afterwards. Get checks the map, then finds, decodes, flips and uploads the file. The constructor
 * uploads one white pixel that stands in for whatever cannot be loaded, so construction, Get and
 * destruction all need a current GL context.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include <epoxy/gl.h>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/render/pixel_image.h"

namespace Engine {
namespace {

GLuint Upload(int width, int height, const uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter expects mipmaps, so a texture without them would be
        // incomplete unless this is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

}  // namespace

GlTextureCache::GlTextureCache(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.id = Upload(1, 1, white, false);
}

GlTextureCache::~GlTextureCache() {
    // Names that failed to load share white_'s id, which is deleted once, after the loop.
    for (auto& [name, texture] : textures_)
        if (texture.id != white_.id) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_.id);
}

std::filesystem::path GlTextureCache::FindFile(const std::filesystem::path& assetRoot,
                                               std::string_view name) {
    if (name.empty() || !AssetStore::IsSafeName(name)) return {};
    std::error_code ec;
    // The first match wins, so a file in the root hides one of the same name in Textures or
    // Sprites.
    for (const char* folder : {"", "Textures/", "Sprites/"}) {
        auto file = assetRoot / (std::string(folder) + std::string(name) + ".png");
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

const GlTextureCache::Texture& GlTextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // A failed load is stored as white too, so later requests for that name neither search the
    // disk nor warn again.
    Texture texture = white_;
    const auto file = FindFile(name);
    if (file.empty()) {
        Log::Warning("[Textures] No texture named {}; it draws white", name);
    } else if (auto image = PixelImage::ReadFile(file)) {
        // Texture coordinates start at the bottom row, image files at the top one.
        const PixelImage upright = image->FlippedVertically();
        texture = {Upload(upright.width(), upright.height(), upright.rgba().data(), true), upright.width(),
                   upright.height()};
    }
    // Map nodes do not move, so the returned reference stays valid while other names are added.
    return textures_.emplace(std::string(name), texture).first->second;
}

}  // namespace Engine
