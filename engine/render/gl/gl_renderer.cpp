/*
 * Renders a world into an offscreen framebuffer, which can then be read back as an image or copied
 * to the window. For each frame RenderFrame sizes and clears the target, lets DrawCamera draw the
 * cameras in order, and puts the UI on top. DrawCamera builds a draw list, draws opaque meshes
 * first and then the transparent ones mixed with flat batches, sending meshes through DrawMesh. GL
 * state carries over between these steps, so each sets what it relies on and restores what the
 * next one needs.
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_flat_drawer.h"
#include "engine/render/gl/gl_glyph_atlas.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/gl_ui_pass.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_math.h"
#include "engine/render/shader_globals.h"
#include "engine/render/text/font_library.h"
#include "engine/render/world_draw_list.h"

namespace Engine {
namespace {

// The attribute locations match those GlMeshCache sets up: position, normal, UV and colour at 0 to
// 3.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform mat4 uModel;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    // The world position, not its distance: distances do not interpolate across a large triangle.
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// Light scales the base colour, emission is added unscaled, and fog is mixed in last, so it covers
// glowing surfaces too. With a fog depth of 100, fog starts at distance 40, is half strength at
// 70, since (70 - 40) / 60 = 0.5, and full at 100, each times the fog alpha. The output alpha
// stays that of the base.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform float uFogDepth;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb *= uAmbient + uLightColor * diffuse;
    }
    rgb += uEmission;
    // Distance fog: clear near the camera, reaching the fog colour (by its alpha) at the fog depth.
    if (uFogColor.a > 0.0 && uFogDepth > 0.0) {
        float fog = clamp((distance(vWorld, uEye) - 0.4 * uFogDepth) / (0.6 * uFogDepth), 0.0, 1.0) * uFogColor.a;
        rgb = mix(rgb, uFogColor.rgb, fog);
    }
    fragColor = vec4(rgb, base.a);
}
)";

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

PixelBox PixelsOf(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::filesystem::path assetRoot,
                                               std::shared_ptr<const FontLibrary> fonts) {
    // Both programs are tried before the check, so one run reports the errors of both.
    auto lit = GlProgram::Build("lit", kLitVertex, kLitFragment);
    auto flat = GlFlatDrawer::Create();
    if (!lit || !flat) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The path is copied here, not moved, because the texture cache needs it below.
    r->fonts_ = fonts ? std::move(fonts) : std::make_shared<FontLibrary>(assetRoot);
    // The values are assigned by position, so their order has to follow the order of the struct's
    // fields.
    r->litUniforms_ = {lit->Uniform("uMvp"),
                       lit->Uniform("uNormalMatrix"),
                       lit->Uniform("uColor"),
                       lit->Uniform("uEmission"),
                       lit->Uniform("uLit"),
                       lit->Uniform("uTexture"),
                       lit->Uniform("uLightDirection"),
                       lit->Uniform("uLightColor"),
                       lit->Uniform("uAmbient"),
                       lit->Uniform("uModel"),
                       lit->Uniform("uEye"),
                       lit->Uniform("uFogColor"),
                       lit->Uniform("uFogDepth")};
    r->lit_ = std::move(lit);
    r->flat_ = std::move(flat);
    r->meshes_ = std::make_unique<GlMeshCache>();
    r->textures_ = std::make_unique<GlTextureCache>(assetRoot);
    // The atlas keeps a reference to the font library, so fonts_ must outlive it.
    r->glyphs_ = std::make_unique<GlGlyphAtlas>(*r->fonts_);
    r->ui_ = std::make_unique<GlUiPass>(*r->flat_, *r->textures_, *r->glyphs_, *r->fonts_);
    return r;
}

// Tears down in reverse order of creation, so the UI pass goes before the drawer, caches and fonts
// it was given. The GL context must still be current, because these destructors delete GL objects.
GlRenderer::~GlRenderer() {
    ui_.reset();
    glyphs_.reset();
    textures_.reset();
    meshes_.reset();
    flat_.reset();
    lit_.reset();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

void GlRenderer::EnsureFramebuffer(int width, int height) {
    // An unchanged size returns without binding anything, which is why RenderFrame binds the
    // framebuffer itself. On a resize the same names get new storage.
    if (framebuffer_ && width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // An incomplete framebuffer is logged but does not stop the frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("[GlRenderer] The {} x {} framebuffer is incomplete", width, height);
}

void GlRenderer::RenderFrame(World& world, const RenderSettings& settings) {
    const Input& input = world.GetOrCreateSystem<Input>();
    // At least 1 x 1, since an attachment of zero size would make the framebuffer incomplete.
    EnsureFramebuffer(std::max(1, input.screenWidth()), std::max(1, input.screenHeight()));
    ++frame_;
    stats_ = {};
    flat_->ResetCounters();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // Both settings affect glClear: a scissor left on would limit it to a box, and a closed depth
    // mask would keep the old depths.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Without a camera nothing shows: the screen is black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const Camera* camera : WorldDrawList::CamerasInDrawOrder(world))
        DrawCamera(world, *camera, settings);

    // The last camera may have left a smaller viewport; the UI spans the whole target.
    glViewport(0, 0, width_, height_);
    ui_->Draw(world, width_, height_);
    stats_.uiItems = ui_->itemCount();
    stats_.glyphs = ui_->glyphCount();
    // The flat drawer has counted since its reset at the start of the frame, so its total is added
    // once here, while DrawMesh adds its own calls as it goes.
    stats_.drawCalls += flat_->drawCalls();
    // Checked every 60 frames, so an idle mesh may stay a little beyond the default limit of 300.
    if (frame_ % 60 == 0) meshes_->Collect(frame_);
}

void GlRenderer::DrawCamera(World& world, const Camera& camera, const RenderSettings& settings) {
    const PixelBox box = PixelsOf(camera.pixelRect());
    if (box.w <= 0 || box.h <= 0) return;
    ++stats_.cameras;
    glViewport(box.x, box.y, box.w, box.h);
    // glClear ignores the viewport but respects the scissor box; without it, a small camera's
    // clear would wipe the views drawn around it.
    glScissor(box.x, box.y, box.w, box.h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor();
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:  // no sky here: the background colour stands in
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours already drawn, so this camera's objects appear over those of earlier
        // cameras.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    WorldDrawList::Build(world, camera, settings, drawList_);
    stats_.culled += drawList_.culled;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Opaque meshes write depth without blending, so they can hide the transparent items drawn
    // later.
    glDisable(GL_BLEND);
    lit_->Use();
    const LightSetup& light = drawList_.light;
    // These uniforms hold for the whole camera and are set once. They stay stored in the program
    // while the flat drawer uses its own, so switching back needs just Use.
    GlProgram::Set(litUniforms_.lightDirection, light.direction.normalized());
    GlProgram::Set(litUniforms_.lightColor,
                   Vector3(light.color.r, light.color.g, light.color.b) * light.intensity);
    GlProgram::Set(litUniforms_.ambient, Vector3(light.ambient.r, light.ambient.g, light.ambient.b));
    GlProgram::Set(litUniforms_.texture, 0);
    GlProgram::Set(litUniforms_.eye, camera.transform().position());
    // Must be set before the first DrawMesh, which reads it; null means no fog.
    globals_ = world.TryGetSystem<ShaderGlobals>();
    for (const MeshDraw& draw : drawList_.opaque) DrawMesh(drawList_, draw);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide transparent items, but these do not hide one
    // another; their order settles what lies on top.
    glDepthMask(GL_FALSE);
    const Matrix4x4 viewProjection = drawList_.projection * drawList_.view;
    // Flat batches and meshes share one order, and item.flat tells which array the index refers
    // to. Grouping them by kind would save program switches but break the blending order.
    for (const auto& item : drawList_.transparentOrder) {
        if (item.flat) {
            const FlatBatch& batch = drawList_.flats[item.index];
            // Flat shapes may be seen from behind, so both sides are drawn.
            glDisable(GL_CULL_FACE);
            const Color tint = batch.material ? batch.material->color() : Color::white();
            // The batch's own texture wins; the material's is used when the batch names none and
            // has a material.
            const std::string textureName =
                !batch.texture.empty() || !batch.material ? batch.texture : batch.material->mainTexture();
            flat_->Draw(viewProjection, batch.vertices, batch.indices, textures_->Get(textureName).id, tint,
                        false);
            ++stats_.flatBatches;
        } else {
            glEnable(GL_CULL_FACE);
            // A flat batch may have left its own program current, and DrawMesh sets uniforms on
            // whichever one is.
            lit_->Use();
            DrawMesh(drawList_, drawList_.transparentMeshes[item.index]);
        }
    }
    // The next camera's clear needs depth writes, and the UI must not be cut to this camera's box
    // or culled.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// Expects the lit program to be current and the camera's uniforms to be set. A mesh without
// indices is skipped and not counted.
void GlRenderer::DrawMesh(const CameraDrawList& list, const MeshDraw& draw) {
    const GlMeshCache::Entry* entry = meshes_->Bind(draw.mesh, frame_);
    if (!entry) return;
    const Material& material = draw.material ? *draw.material : fallbackMaterial_;
    // Applied from right to left: model to world, world to view, view to clip space.
    GlProgram::Set(litUniforms_.mvp, list.projection * list.view * draw.model);
    GlProgram::Set3x3(litUniforms_.normalMatrix, RenderMath::NormalMatrix(draw.model));
    GlProgram::Set(litUniforms_.color, material.color());
    const Color emission = material.GetColor(Material::kEmissionColor);
    GlProgram::Set(litUniforms_.emission, Vector3(emission.r, emission.g, emission.b));
    GlProgram::Set(litUniforms_.lit, material.unlit() ? 0 : 1);
    GlProgram::Set(litUniforms_.model, draw.model);
    // Without globals the fog alpha is 0, which switches fog off in the shader.
    const Color fog = globals_ ? globals_->ColorFor(material, ShaderGlobals::kFogColor) : Color(0, 0, 0, 0);
    GlProgram::Set(litUniforms_.fogColor, fog);
    GlProgram::Set(litUniforms_.fogDepth,
                   globals_ ? globals_->FloatFor(material, ShaderGlobals::kFogDepth) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(material.mainTexture()).id);
    // Mirrored objects turn their triangles' winding over.
    glFrontFace(draw.model.determinant() < 0.0f ? GL_CCW : GL_CW);
    const SubMeshDescriptor& sub = draw.mesh->GetSubMesh(draw.subMesh);
    const GLenum indexType = entry->indexSize == sizeof(uint16_t) ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // The last argument is a byte offset into the bound element buffer: indexStart 300 with 2-byte
    // indices gives 600.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), indexType,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.indexStart) * entry->indexSize));
    ++stats_.meshDraws;
    ++stats_.drawCalls;
}

PixelImage GlRenderer::ReadPixels() const {
    // Before the first frame there is no framebuffer, and the result is an empty image.
    if (!framebuffer_) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, which is the order the image constructor below is told to
    // expect.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return PixelImage::FromBottomUpRows(width_, height_, std::move(rgba));
}

void GlRenderer::BlitToWindow(int windowWidth, int windowHeight) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Framebuffer 0 is the window's own.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window with
    // smoothing, whatever its proportions.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      width_ == windowWidth && height_ == windowHeight ? GL_NEAREST : GL_LINEAR);
    // Puts the offscreen target back for both reading and drawing, so later GL calls do not land
    // in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace Engine
