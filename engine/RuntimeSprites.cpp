/*
 * Holds the run-time pictures in one process-wide map that is created on first use. Each Set
 * overwrites or adds an entry under the next generation number, and a separate change count moves
 * on so that callers can drop results they looked up earlier.
 */
#include "engine/RuntimeSprites.h"

#include <map>

namespace engine {
namespace {

struct Entry {
    DecodedImage image;
    std::uint64_t generation = 0;
};
struct Registry {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t lastGeneration = 0;
    std::uint64_t changes = 0;
};
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void RuntimeSprites::Set(const std::string& name, DecodedImage image) {
    Registry& r = R();
    // The generation counter outlives the entries: a name set, removed and set again gets 1, then
    // 2, so a stale copy is still noticed.
    r.entries[name] = Entry{std::move(image), ++r.lastGeneration};
    ++r.changes;
}

void RuntimeSprites::Remove(std::string_view name) {
    if (const auto it = R().entries.find(name); it != R().entries.end()) R().entries.erase(it);
    ++R().changes;
}

bool RuntimeSprites::Has(std::string_view name) { return R().entries.find(name) != R().entries.end(); }

const DecodedImage* RuntimeSprites::Find(std::string_view name, std::uint64_t* generation) {
    const auto it = R().entries.find(name);
    if (it == R().entries.end()) return nullptr;
    if (generation) *generation = it->second.generation;
    return &it->second.image;
}

void RuntimeSprites::Clear() {
    R().entries.clear();
    ++R().changes;
}

std::uint64_t RuntimeSprites::changes() { return R().changes; }

}  // namespace engine
