#pragma once
// GLSL sources of the renderer's passes, written to the GLES 3.0 subset (GlProgram adds the
// #version line). Every fragment shader works in linear light on colours given in sRGB and
// writes sRGB; `common` holds the shared lighting and fog and goes in front of each fragment
// shader.

namespace platform {

struct RenderShaders {
    static const char* const common;
    static const char* const backgroundVertex;
    static const char* const backgroundFragment;
    static const char* const tableVertex;
    static const char* const tableFragment;
    static const char* const shadowVertex;
    static const char* const shadowFragment;
    static const char* const ballVertex;
    static const char* const ballFragment;
    static const char* const solidVertex;
    static const char* const solidFragment;
    static const char* const lineVertex;
    static const char* const lineFragment;
};

}  // namespace platform
