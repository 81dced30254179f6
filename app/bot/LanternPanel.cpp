#include "app/bot/LanternPanel.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

// The lantern component comes with its own part of the game. Until it is
// in the tree the panel has nothing to work; once it is, the bot reads its
// fill images and taps its buttons through the names the lantern design
// gives them, and whatever of those it does not find it leaves alone.
#if __has_include("play/Bottle.h")
#include "play/Bottle.h"
#define BOT_HAS_LANTERNS 1
#endif

namespace {

// A lantern counts as full from this fill on (the lantern's own rule).
constexpr float kFull = 0.999f;
// The number each lantern's button passes, red, blue, green, yellow.
constexpr int kUseType[LanternPanel::kCount] = {1, 2, 3, 4};

float FillRate(const GameManager& gm, int lantern) {
    switch (lantern) {
        case 0: return gm.bombFill;
        case 1: return gm.horzFill;
        case 2: return gm.snakeFill;
        default: return gm.fireFill;
    }
}

#ifdef BOT_HAS_LANTERNS
template <class Image>
float FillOf(const Image* image) {
    if constexpr (requires { image->fillAmount(); }) return image ? image->fillAmount() : 0.0f;
    else return 0.0f;
}

template <class B>
float LanternFill(const B& bottle, int lantern) {
    if constexpr (requires { bottle.redWater; bottle.blueWater; bottle.greenWater; bottle.yellowWater; }) {
        switch (lantern) {
            case 0: return FillOf(bottle.redWater);
            case 1: return FillOf(bottle.blueWater);
            case 2: return FillOf(bottle.greenWater);
            default: return FillOf(bottle.yellowWater);
        }
    }
    return 0.0f;
}

template <class B>
bool LanternValid(B& bottle, int type) {
    if constexpr (requires { bottle.CheckValid(type); }) return bottle.CheckValid(type);
    else return true;
}

template <class B>
bool TapLantern(B& bottle, int type) {
    if constexpr (requires { bottle.UseBottle(type); }) {
        bottle.UseBottle(type);
        return true;
    }
    return false;
}

Bottle* BottleOf(const GameplayController& c) {
    if (!c.bottles) return nullptr;
    if (Bottle* b = c.bottles->GetComponent<Bottle>()) return b;
    return c.bottles->GetComponentInChildren<Bottle>(true);
}
#endif

}  // namespace

bool LanternPanel::Available() const {
#ifdef BOT_HAS_LANTERNS
    return BottleOf(controller_) != nullptr;
#else
    return false;
#endif
}

bool LanternPanel::Ready(int lantern) const {
    if (lantern < 0 || lantern >= kCount) return false;
    const GameManager* gm = controller_.gameManager();
    if (!gm || FillRate(*gm, lantern) <= 0.0f) return false;
#ifdef BOT_HAS_LANTERNS
    Bottle* bottle = BottleOf(controller_);
    return bottle && LanternFill(*bottle, lantern) >= kFull && LanternValid(*bottle, kUseType[lantern]);
#else
    return false;
#endif
}

bool LanternPanel::Use(int lantern) {
    if (lantern < 0 || lantern >= kCount) return false;
#ifdef BOT_HAS_LANTERNS
    if (Bottle* bottle = BottleOf(controller_)) return TapLantern(*bottle, kUseType[lantern]);
#endif
    return false;
}
