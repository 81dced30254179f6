#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The bird that crosses the screen when a shot carries all four powers. The
// effect player makes four bird copies; the one carrying this component
// leads the other three: they take off together and go together.
class BirdFly : public engine::CopyableComponent<BirdFly> {
public:
    static inline BirdFly* instance = nullptr;

    // The animator of this bird (its own object's when left unset).
    engine::Animator* anim = nullptr;
    // The three other copies, set by whoever made them; empty slots are skipped.
    std::array<engine::GameObject*, 3> otherBirds{};

    void Awake() override;
    void OnDestroy() override;

    // Every bird's animator gets its "fly" flag.
    void FlyGo();
    // This bird and the other three are removed.
    void disableGo();
};
