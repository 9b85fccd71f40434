/*
 * Holds the renderer's GLSL text: shared camera, light and fog inputs with colour helpers, and a
 * shader pair that draws line ribbons. The prelude is joined in front of a source before it is
 * built, so the line stages use its uniforms and functions without declaring them.
 */
#include "platform/render/gl/RenderShaders.h"

namespace platform {

// Fog fades with the square of density times distance: density 0.1 at distance 10 leaves exp(-1),
// about 0.37, of the surface colour.
const char* const RenderShaders::prelude = R"(
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uOrtho;
uniform float uPixel;
uniform vec3 uLightDir;
uniform vec4 uFog;

vec3 linearFrom(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 displayFrom(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
// Lit surfaces roll off above 0.8 instead of clipping, so highlights keep their shape.
vec3 shoulder(vec3 c) {
    vec3 k = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-k * 5.0));
}
float fogVisibility(vec3 world) {
    if (uFog.w <= 0.0) return 1.0;
    float d = uOrtho > 0.5 ? dot(world - uEye, uForward) : length(world - uEye);
    float x = uFog.w * d;
    return exp(-x * x);
}
vec3 applyFog(vec3 c, vec3 world) { return mix(uFog.rgb, c, fogVisibility(world)); }
vec3 viewDirection(vec3 world) { return uOrtho > 0.5 ? -uForward : normalize(uEye - world); }
)";

const char* const RenderShaders::lineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
out vec3 vWorld;
out vec4 vColor;
out float vAcross;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// On a ribbon 20 pixels wide vAcross changes by about 0.1 a pixel, so at 0.95 the edge factor is
// 0.05 / 0.1 = 0.5.
const char* const RenderShaders::lineFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    // The line's own colour, unlit; its long edges smoothed over a pixel.
    float edge = clamp((1.0 - abs(vAcross)) / max(fwidth(vAcross), 1e-4), 0.0, 1.0);
    vec3 c = applyFog(linearFrom(vColor.rgb), vWorld);
    fragColor = vec4(displayFrom(c), vColor.a * edge);
}
)";

}  // namespace platform
