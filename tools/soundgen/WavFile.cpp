/*
 * Turns a sound into the bytes of a 16-bit WAV file and reads such files back with strict checks.
 * Writing builds the whole image in memory before saving it. Reading loads the whole file, walks
 * its chunks and returns at the first data chunk, which must follow a format chunk. The byte
 * readers do no bounds checks, so the parser has to prove a range is inside the buffer before
 * calling them.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Sound.h"

namespace soundgen {
namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// Copies exactly four characters, so the tag must have at least that many; "fmt " needs its
// trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t Get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8;
}
std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at) { return Get16(in, at) | Get16(in, at + 2) << 16; }
bool TagIs(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}
}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const Sound& sound) {
    const auto channels = static_cast<std::uint32_t>(sound.Channels());
    const auto dataBytes = static_cast<std::uint32_t>(sound.Data().size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. With 200 data
    // bytes the file is 244 long and this field holds 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, kRate);
    Put32(out, kRate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : sound.Data()) {
        // Symmetric range: -32768 never appears, so full scale means clipping.
        const long q = std::clamp(std::lround(static_cast<double>(s) * 32767.0), -32767L, 32767L);
        // Going through the unsigned 16-bit type keeps the two's complement pattern: -1 becomes
        // 0xffff.
        Put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    return out;
}

bool WavFile::Write(const std::string& path, const Sound& sound) {
    const std::vector<std::uint8_t> bytes = Encode(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// On success error keeps whatever text the caller passed in.
std::optional<WavFile> WavFile::Read(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The 12-byte minimum tested above keeps this subtraction from wrapping.
    if (Get32(in, 4) != in.size() - 8) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::uint32_t size = Get32(in, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body is at most the file size, so the subtraction cannot
        // wrap. Comparing against the remaining bytes also avoids overflowing body + size.
        if (size > in.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagIs(in, at, "fmt ")) {
            // The size test comes first because the fields read below extend to byte 15 of the
            // body. Longer format chunks are accepted and their extra bytes ignored.
            if (size < 16 || Get16(in, body) != 1) {
                error = "format is not integer PCM";
                return std::nullopt;
            }
            wav.channels = static_cast<int>(Get16(in, body + 2));
            wav.rate = static_cast<int>(Get32(in, body + 4));
            wav.bits = static_cast<int>(Get16(in, body + 14));
            const std::uint32_t align = Get16(in, body + 12);
            const std::uint32_t byteRate = Get32(in, body + 8);
            if (align != static_cast<std::uint32_t>(wav.channels * wav.bits / 8) ||
                byteRate != static_cast<std::uint32_t>(wav.rate) * align) {
                error = "inconsistent block align or byte rate";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(in, at, "data")) {
            // Sample width and channel count come from the format chunk, so the data cannot be
            // judged without it.
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return std::nullopt;
            }
            if (wav.bits != 16) {
                error = "samples are not 16-bit";
                return std::nullopt;
            }
            // A frame is two bytes per channel, so 6 bytes of stereo data are refused. The floor
            // of 1 avoids dividing by zero when the header gives no channels.
            if (size % static_cast<std::uint32_t>(2 * std::max(wav.channels, 1)) != 0) {
                error = "data is not a whole number of frames";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get16(in, body + 2 * i)));
            return wav;
        }
        // Unknown chunks are skipped. Bodies are padded to even length: a 5-byte body at 20 puts
        // the next chunk at 26.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

}  // namespace soundgen
