#pragma once

namespace engine {

// The picture decoder of SDL_image for engine::ImageDecoder: PNG and JPEG
// from memory into RGBA pixels. Needs no window; the game installs it at
// start whichever backend then runs.
class SdlImageDecoder {
public:
    static void Install();
};

}  // namespace engine
