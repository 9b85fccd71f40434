#pragma once
// The renderer's textures, made by our code at start-up so that the game ships no image files:
// tileable noise for the cloth's weave and the wood's figure, wood grain for the rails, and the
// numbers printed in the balls' white circles.

#include "platform/TextureImage.h"

namespace platform {

class ProceduralTextures {
public:
    // RGBA, tileable, `size` a power of two: R fine fibre grain, G soft mottling a few texels
    // across, B broad low-frequency clouds, A a second fine grain.
    static TextureImage noise(int size, unsigned seed = 7);
    // RGB wood with the grain along x (u): fine lines and slow rings, tileable along x.
    static TextureImage wood(int width, int height, unsigned seed = 11);
    // One channel, `maxNumber + 1` layers of size × size: layer n holds the ink of the number n
    // centred in the square that circumscribes the ball's number circle; layer 0 is blank.
    static TextureImage ballNumbers(int size, int maxNumber);
};

}  // namespace platform
