#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DecodedImage.h"

namespace engine {

// Turns the bytes of a PNG or JPEG picture into pixels, in memory. The
// engine has no decoder of its own: a backend that can decode installs one
// (the SDL backend's, see engine/sdl/SdlImageDecoder.h). Without one every
// picture is refused.
//
// Pictures come from outside (downloads), so the decoder checks the size a
// picture claims before it decodes: anything wider or taller than MAX_SIDE
// is refused without being unpacked.
class ImageDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    using Function = std::function<std::optional<DecodedImage>(std::string_view bytes, std::string& error)>;

    static void Install(Function decoder);
    static bool Installed();
    // The pixels, or nothing with `error` saying why.
    static std::optional<DecodedImage> Decode(std::string_view bytes, std::string* error = nullptr);
    // The size a PNG or JPEG header states, without decoding; nothing for
    // anything else (or a header cut short).
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> HeaderSize(std::string_view bytes);
};

}  // namespace engine
