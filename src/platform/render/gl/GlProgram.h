#pragma once
// A linked GL shader program with cached uniform lookup, for every pass that draws (the game's
// shaders, the lines, the UI). Sources are written to the GLES 3.0 subset without a #version line:
// the right header for the context (desktop 3.3 core or GLES 3.0) is put in front of them. Needs a
// current GL context for every call but the accessors; move-only, deletes its program.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Math.h"

namespace platform {

class Log;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false on failure, with error() holding one line that names the
    // program, the stage and the driver's first message (also written to `log` when given).
    // A program that was built before is replaced only when the new one links.
    bool build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, Log* log = nullptr);

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

    // glUseProgram; a program that never linked binds nothing.
    void use() const;
    // Uniform location, looked up once per name; -1 when the program has no such uniform
    // (the GL ignores setting -1, so optional uniforms need no check).
    int uniform(std::string_view uniformName) const;

    // Setters for the bound program (call use() first). A value the program already holds is
    // not set again: the software renderer revalidates its state on every uniform it is given.
    void set(std::string_view uniformName, int value) const;
    void set(std::string_view uniformName, float value) const;
    void set(std::string_view uniformName, Vec2 value) const;
    void set(std::string_view uniformName, Vec3 value) const;
    void set(std::string_view uniformName, Vec4 value) const;
    void set(std::string_view uniformName, const Mat4& value) const;

    // The line put in front of every source for the current context.
    static std::string_view versionHeader();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void release();

    unsigned id_ = 0;
    std::string name_;
    std::string error_;
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> uniforms_;
    // The last value set at each location, as bytes.
    struct Value {
        std::array<float, 16> data{};
        std::size_t bytes = 0;
    };
    bool changes(int location, const void* value, std::size_t bytes) const;
    mutable std::unordered_map<int, Value> values_;
};

}  // namespace platform
