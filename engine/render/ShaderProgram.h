#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A linked vertex + fragment program (GLSL ES 3.00). Compile and link errors go to the log with
// the program's name and the driver's message; a failed program is invalid and Use() does nothing.
class ShaderProgram {
public:
    ShaderProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    const std::string& name() const { return name_; }
    unsigned glId() const { return program_; }
    void Use() const;

    // Location of a uniform, cached; -1 when the program has none of that name (setting it is
    // then harmless, as in GL).
    int Location(const char* uniform) const;
    void Set(const char* uniform, int v) const;
    void Set(const char* uniform, float v) const;
    void Set(const char* uniform, const Vector2& v) const;
    void Set(const char* uniform, const Vector3& v) const;
    void Set(const char* uniform, const Vector4& v) const;
    void Set(const char* uniform, const Color& c) const { Set(uniform, c.ToVector4()); }
    void Set(const char* uniform, const Matrix4x4& m) const;
    void SetArray(const char* uniform, const Vector4* values, int count) const;
    void SetArray(const char* uniform, const float* values, int count) const;

private:
    unsigned Compile(unsigned type, const std::string& source) const;

    std::string name_;
    unsigned program_ = 0;
    mutable std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace engine
