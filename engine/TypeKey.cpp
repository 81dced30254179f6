#include "engine/TypeKey.h"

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
    const auto [it, fresh] = r.keys.try_emplace(std::type_index(type), static_cast<int>(r.keys.size()));
    if (fresh) r.hooks.push_back(0);
    return it->second;
}

void TypeKey::NoteHooks(int key, std::uint8_t hooks) {
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> hold(r.lock);
    r.hooks.at(static_cast<std::size_t>(key)) = static_cast<std::uint8_t>(hooks | 0x80);
}

std::uint8_t TypeKey::HooksOf(int key) {
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const std::uint8_t h = r.hooks.at(static_cast<std::size_t>(key));
    return (h & 0x80) ? static_cast<std::uint8_t>(h & kAllHooks) : static_cast<std::uint8_t>(kAllHooks);
}

std::int8_t& TypeKey::Slot(int from, int to) {
    // One table per thread: worlds on different threads never share a lock.
    thread_local std::vector<std::vector<std::int8_t>> table;
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    if (table.size() <= f) table.resize(f + 1);
    auto& row = table[f];
    if (row.size() <= t) row.resize(t + 1, -1);
    return row[t];
}

}  // namespace engine
