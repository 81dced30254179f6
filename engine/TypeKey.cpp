/*
 * Hands out small integer keys for C++ types and keeps two records indexed by them. Keys and hook
 * flags live in one registry shared by all threads and guarded by its mutex, while conversion
 * answers sit in a table per thread. Of must have handed out a key before its flags can be noted
 * or read.
 */
#include "engine/TypeKey.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<std::type_index, int> keys;
    std::vector<std::uint8_t> hooks;  // by key; 0 until noted
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

int TypeKey::Of(const std::type_info& type) {
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // The size is read before the insertion, so keys run 0, 1, 2 without gaps and can index
    // vectors.
    const auto [it, fresh] = r.keys.try_emplace(std::type_index(type), static_cast<int>(r.keys.size()));
    if (fresh) r.hooks.push_back(0);
    return it->second;
}

void TypeKey::NoteHooks(int key, std::uint8_t hooks) {
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // The top bit means noted: a type with no hooks stores 0x80, which HooksOf tells apart from 0
    // and answers as 0, not 3.
    r.hooks.at(static_cast<std::size_t>(key)) = static_cast<std::uint8_t>(hooks | 0x80);
}

std::uint8_t TypeKey::HooksOf(int key) {
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const std::uint8_t h = r.hooks.at(static_cast<std::size_t>(key));
    return (h & 0x80) ? static_cast<std::uint8_t>(h & kAllHooks) : static_cast<std::uint8_t>(kAllHooks);
}

std::int8_t& TypeKey::Slot(int from, int to) {
    // Owns the cells of this thread's table.
    thread_local std::vector<std::int8_t> storage;
    ConversionTable& table = table_;
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    if (f >= table.side || t >= table.side) {
        // Doubles until both keys fit: key 130 takes a side of 64 to 128, then 256.
        std::size_t side = std::max<std::size_t>(64, table.side);
        while (side <= std::max(f, t)) side *= 2;
        std::vector<std::int8_t> cells(side * side, -1);
        // Copied row by row because the stride changes: with side 64 growing to 128, cell (1, 0)
        // moves from index 64 to 128.
        for (std::size_t r = 0; r < table.side; ++r)
            std::copy_n(storage.begin() + static_cast<std::ptrdiff_t>(r * table.side), table.side,
                        cells.begin() + static_cast<std::ptrdiff_t>(r * side));
        storage = std::move(cells);
        table = {storage.data(), side};
    }
    return table.cells[f * table.side + t];
}

}  // namespace engine
