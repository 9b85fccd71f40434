/*
 * Compiles and links a GL program, then sets its uniforms by name with as few GL calls as it can.
 * build() replaces the current program only once the new one has linked. After use(), each set()
 * looks up the location through uniform() and asks changes() whether the value differs from the
 * last one sent. Both caches belong to one program object and are dropped with it by release().
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "platform/runtime/Log.h"

namespace platform {

namespace {

// The driver's log as one line: its first non-empty line, trimmed.
std::string firstLine(std::string text) {
    // Leading blank lines and spaces are skipped, so "\n  0:3: error\nmore" becomes "0:3: error".
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "no message from the driver";
    std::size_t end = text.find_first_of("\r\n", start);
    text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return firstLine(std::move(text));
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(std::size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return firstLine(std::move(text));
}

// 0 with `error` set when the stage does not compile.
GLuint compile(GLenum stage, std::string_view source, std::string& error) {
    const std::string_view header = GlProgram::versionHeader();
    // The header goes in as a first string because #version must come before any other code.
    // Lengths are passed along, so the source view need not end in a null.
    const char* parts[] = {header.data(), source.data()};
    const GLint lengths[] = {GLint(header.size()), GLint(source.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + shaderLog(shader);
        // The log has to be read before the shader is deleted.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    release();
}

// The source is left with id 0, so its destructor does not delete the program that now belongs to
// this object.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      name_(std::move(other.name_)),
      error_(std::move(other.error_)),
      uniforms_(std::move(other.uniforms_)),
      values_(std::move(other.values_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        // The program held so far is deleted first, or its id would be lost when overwritten.
        release();
        id_ = std::exchange(other.id_, 0);
        name_ = std::move(other.name_);
        error_ = std::move(other.error_);
        uniforms_ = std::move(other.uniforms_);
        values_ = std::move(other.values_);
    }
    return *this;
}

// Needs a current GL context when there is a program to delete. Locations and sent values mean
// nothing to another program, so the caches are emptied too.
void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    uniforms_.clear();
    values_.clear();
}

std::string_view GlProgram::versionHeader() {
    // Desktop 3.3 core accepts the same GLES 3.0 subset; precision qualifiers are only
    // required on GLES, and harmless on desktop.
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\n";
}

bool GlProgram::build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, Log* log) {
    // Records the reason and logs it if there is a log. An earlier program stays in place and
    // usable, though error_ is now set.
    auto fail = [&](std::string why) {
        error_ = "GL program '" + std::string(name) + "': " + std::move(why);
        if (log) log->error(error_);
        return false;
    };
    std::string why;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) return fail(why);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        // The vertex stage did compile, so it has to be freed on this way out.
        glDeleteShader(vs);
        return fail(why);
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached are only marked for deletion; GL frees them together with the
    // program, whether linking worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        why = "does not link: " + programLog(program);
        glDeleteProgram(program);
        return fail(why);
    }
    // From here on nothing can fail, so the old program and its caches can go.
    release();
    id_ = program;
    name_ = std::string(name);
    error_.clear();
    return true;
}

void GlProgram::use() const {
    if (id_) glUseProgram(id_);
}

// Asks the driver once per name. A location of -1, for a name the program does not use, is cached
// as well.
int GlProgram::uniform(std::string_view uniformName) const {
    if (!id_) return -1;
    if (auto it = uniforms_.find(uniformName); it != uniforms_.end()) return it->second;
    const std::string key(uniformName);
    const int location = glGetUniformLocation(id_, key.c_str());
    uniforms_.emplace(key, location);
    return location;
}

// Tells whether a value must be sent, and records it as sent. The caller must therefore make the
// GL call whenever this returns true, with this program in use: glUniform* writes to the current
// program, and a value sent elsewhere would still be remembered here and skipped next time.
bool GlProgram::changes(int location, const void* value, std::size_t bytes) const {
    // Covers unknown names and a program that was never built, so setting either does nothing.
    if (location < 0) return false;
    auto [it, added] = values_.try_emplace(location);
    Value& last = it->second;
    // A new entry is always sent, since there is no earlier value to compare with. The comparison
    // is by bytes, so 0.0f and -0.0f count as different.
    if (!added && last.bytes == bytes && std::memcmp(last.data.data(), value, bytes) == 0)
        return false;
    last.bytes = bytes;
    // The buffer must have room for a Mat4, 64 bytes, the largest value the setters pass.
    std::memcpy(last.data.data(), value, bytes);
    return true;
}

void GlProgram::set(std::string_view n, int v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v)) glUniform1i(l, v);
}
void GlProgram::set(std::string_view n, float v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v)) glUniform1f(l, v);
}
void GlProgram::set(std::string_view n, Vec2 v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v)) glUniform2fv(l, 1, &v.x);
}
void GlProgram::set(std::string_view n, Vec3 v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v)) glUniform3fv(l, 1, &v.x);
}
void GlProgram::set(std::string_view n, Vec4 v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v)) glUniform4fv(l, 1, &v.x);
}
// glm stores matrices by column, as GL expects, so no transpose is asked for.
void GlProgram::set(std::string_view n, const Mat4& v) const {
    if (const int l = uniform(n); changes(l, &v, sizeof v))
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace platform
