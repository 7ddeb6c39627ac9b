/*
 * Compiles and links a shader pair, then sets uniforms by name. All the work is done in the
 * constructor, and program_ stays 0 unless both compiles and the link succeed, which is what
 * valid() reports. Each setter looks up its location through the cache in Location and writes to
 * whichever program is current, so Use must be called before Set or SetArray.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Debug.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"

namespace engine {

ShaderProgram::ShaderProgram(std::string name, const std::string& vertexSource,
                             const std::string& fragmentSource)
    : name_(std::move(name)) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex shader failed, so one run logs the errors of both.
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        unsigned p = GlObjects::Make(GlObjects::Kind::Program);
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = p;
        } else {
            char log[1024] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            Debug::LogError("Shader '" + name_ + "' did not link: " + log);
            GlObjects::Delete(GlObjects::Kind::Program, p);
        }
    }
    // The shader objects are not needed after linking; GL keeps an attached one alive until its
    // program is deleted.
    GlObjects::Delete(GlObjects::Kind::Shader, vs);
    GlObjects::Delete(GlObjects::Kind::Shader, fs);
}

ShaderProgram::~ShaderProgram() {
    GlObjects::Delete(GlObjects::Kind::Program, program_);
}

// Returns the shader's id, or 0 after logging the reason. A shader that fails to compile is
// deleted here, so the caller has nothing to free.
unsigned ShaderProgram::Compile(unsigned type, const std::string& source) const {
    unsigned s = GlObjects::Make(GlObjects::Kind::Shader, type);
    if (!s) {
        Debug::LogError("Shader '" + name_ + "': no shader object (is a GL context current?)");
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + name_ + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") did not compile: " + log);
        GlObjects::Delete(GlObjects::Kind::Shader, s);
        return 0;
    }
    return s;
}

void ShaderProgram::Use() const {
    if (program_) glUseProgram(program_);
}

int ShaderProgram::Location(const char* uniform) const {
    if (!program_) return -1;
    // A linear search comparing text, not pointers, so equal names from different places share an
    // entry. A missing uniform's -1 is cached as well, which saves asking the driver again.
    for (auto& [n, loc] : locations_)
        if (n == uniform) return loc;
    int loc = glGetUniformLocation(program_, uniform);
    locations_.emplace_back(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, int v) const {
    glUniform1i(Location(u), v);
}
void ShaderProgram::Set(const char* u, float v) const {
    glUniform1f(Location(u), v);
}
void ShaderProgram::Set(const char* u, const Vector2& v) const {
    glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const Vector3& v) const {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const Vector4& v) const {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const Matrix4x4& m) const {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::SetArray(const char* u, const Vector4* values, int count) const {
    // Reads values[0] to get the pointer, so the array must hold at least one element.
    glUniform4fv(Location(u), count, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(const char* u, const float* values, int count) const {
    glUniform1fv(Location(u), count, values);
}

}  // namespace engine
