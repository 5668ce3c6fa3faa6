/*
 * Draws caller-supplied triangles with one small unlit program and one vertex array whose buffers
 * are refilled on each draw. Create compiles the program, looks up its uniforms and records the
 * vertex layout once, so Draw has just the uniforms, texture and buffer contents to set. Draw
 * leaves its own program, vertex array and texture bound, so code that draws something else
 * afterwards must bind its own.
 */
#include "engine/render/gl/gl_flat_drawer.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// In coverage mode the red channel becomes alpha and the colour becomes white, so a one-channel
// glyph takes its colour from the vertex colour and tint.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * uTint * t;
}
)";

// Three position, two UV and four colour floats make nine; padding or a new field stops the build
// here.
static_assert(sizeof(FlatVertex) == 9 * sizeof(float), "flat vertices are uploaded as they are");

}  // namespace

std::unique_ptr<GlFlatDrawer> GlFlatDrawer::Create() {
    auto program = GlProgram::Build("flat", kVertex, kFragment);
    if (!program) return nullptr;
    std::unique_ptr<GlFlatDrawer> d(new GlFlatDrawer());
    // Locations are read while the local pointer still owns the program; the move below empties
    // it.
    d->mvp_ = program->Uniform("uMvp");
    d->tint_ = program->Uniform("uTint");
    d->coverage_ = program->Uniform("uCoverage");
    d->texture_ = program->Uniform("uTexture");
    d->program_ = std::move(program);
    glGenVertexArrays(1, &d->vao_);
    glGenBuffers(1, &d->vbo_);
    glGenBuffers(1, &d->ebo_);
    // The vertex array must be bound first, since it records the element buffer and the attribute
    // pointers. Location 1 stays unused because flat vertices have no normal.
    glBindVertexArray(d->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, d->vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d->ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
    glBindVertexArray(0);
    return d;
}

GlFlatDrawer::~GlFlatDrawer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GlFlatDrawer::Draw(const Matrix4x4& mvp, const std::vector<FlatVertex>& vertices,
                        const std::vector<uint32_t>& indices, unsigned int texture, const Color& tint,
                        bool coverage) {
    // Returning early also keeps empty batches out of the draw count.
    if (indices.empty()) return;
    program_->Use();
    GlProgram::Set(mvp_, mvp);
    GlProgram::Set(tint_, tint);
    GlProgram::Set(coverage_, coverage ? 1 : 0);
    GlProgram::Set(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    // Orphaning the buffers each draw keeps the driver from waiting on the previous one.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The array buffer binding is not part of the vertex array, so it is set by hand above; the
    // element buffer comes with vao_.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

}  // namespace Engine
