#pragma once
// The table's and the balls' textures, made by our code at start-up so that the game ships no image
// files: tileable noise for the cloth's weave and the wood's figure, wood grain for the rails, and
// the numbers printed in the balls' white circles.

#include "platform/render.h"

class ProceduralTextures {
public:
    // RGBA, tileable, `size` a power of two: R fine fibre grain, G soft mottling a few texels
    // across, B broad low-frequency clouds, A a second fine grain.
    static platform::TextureImage noise(int size, unsigned seed = 7);
    // RGB wood with the grain along x (u): fine lines and slow rings, tileable along x.
    static platform::TextureImage wood(int width, int height, unsigned seed = 11);
    // One channel: an atlas of `kNumberColumns` cells across, `cell` × `cell` texels each, where
    // cell n (left to right, then down) holds the ink of the number n centred in the square
    // that circumscribes the ball's number circle; cell 0 is blank. One 2D texture rather than
    // an array, which Mesa's software renderer samples far more slowly.
    static platform::TextureImage ballNumbers(int cell, int maxNumber);
    static constexpr int kNumberColumns = 4;
    static int numberRows(int maxNumber) { return (maxNumber + kNumberColumns) / kNumberColumns; }
};
