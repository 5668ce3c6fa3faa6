#pragma once
#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

namespace Engine {

// A linked GLSL program and its uniforms (the GL context must be current while it lives).
class GlProgram {
public:
    // Compiles and links; null after one error line with the compiler's log.
    static std::unique_ptr<GlProgram> Build(std::string_view name, const char* vertexSource,
                                            const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such uniform (setting it then does nothing).
    int Uniform(const char* name) const;
    static void Set(int location, const Matrix4x4& m);
    // The upper-left 3 x 3 of m.
    static void Set3x3(int location, const Matrix4x4& m);
    static void Set(int location, const Color& c);
    static void Set(int location, const Vector3& v);
    static void Set(int location, int value);
    static void Set(int location, float value);

private:
    explicit GlProgram(unsigned int id) : id_(id) {}
    unsigned int id_ = 0;
};

}  // namespace Engine
