#include "engine/PointerTargets.h"

#include "engine/World.h"

namespace engine {
namespace {
// One slot per world, so two worlds (a test beside a running game) never
// see each other's targets.
class PointerTargetsSlot : public WorldSystem {
public:
    PointerTargets* targets = nullptr;
};
}  // namespace

void PointerTargets::Register(World& world, PointerTargets* targets) { world.System<PointerTargetsSlot>().targets = targets; }

void PointerTargets::Unregister(World& world, const PointerTargets* targets) {
    if (auto* slot = world.FindSystem<PointerTargetsSlot>(); slot && slot->targets == targets) slot->targets = nullptr;
}

PointerTargets* PointerTargets::Of(const World& world) {
    const auto* slot = world.FindSystem<PointerTargetsSlot>();
    return slot ? slot->targets : nullptr;
}

}  // namespace engine
