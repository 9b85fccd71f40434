/*
 * Holds the GLSL sources of the standard shader and hands out one shared instance of it, made on
 * the first call.
 */
#include "platform/render/Shader.h"

namespace platform {

namespace {

const char* const kStandardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor.rgb;
    gl_Position = uViewProj * w;
}
)";

const char* const kStandardFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec4 uTint;
uniform float uGloss;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 V = viewDirection(vWorld);
    if (dot(n, V) < 0.0) n = -n;
    vec3 L = uLightDir;
    vec3 H = normalize(L + V);
    vec3 albedo = linearFrom(vColor * uTint.rgb);
    vec3 c = albedo * (max(dot(n, L), 0.0) * 0.85 + 0.28 + 0.08 * n.y);
    c += uGloss * pow(max(dot(n, H), 0.0), 60.0);
    fragColor = vec4(displayFrom(shoulder(applyFog(c, vWorld))), uTint.a);
}
)";

}  // namespace

const std::shared_ptr<const Shader>& Shader::standard() {
    static const std::shared_ptr<const Shader> shader =
        make("standard", kStandardVertex, kStandardFragment);
    return shader;
}

}  // namespace platform
