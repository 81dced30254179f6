#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

class Sound;

// 16-bit PCM RIFF/WAVE, written byte by byte in little-endian order so the
// file is the same on any host.
class WavFile {
public:
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    static std::vector<std::uint8_t> Encode(const Sound& sound);
    static bool Write(const std::string& path, const Sound& sound);
    // Parses and validates a file; on failure returns nothing and says why.
    static std::optional<WavFile> Read(const std::string& path, std::string& error);

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace soundgen
