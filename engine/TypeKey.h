#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// What is known of which component type converts to which: 1 yes, 0 no,
// -1 not yet asked. One square table per thread, so worlds on different
// threads never share a lock; it doubles when a key outgrows it. Plain
// data, so a thread reaches its own without a call.
struct ConversionTable {
    std::int8_t* cells;
    std::size_t side;
};

// Small whole numbers for component types, so the hot lookups (GetComponent,
// FindObjectsOfType, the world's per-type lists) compare integers instead of
// type_info objects, whose comparison falls back to comparing mangled names.
class TypeKey {
public:
    // The key of a type; the same type always gets the same key.
    static int Of(const std::type_info& type);
    template <class T>
    static int Of() {
        static const int key = Of(typeid(T));
        return key;
    }

    // Whether a component of the dynamic type `from` converts to T, found
    // once per pair of types with dynamic_cast on `sample`.
    template <class T>
    static bool Converts(int from, const Component* sample) {
        const int to = Of<T>();
        const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
        if (f < table_.side && t < table_.side) {
            const std::int8_t known = table_.cells[f * table_.side + t];
            if (known >= 0) return known == 1;
        }
        std::int8_t& slot = Slot(from, to);
        slot = dynamic_cast<const T*>(sample) ? 1 : 0;
        return slot == 1;
    }

    // What the hooks of a type do: whether it has its own Update and
    // LateUpdate (types added by generic code count as having both).
    enum Hooks : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kAllHooks = 3 };
    static void NoteHooks(int key, std::uint8_t hooks);
    static std::uint8_t HooksOf(int key);

private:
    static inline thread_local ConversionTable table_{nullptr, 0};
    static std::int8_t& Slot(int from, int to);
};

}  // namespace engine
