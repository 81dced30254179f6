/*
 * Keeps a list of open scopes for each world, which OnEnable and OnDisable maintain.
 */
#include "engine/FocusScope.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {
namespace {
struct OpenScopes : WorldSystem {
    std::vector<FocusScope*> scopes;
};
}  // namespace

// Appending keeps the opening order, which settles ties between equal layers.
void FocusScope::OnEnable() { world().System<OpenScopes>().scopes.push_back(this); }

void FocusScope::OnDisable() {
    auto& scopes = world().System<OpenScopes>().scopes;
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

std::vector<FocusScope*> FocusScope::Open(const World& world) {
    const OpenScopes* open = world.FindSystem<OpenScopes>();
    // A world where no scope was ever enabled may have no list yet, which counts as none open.
    return open ? open->scopes : std::vector<FocusScope*>{};
}

}  // namespace engine
