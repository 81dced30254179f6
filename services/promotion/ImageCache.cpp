/*
 * Stores picture bytes on disk under names hashed from their addresses. Read, Write and Remove all
 * find their file through PathOf, so the same address text leads to the same file. The object
 * holds only the folder path, and Write creates that folder when it is missing.
 */
#include "services/promotion/ImageCache.h"

#include <nettle/sha2.h>

#include <fstream>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace Korb {

ImageCache::ImageCache(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / FOLDER) {}

std::string ImageCache::Sha256Hex(std::string_view text) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (std::uint8_t b : digest) {
        // High four bits first: 0x3f gives "3" then "f", so 32 bytes make 64 characters.
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::filesystem::path ImageCache::PathOf(std::string_view url) const { return folder_ / (Sha256Hex(url) + ".img"); }

std::optional<std::string> ImageCache::Read(std::string_view url) const {
    std::ifstream in(PathOf(url), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, while one that cannot be opened gives nothing.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool ImageCache::Write(std::string_view url, std::string_view bytes) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !engine::AtomicFile::Write(PathOf(url), bytes)) {
        engine::Log::Write("Cannot keep a promotion picture in " + folder_.string());
        return false;
    }
    return true;
}

void ImageCache::Remove(std::string_view url) const { engine::AtomicFile::Remove(PathOf(url)); }

}  // namespace Korb
