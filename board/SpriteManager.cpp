/*
 * Answers a colour number with a picture name, from one component or, in the static form, from the
 * last one enabled.
 */
#include "board/SpriteManager.h"

namespace {
constexpr int kLastColourSprite = 4;
}  // namespace

void SpriteManager::OnEnable() { _instance = this; }

// A newer manager that has taken the slot keeps it.
void SpriteManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

std::optional<std::string> SpriteManager::GetSpriteWithID(int id) const {
    if (id < 0 || id > kLastColourSprite || id >= static_cast<int>(BubbleSprites.size())) return std::nullopt;
    return BubbleSprites[static_cast<std::size_t>(id)];
}

std::optional<std::string> SpriteManager::GetSprite(int id) {
    return _instance ? _instance->GetSpriteWithID(id) : std::nullopt;
}
