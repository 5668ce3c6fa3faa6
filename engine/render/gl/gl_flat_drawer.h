#pragma once
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/flat_geometry.h"
#include "engine/render/gl/gl_program.h"

namespace Engine {

// Draws triangles made on the CPU each frame (sprites, lines, UI images and text) through one
// streaming vertex buffer and an unlit program. A coverage texture (the glyph atlas) is sampled
// as alpha only.
class GlFlatDrawer {
public:
    // Null after an error line when the program does not build.
    static std::unique_ptr<GlFlatDrawer> Create();
    ~GlFlatDrawer();
    GlFlatDrawer(const GlFlatDrawer&) = delete;
    GlFlatDrawer& operator=(const GlFlatDrawer&) = delete;

    void Draw(const Matrix4x4& mvp, const std::vector<FlatVertex>& vertices,
              const std::vector<uint32_t>& indices, unsigned int texture, const Color& tint, bool coverage);
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    GlFlatDrawer() = default;

    std::unique_ptr<GlProgram> program_;
    int mvp_ = -1, tint_ = -1, coverage_ = -1, texture_ = -1;
    unsigned int vao_ = 0, vbo_ = 0, ebo_ = 0;
    int drawCalls_ = 0;
};

}  // namespace Engine
