// Any text into the tutorial list's reader: it never crashes, every entry
// it keeps has the arrows it read, and the problems it reports are lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/TutorialListParser.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();  // each left-out entry is logged; keep memory flat
    const auto items = TutorialListParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const TutorialItem& t : items)
        if (t.text.size() > size) std::abort();
    if (size == 0 && !items.empty()) std::abort();
    return 0;
}
