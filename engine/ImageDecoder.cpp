/*
 * Checks what a picture's header claims before handing its bytes to the installed decoder.
 * HeaderSize tries PNG, then JPEG, reading only header fields; Decode refuses on that size first,
 * then calls the function held in Slot and compares the result with the header. Install has to
 * come before Decode, which otherwise fails with a reason.
 */
#include "engine/ImageDecoder.h"

#include <cstdint>

namespace engine {
namespace {

// A local static is built on first use, so Install also works during static initialization.
ImageDecoder::Function& Slot() {
    static ImageDecoder::Function decoder;
    return decoder;
}

// Goes through unsigned char because a signed char would turn 0xFF into 0xFFFFFFFF.
std::uint32_t Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
// Big-endian: bytes 0x01 0x02 give 258. Callers check the bounds first.
std::uint32_t Be16(std::string_view b, std::size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
std::uint32_t Be32(std::string_view b, std::size_t i) { return Be16(b, i) << 16 | Be16(b, i + 2); }

std::optional<ImageDecoder::Size> PngSize(std::string_view b) {
    // The signature, then the IHDR chunk, which must come first.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Width fills bytes 16 to 19 and height 20 to 23, which is why 24 bytes are required above.
    const std::uint32_t w = Be32(b, 16), h = Be32(b, 20);
    if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return ImageDecoder::Size{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the markers up to the first start-of-frame, which holds the size.
std::optional<ImageDecoder::Size> JpegSize(std::string_view b) {
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return std::nullopt;
        const std::uint32_t marker = Byte(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            // Moves a single byte, so the second 0xFF is read again as the start of a marker.
            ++i;
            continue;
        }
        const std::uint32_t length = Be16(b, i + 2);
        // C4, C8 and CC fall inside the range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Counted from the marker, height is at bytes 5 and 6 and width at 7 and 8, so nine
            // bytes are needed.
            if (i + 9 > b.size()) return std::nullopt;
            return ImageDecoder::Size{static_cast<int>(Be16(b, i + 7)), static_cast<int>(Be16(b, i + 5))};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two: a length of 16 moves i by
        // 18. The check above also rules out lengths too small to be real.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

void ImageDecoder::Install(Function decoder) { Slot() = std::move(decoder); }
bool ImageDecoder::Installed() { return static_cast<bool>(Slot()); }

std::optional<ImageDecoder::Size> ImageDecoder::HeaderSize(std::string_view bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

std::optional<DecodedImage> ImageDecoder::Decode(std::string_view bytes, std::string* error) {
    std::string why;
    const auto fail = [&](std::string reason) -> std::optional<DecodedImage> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const auto size = HeaderSize(bytes);
    if (!size) return fail("not a PNG or JPEG picture");
    if (size->width <= 0 || size->height <= 0 || size->width > MAX_SIDE || size->height > MAX_SIDE)
        return fail("a picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                    " pixels is larger than " + std::to_string(MAX_SIDE) + " a side");
    if (!Slot()) return fail("no picture decoder in this build");
    auto image = Slot()(bytes, why);
    if (!image) return fail(why.empty() ? "the picture cannot be decoded" : why);
    // Four bytes per pixel, so 2x3 expects 24. The casts come first to keep the product out of
    // int.
    const std::size_t expected = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
    if (image->width != size->width || image->height != size->height || image->rgba.size() != expected)
        return fail("the picture decoded to another size than its header states");
    return image;
}

}  // namespace engine
