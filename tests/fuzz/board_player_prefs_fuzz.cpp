// The saved-progress parser on any text, and the round trip: what it read,
// written and read again, is the same table.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/PlayerPrefs.h"
#include "engine/Log.h"
#include "tests/fuzz/FuzzCheck.h"

using Utilities::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::Table table;
    PlayerPrefs::ParseText(text, table);
    const std::string written = PlayerPrefs::WriteText(table);
    PlayerPrefs::Table again;
    FUZZ_CHECK(PlayerPrefs::ParseText(written, again));
    // The one thing the format cannot carry (see ParseText).
    for (const auto& entry : table) {
        const std::string& key = entry.first;
        const std::size_t blank = std::min(key.find_first_not_of(" \t\r\n"), key.size());
        if (key.substr(0, blank).find_first_of("\r\n") != std::string::npos) {
            engine::Log::Clear();
            return 0;
        }
    }
    // NaN is the one value unequal to itself; compare the text instead.
    FUZZ_CHECK(PlayerPrefs::WriteText(again) == written);
    FUZZ_CHECK(again.size() == table.size());
    engine::Log::Clear();
    return 0;
}
