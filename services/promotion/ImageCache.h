#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Korb {

// Downloaded promotion pictures on disk, one file per address in a folder
// of their own under the data folder. A file is named after the SHA-256 of
// its address, never after the address's text, so no address can choose
// where a file lands or what it is called. Only bytes that decoded as a
// picture are ever written.
class ImageCache {
public:
    static constexpr std::string_view FOLDER = "promotion-cache";

    // The cache under that data folder.
    explicit ImageCache(std::filesystem::path dataFolder);

    // The file an address is kept in.
    std::filesystem::path PathOf(std::string_view url) const;
    std::optional<std::string> Read(std::string_view url) const;
    bool Write(std::string_view url, std::string_view bytes) const;
    void Remove(std::string_view url) const;
    const std::filesystem::path& folder() const { return folder_; }

    // "3f1a…": the lower-case hex SHA-256 of the text.
    static std::string Sha256Hex(std::string_view text);

private:
    std::filesystem::path folder_;
};

}  // namespace Korb
