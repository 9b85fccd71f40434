#pragma once
// The renderer's own GLSL, written to the GLES 3.0 subset (GlProgram adds the #version line):
// the prelude put in front of both stages of every shader (see Shader), and the line
// renderers' ribbons.

namespace platform {

struct RenderShaders {
    static const char* const prelude;
    static const char* const lineVertex;
    static const char* const lineFragment;
};

}  // namespace platform
