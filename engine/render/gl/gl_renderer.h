#pragma once
#include <filesystem>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_system.h"

namespace Engine {

class FontLibrary;
class GlFlatDrawer;
class GlGlyphAtlas;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class GlUiPass;
class ShaderGlobals;

// The OpenGL 3.3 drawing backend. Each frame it draws into its own framebuffer the size of the
// screen: every camera in depth order (clearing its viewport as its clear flags say, opaque
// meshes lit by the directional light, then transparent meshes, sprites, lines and other flat
// geometry back to front), then the UI. The window shows that framebuffer; screenshots and tests
// read it back. A GL context must be current whenever it is used.
class GlRenderer : public IRenderBackend {
public:
    // Counts of the last frame, for tests and the frame-time title.
    struct FrameStats {
        int cameras = 0;
        int meshDraws = 0;
        int flatBatches = 0;
        int culled = 0;
        int uiItems = 0;
        int glyphs = 0;
        int drawCalls = 0;
    };

    // Null after one error line when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::filesystem::path assetRoot,
                                              std::shared_ptr<const FontLibrary> fonts);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void RenderFrame(World& world, const RenderSettings& settings) override;
    // The last frame as drawn, rows from the top.
    PixelImage ReadPixels() const;
    // Copies the last frame to the window's own framebuffer, scaled to its size.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const FrameStats& lastFrame() const { return stats_; }

private:
    GlRenderer() = default;
    void EnsureFramebuffer(int width, int height);
    void DrawCamera(World& world, const Camera& camera, const RenderSettings& settings);
    void DrawMesh(const CameraDrawList& list, const MeshDraw& draw);

    std::shared_ptr<const FontLibrary> fonts_;
    std::unique_ptr<GlProgram> lit_;
    struct {
        int mvp = -1, normalMatrix = -1, color = -1, emission = -1, lit = -1, texture = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1;
        int model = -1, eye = -1, fogColor = -1, fogDepth = -1;
    } litUniforms_;
    // The world's shared material values for the camera being drawn (the fog); may be null.
    const ShaderGlobals* globals_ = nullptr;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlGlyphAtlas> glyphs_;
    std::unique_ptr<GlFlatDrawer> flat_;
    std::unique_ptr<GlUiPass> ui_;
    CameraDrawList drawList_;
    Material fallbackMaterial_;
    unsigned int framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    int64_t frame_ = 0;
    FrameStats stats_;
};

}  // namespace Engine
