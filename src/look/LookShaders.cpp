/*
 * GLSL sources for the room, the table, the shadows and the balls, a vertex and a fragment stage
 * for each. The room and the table shade the surfaces they are given, while shadows and balls are
 * flat quads whose real shape is worked out per pixel from instance data passed on as flat values.
 * Names and types of the outputs of a vertex stage must match the inputs of its fragment stage.
 * The lit stages compute in linear colour and finish with fog, shoulder and display conversion, in
 * that order; the room writes its colour directly.
 */
#include "look/LookShaders.h"

// Needs no vertex buffer: the corners come from the vertex number. Vertices 0, 1 and 2 give p =
// (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3), a single triangle that
// covers the whole screen. Over the visible part vUv runs from 0 to 1, and the rest is clipped
// away.
const char* const LookShaders::roomVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The horizontal factor of 1.6 stretches the measure of distance, so the glow is narrower across
// the picture than up it when taken as a share of each side. At the middle r is 0 and the lighter
// colour shows; halfway along the bottom edge r is 0.5, an even mix; in a corner r is about 0.94,
// past the 0.9 limit, so the dark colour is reached in full.
const char* const LookShaders::roomFragment = R"(
in vec2 vUv;
out vec4 fragColor;
void main() {
    // The room around the table: dark, a little lighter under the lamps.
    float r = length((vUv - 0.5) * vec2(1.6, 1.0));
    vec3 c = mix(vec3(0.12, 0.13, 0.16), vec3(0.035, 0.035, 0.045), smoothstep(0.1, 0.9, r));
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix: the mesh must already be in world coordinates. aExtra.x carries the
// kind of surface as a float, and adding 0.5 before the cut to int rounds it, so that 2.999 still
// gives 3. It is passed flat because a value blended between corners would name surfaces that
// aren't there.
const char* const LookShaders::tableVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aExtra;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out int vSurface;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vSurface = int(aExtra.x + 0.5);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// vSurface picks the material: 0 is the cloth with its markings, 1 the cushions, 3 the varnished
// rail top with the sights, and other values a darker wood. Unless uLayout.x is above 0.5, the
// lamp's pool, cushion shading and sights are left out. Sights snap to the nearest division: a
// quarter along a long rail, k = floor(0.25 * 8 + 0.5) = 2. A cushion top gets 0.78 * 1.55, about
// 1.21, at its inner edge and 0.78 from 0.06 outwards. Each uPockets entry holds centre and
// radius; among overlapping holes the strongest coverage wins. Holes are mixed in after lighting,
// so gloss can't shine across them.
const char* const LookShaders::tableFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in int vSurface;
uniform sampler2D uNoise;
uniform sampler2D uWood;
uniform vec4 uField;
uniform vec4 uRailInner;
uniform vec4 uRailOuter;
uniform vec2 uLayout;
uniform float uClothTop;
uniform float uCushionHeight;
uniform int uPocketCount;
uniform vec3 uPockets[8];
uniform vec3 uClothColor;
uniform sampler2D uMarks;
uniform vec4 uMarksArea;
uniform vec3 uMarkColor;
out vec4 fragColor;

float diamond(vec2 q, vec2 size, float aa) {
    vec2 a = abs(q) / size;
    return 1.0 - smoothstep(1.0 - aa, 1.0 + aa, a.x + a.y);
}

// The mother-of-pearl sights: seven gaps on each long rail, four on each short one; the middle
// sight of a long rail gives way to the middle pocket where there is one.
float sights(vec2 p, float aa) {
    vec2 lo = uField.xy, hi = uField.zw, len = hi - lo;
    float best = 0.0;
    if (p.x > lo.x && p.x < hi.x && (p.y < uRailInner.y || p.y > uRailInner.w)) {
        float zc = p.y < lo.y ? (uRailInner.y + uRailOuter.y) * 0.5
                              : (uRailInner.w + uRailOuter.w) * 0.5;
        float k = floor((p.x - lo.x) / (len.x / 8.0) + 0.5);
        if (k >= 1.0 && k <= 7.0 && (k != 4.0 || uPocketCount == 0))
            best = diamond(vec2(p.x - (lo.x + k * len.x / 8.0), p.y - zc), vec2(0.08, 0.04),
                           aa / 0.04);
    }
    if (p.y > lo.y && p.y < hi.y && (p.x < uRailInner.x || p.x > uRailInner.z)) {
        float xc = p.x < lo.x ? (uRailInner.x + uRailOuter.x) * 0.5
                              : (uRailInner.z + uRailOuter.z) * 0.5;
        float k = floor((p.y - lo.y) / (len.y / 4.0) + 0.5);
        if (k >= 1.0 && k <= 3.0)
            best = max(best, diamond(vec2(p.x - xc, p.y - (lo.y + k * len.y / 4.0)),
                                     vec2(0.04, 0.08), aa / 0.04));
    }
    return best;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 V = viewDirection(vWorld);
    vec2 p = vWorld.xz;
    float aa = max(length(fwidth(p)), 1e-4);
    bool hasField = uLayout.x > 0.5;

    // The lamp hangs low over the middle of the table: a warm pool of light on the cloth that
    // falls off towards the rails and the room beyond.
    vec3 lamp = vec3(1.0);
    if (hasField) {
        vec2 fc = (uField.xy + uField.zw) * 0.5;
        vec2 fh = max((uField.zw - uField.xy) * 0.5, vec2(1.0));
        float fall = smoothstep(0.15, 1.35, length((p - fc) / (fh * vec2(1.05, 1.3))));
        lamp = mix(vec3(1.08, 1.03, 0.93), vec3(0.66, 0.66, 0.7), fall);
    }

    vec3 albedo;
    float gloss = 0.0, power = 40.0;
    if (vSurface <= 1) {
        float fibre = texture(uNoise, p * 1.3).r;
        float mottle = texture(uNoise, p * 0.12).g;
        albedo = linearFrom(uClothColor) * (0.93 + 0.14 * fibre) * (0.94 + 0.12 * mottle);
        vec2 marksSize = uMarksArea.zw - uMarksArea.xy;
        if (vSurface == 0 && marksSize.x > 0.0) {
            // Sampled before the test for the area, where the texture's mipmap level is known.
            vec2 uv = (p - uMarksArea.xy) / marksSize;
            float mark = texture(uMarks, uv).r * float(uv == clamp(uv, 0.0, 1.0));
            // The paint sits in the weave, which shows through it.
            vec3 paint = linearFrom(uMarkColor) * (0.94 + 0.12 * fibre);
            albedo = mix(albedo, paint, mark);
        }
        if (vSurface == 1) {
            // The rubber's face under the cloth catches the lamp; the top lies in its shade,
            // but for the rounded nose along its inner edge, which the lamp picks out.
            albedo *= n.y > 0.9 ? 0.78 : 1.0;
            if (hasField) {
                vec2 out2 = max(uField.xy - p, p - uField.zw);
                float outside = max(out2.x, out2.y);
                if (n.y > 0.9) {
                    albedo *= 1.0 + 0.55 * (1.0 - smoothstep(0.0, 0.06, outside));
                } else if (outside < 0.02) {
                    // The nose's face: lit at its top, rolling into shadow towards the cloth.
                    float up = clamp((vWorld.y - uClothTop) / uCushionHeight, 0.0, 1.0);
                    albedo *= mix(0.55, 1.25, up);
                }
            }
        } else if (hasField) {
            // The cushions shade the cloth along their noses: a dark line right under the
            // nose and a soft fall-off beyond it.
            vec2 e2 = min(p - uField.xy, uField.zw - p);
            float e = min(e2.x, e2.y);
            albedo *= mix(0.5, 1.0, smoothstep(0.0, 0.07, e)) * mix(0.82, 1.0, smoothstep(0.0, 0.45, e));
        }
    } else {
        vec3 wood = linearFrom(texture(uWood, vUv).rgb);
        float figure = texture(uNoise, vUv * vec2(0.5, 0.15)).b;
        // Lacquer: a faint sheen, kept low since from above a flat rail would turn grey.
        if (vSurface == 3) {
            albedo = wood * vec3(1.1, 0.85, 0.75) * (0.85 + 0.3 * figure);
            // A varnished top: a broad soft sheen and a tight highlight from the lamp.
            gloss = 0.09;
            power = 70.0;
            if (hasField && n.y > 0.9)
                albedo = mix(albedo, linearFrom(vec3(0.93, 0.9, 0.82)), sights(p, aa));
        } else {
            albedo = wood * 0.45 * (0.85 + 0.3 * figure);
            gloss = 0.02;
        }
    }

    // Pocket holes in the cloth and the rail tops: a leather liner round each mouth, its inner
    // wall lit where it faces the lamp and its rolled top edge catching a highlight, then the
    // drop into the dark; a soft shadow lip on the cloth around it.
    float hole = 0.0, holeDepth = 1.0;
    vec3 holeColor = vec3(0.0);
    if ((vSurface == 0 || vSurface == 1 || vSurface == 3) && n.y > 0.5) {
        for (int i = 0; i < 8; ++i) {
            if (i >= uPocketCount) break;
            vec3 h = uPockets[i];
            vec2 toCentre = h.xy - p;
            float d = length(toCentre);
            float inside = 1.0 - smoothstep(h.z - aa, h.z + aa, d);
            if (inside > hole) {
                hole = inside;
                holeDepth = d / h.z;
                // The liner's inner wall faces the centre; the lamp lights the far side.
                vec2 wall = d > 1e-4 ? toCentre / d : vec2(0.0);
                float facing = max(dot(wall, normalize(uLightDir.xz + vec2(1e-4))), 0.0);
                float liner = smoothstep(0.62, 0.8, holeDepth);
                vec3 leather = vec3(0.075, 0.042, 0.024) * (0.35 + 1.4 * facing);
                float rimEdge = smoothstep(0.86, 0.95, holeDepth) *
                                (1.0 - smoothstep(0.95, 1.0, holeDepth));
                vec3 pit = vec3(0.002, 0.0018, 0.0015) +
                           vec3(0.01, 0.008, 0.006) * holeDepth * holeDepth;
                holeColor = mix(pit, leather, liner) + vec3(0.16, 0.12, 0.08) * rimEdge * facing;
            }
            albedo *= 1.0 - 0.55 * (1.0 - smoothstep(h.z, h.z + 0.09, d));
        }
    }

    vec3 L = uLightDir;
    vec3 H = normalize(L + V);
    float diffuse = max(dot(n, L), 0.0);
    vec3 c = albedo * (diffuse * 0.8 + 0.3 + 0.08 * n.y) * lamp;
    float nh = max(dot(n, H), 0.0);
    c += (gloss * pow(nh, power) + gloss * 0.25 * pow(nh, 8.0)) * lamp;
    c = mix(c, holeColor * lamp, hole);
    fragColor = vec4(displayFrom(shoulder(applyFog(c, vWorld))), 1.0);
}
)";

