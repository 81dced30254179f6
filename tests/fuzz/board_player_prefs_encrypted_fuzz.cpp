// The encrypted save: any text either decrypts or is refused, and the first
// eight bytes of the input, used as a key, encrypt the rest so that it
// decrypts back to itself.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "board/PlayerPrefs.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzCheck.h"

using Utilities::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 8> key{};
    const std::size_t k = size < key.size() ? size : key.size();
    if (k > 0) std::memcpy(key.data(), data, k);
    const std::string_view rest(reinterpret_cast<const char*>(data) + k, size - k);

    if (const auto plain = PlayerPrefs::DecryptText(rest, key)) {
        PlayerPrefs::Table table;
        PlayerPrefs::ParseText(*plain, table);
    }
    const std::string cipher = PlayerPrefs::EncryptText(rest, key);
    const auto back = PlayerPrefs::DecryptText(cipher, key);
    FUZZ_CHECK(back && *back == rest);
    engine::Log::Clear();
    return 0;
}
