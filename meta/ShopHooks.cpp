/*
 * Keeps the one installed ShopHooks, the default at first and again after a null Install; each
 * Install destroys the previous object, so don't hold on to Current's reference.
 */
#include "meta/ShopHooks.h"

#include <utility>

#include "board/LevelProgress.h"

namespace {
std::unique_ptr<ShopHooks>& Slot() {
    static std::unique_ptr<ShopHooks> hooks = std::make_unique<ShopHooks>();
    return hooks;
}
}  // namespace

int ShopHooks::Coins() const { return LevelProgress::GetCoins(); }

ShopHooks& ShopHooks::Current() { return *Slot(); }

void ShopHooks::Install(std::unique_ptr<ShopHooks> hooks) {
    Slot() = hooks ? std::move(hooks) : std::make_unique<ShopHooks>();
}