// Stretches a quad around the segment from iSegment.xy to iSegment.zw on the ground plane. iShape
// holds the radius, the softness of the edge, the opacity and the height to draw at. With corners
// at plus and minus 1, a segment 0.2 long with radius 0.03 and softness 0.01 gets a reach of 0.04,
// so the quad extends 0.14 from its middle along the segment and 0.04 to each side. A segment of
// no length has no direction; the fixed one avoids a division by zero and the shadow becomes a
// disc.
const char* const LookShaders::shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 9) in vec4 iSegment;
layout(location = 10) in vec4 iShape;
out vec3 vWorld;
flat out vec4 vSegment;
flat out vec3 vShape;
void main() {
    vec2 a = iSegment.xy, b = iSegment.zw;
    vec2 axis = b - a;
    float len = length(axis);
    vec2 dir = len > 1e-5 ? axis / len : vec2(1.0, 0.0);
    vec2 perp = vec2(-dir.y, dir.x);
    float reach = iShape.x + iShape.y;
    vec2 corner = aPosition.xy;
    vec2 p = (a + b) * 0.5 + dir * corner.x * (len * 0.5 + reach) + perp * corner.y * reach;
    vWorld = vec3(p.x, iShape.w, p.y);
    vSegment = iSegment;
    vShape = iShape.xyz;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Finds the nearest point of the segment, with t clamped to its ends so that they come out round,
// and measures d from the capsule's edge, negative inside. The shadow is full at one softness
// inside the edge, half at the edge and gone one softness outside, which is just where the quad
// ends: an opacity of 0.6 gives 0.3 at d = 0. The softness must be above zero, since GLSL leaves
// smoothstep undefined for equal limits. The floor of 1e-8 keeps t finite for a segment of no
// length.
const char* const LookShaders::shadowFragment = R"(
in vec3 vWorld;
flat in vec4 vSegment;
flat in vec3 vShape;
out vec4 fragColor;
void main() {
    vec2 p = vWorld.xz, a = vSegment.xy, b = vSegment.zw;
    vec2 ab = b - a;
    float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 1e-8), 0.0, 1.0);
    float d = length(p - (a + ab * t)) - vShape.x;
    float alpha = vShape.z * (1.0 - smoothstep(-vShape.y, vShape.y, d));
    fragColor = vec4(0.0, 0.0, 0.0, alpha * fogVisibility(vWorld));
}
)";

