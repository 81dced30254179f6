#pragma once
#include <cstddef>
#include <new>
#include <type_traits>

namespace engine {

struct DrawLook;

// An object's look, asked every frame it is drawn: a function and what it
// found of the object, kept inside this value. The renderer keeps one for
// each object it draws and asks them all in every frame; kept on the heap
// (as a std::function keeps a larger capture) each would be one more read
// from memory the frame no longer has in its cache.
class ObjectLook {
public:
    static constexpr std::size_t kBytes = 72;

    ObjectLook() = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, ObjectLook> && std::is_invocable_v<const F&, DrawLook&>)
    ObjectLook(F f) {  // NOLINT: made from a lambda as a std::function would be
        static_assert(sizeof(F) <= kBytes && alignof(F) <= alignof(std::max_align_t), "what the look keeps must fit in it");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "what the look keeps is copied as bytes: pointers and plain values only");
        ::new (static_cast<void*>(data_)) F(f);
        call_ = [](const void* data, DrawLook& look) { (*std::launder(static_cast<const F*>(data)))(look); };
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(DrawLook& look) const { call_(data_, look); }

private:
    alignas(std::max_align_t) unsigned char data_[kBytes]{};
    void (*call_)(const void*, DrawLook&) = nullptr;
};

}  // namespace engine
