#pragma once
// GLSL of the match's look, in the GLES 3.0 subset, with the renderer's prelude in front (see
// platform::Shader): the room around the table (a background over the whole screen), the table
// (cloth, cushions, rails with their sights, frame and pocket holes), the soft shadows on the
// cloth, and the balls as lit spheres traced on camera-facing quads, their stripes and numbers
// turned by the ball's rotation. Colours are given in sRGB, lit in linear light and written in
// sRGB.

struct LookShaders {
    static const char* const roomVertex;
    static const char* const roomFragment;
    static const char* const tableVertex;
    static const char* const tableFragment;
    // Per instance: iSegment (a.xz, b.xz) and iShape (radius, softness, opacity, height).
    static const char* const shadowVertex;
    static const char* const shadowFragment;
    // Per instance: the model matrix, iColor (sRGB, stripe flag) and iShape (radius, number).
    // The fragment's print colours, SPOT_COLOUR and INK_COLOUR, are defined in front of it from
    // the ball palette (LookAssets::ball()).
    static const char* const ballVertex;
    static const char* const ballFragment;
};