// Places a quad that faces the eye and must cover the ball's whole outline, or the ball would be
// cut off. In perspective the outline on the plane through the centre is wider than the radius: r
// = 1 seen from a distance of 2 needs 2 / sqrt(3), about 1.15. With the eye inside the ball that
// root has no value, so 4 r stands in. Two pixels are added for the smoothed edge. Dividing the
// model matrix by its largest axis scale leaves a pure rotation only if the scale is uniform, and
// the fragment stage relies on that.
const char* const LookShaders::ballVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iShape;
out vec3 vWorld;
flat out vec4 vSphere;
flat out mat3 vRotation;
flat out vec4 vColor;
flat out float vNumber;
void main() {
    // The ball's centre is its object's origin; its radius is scaled like the object.
    vec3 c = iModel[3].xyz;
    float scale = max(length(iModel[0].xyz), max(length(iModel[1].xyz), length(iModel[2].xyz)));
    float r = iShape.x * scale;
    vec2 aCorner = aPosition.xy;
    vec3 right = uRight, up = uUp;
    float extent = r + 2.0 * uPixel;
    if (uOrtho < 0.5) {
        // A billboard through the centre, wide enough for the silhouette seen from the eye.
        vec3 toCentre = c - uEye;
        float dist = length(toCentre);
        vec3 f = toCentre / max(dist, 1e-5);
        right = normalize(cross(f, uUp));
        up = cross(right, f);
        float s = dist * dist - r * r;
        extent = (s > 0.0 ? r * dist / sqrt(s) : 4.0 * r) + 2.0 * uPixel * dist;
    }
    vWorld = c + (right * aCorner.x + up * aCorner.y) * extent;
    vSphere = vec4(c, r);
    vRotation = mat3(iModel) / scale;
    vColor = iColor;
    vNumber = iShape.y;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Intersects the view ray with the sphere and writes the hit's depth, so the flat quad meets other
// geometry as a round ball. Coverage is 0.5 on the outline and 0 half a pixel outside, where h is
// held at 0 so the root stays valid. vColor.a above 0.5 marks a stripe; number 0 prints nothing.
// The number circle starts at 0.885 up the axis, a radius of about 0.466, which times 1.07 just
// fills half a cell. With four columns, number 9 is read from column 1, row 2. SPOT_COLOUR and
// INK_COLOUR must be defined ahead of this source.
const char* const LookShaders::ballFragment = R"(
in vec3 vWorld;
flat in vec4 vSphere;
flat in mat3 vRotation;
flat in vec4 vColor;
flat in float vNumber;
uniform sampler2D uNumbers;
uniform vec2 uNumberGrid;
out vec4 fragColor;

void main() {
    vec3 c = vSphere.xyz;
    float r = vSphere.w;
    vec3 rd, ro;
    if (uOrtho > 0.5) {
        rd = uForward;
        ro = vWorld - rd * (4.0 * r);
    } else {
        ro = uEye;
        rd = normalize(vWorld - uEye);
    }
    vec3 oc = ro - c;
    float b = dot(oc, rd);
    vec3 closest = oc - b * rd;
    float dist = length(closest);
    float pixel = uOrtho > 0.5 ? uPixel : uPixel * max(-b, 1e-3);
    // The silhouette is smoothed over one pixel.
    float coverage = clamp((r - dist) / pixel + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    float h = max(r * r - dist * dist, 0.0);
    vec3 hit = ro + rd * (-b - sqrt(h));
    vec3 n = normalize(hit - c);
    vec4 clip = uViewProj * vec4(hit, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);

    // The pattern in the ball's own frame: a band about its z axis for stripes, the number
    // circles on its y poles.
    // A rotation's inverse is its transpose.
    vec3 nl = n * vRotation;
    vec3 ivory = linearFrom(SPOT_COLOUR);
    vec3 base = linearFrom(vColor.rgb);
    vec3 albedo = base;
    // Each edge is smoothed over about a pixel of its own coordinate.
    float bandEdge = max(0.6 * fwidth(abs(nl.z)), 1e-3);
    float circleEdge = max(0.6 * fwidth(abs(nl.y)), 1e-3);
    if (vColor.a > 0.5) {
        float band = 1.0 - smoothstep(0.5 - bandEdge, 0.5 + bandEdge, abs(nl.z));
        albedo = mix(ivory, base, band);
    }
    if (vNumber > 0.5) {
        // A circle nearly half the ball's radius across, as on a match set, so that the number
        // reads on a ball a score of pixels wide.
        float circle = smoothstep(0.885 - circleEdge, 0.885 + circleEdge, abs(nl.y));
        // Texture rows run from the top of the glyph; at rest a ball reads upright from above.
        vec2 q = nl.y > 0.0 ? vec2(nl.z, nl.x) : vec2(-nl.z, nl.x);
        vec2 cell = vec2(mod(vNumber, uNumberGrid.x), floor(vNumber / uNumberGrid.x));
        vec2 inCell = clamp(q * 1.07 + 0.5, 0.0, 1.0);
        float ink = texture(uNumbers, (cell + inCell) / uNumberGrid).r;
        vec3 printed = mix(ivory, linearFrom(INK_COLOUR), ink);
        albedo = mix(albedo, printed, circle);
    }

    vec3 V = -rd;
    vec3 L = uLightDir;
    vec3 H = normalize(L + V);
    float ndl = max(dot(n, L), 0.0);
    float ndv = max(dot(n, V), 0.0);
    // Light from the room above, green bounce from the cloth below.
    vec3 ambient = mix(vec3(0.03, 0.09, 0.04), vec3(0.26, 0.26, 0.28), n.y * 0.5 + 0.5);
    vec3 col = albedo * (ndl * vec3(1.0, 0.97, 0.92) * 0.85 + ambient);
    col *= mix(0.5, 1.0, smoothstep(-0.95, 0.1, n.y));
    float nh = max(dot(n, H), 0.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - ndv, 5.0);
    vec3 R = reflect(-V, n);
    vec3 env = mix(vec3(0.02, 0.07, 0.03), vec3(0.22, 0.22, 0.25), smoothstep(-0.3, 0.5, R.y));
    col = col * (1.0 - 0.5 * fresnel) + env * fresnel * 0.7;
    col += vec3(pow(nh, 160.0) * 1.8 + pow(nh, 16.0) * 0.08);
    fragColor = vec4(displayFrom(shoulder(applyFog(col, hit))), coverage);
}
)";
