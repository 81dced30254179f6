/*
 * Hashes the seed with a running count to choose one of three sprite names, and gives it to the
 * object's SpriteRenderer or, failing that, its Image.
 */
#include "meta/GameSceneRandomizeControl.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

int GameSceneRandomizeControl::Pick(std::uint64_t seed, std::uint64_t n) {
    // splitmix64: every bit of the seed and the count reaches the answer.
    std::uint64_t z = seed + (n + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z % 3);
}

void GameSceneRandomizeControl::Awake() {
    // The count is static and goes up with each scene: the first uses n = 0, the next n = 1.
    const std::string& chosen = sprites[static_cast<std::size_t>(Pick(engine::Random::CurrentSeed(), picks_++))];
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = chosen;
    else if (auto* image = GetComponent<engine::Image>()) image->sprite = chosen;
}
