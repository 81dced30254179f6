/*
 * Turns a bubble kind into the template drawn for it, and a tutorial field name into its text.
 * BubbleCatalogue decides which slot, index and angle a kind has at the current level; the code
 * here maps that answer onto the template fields. Static calls go through _instance, which is set
 * in Awake and cleared in OnDestroy, and they return an empty visual, nullopt or -1 while there is
 * no manager. A slot that cannot be found ends at one shared empty template.
 */
#include "board/BubblePrefabManager.h"

#include <algorithm>

#include "board/BubbleCatalogue.h"
#include "board/GlobalData.h"
#include "engine/Localization.h"

namespace {
// Lives as long as the program, so functions that return a reference can hand it out for
// "nothing".
const engine::Template kNone;

// The sign is tested before the cast, since -1 as a size_t would be a huge index.
const engine::Template& At(const std::vector<engine::Template>& slots, int index) {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)] : kNone;
}
}  // namespace

// The defaults go in at construction, so whatever fills the component later can overwrite them.
// emplace keeps the first text if a field is listed twice.
BubblePrefabManager::BubblePrefabManager() {
    for (const TutorialTextEntry& e : BubbleCatalogue::TutorialTextDefaults())
        tutorialTexts.emplace(std::string(e.field), std::string(e.text));
}

void BubblePrefabManager::Awake() { _instance = this; }

void BubblePrefabManager::OnDestroy() {
    // Nobody may reach a manager that is gone with its scene.
    if (_instance == this) _instance = nullptr;
}

const engine::Template& BubblePrefabManager::NormalSlot(int index) const {
    // An empty colour slot draws the first colour rather than nothing.
    const engine::Template& slot = At(NormalBubblePrefabs, index);
    // An index outside the list takes this path too, because At returns the unnamed kNone. If slot
    // 0 is missing as well, the result is kNone.
    return slot.name().empty() ? At(NormalBubblePrefabs, 0) : slot;
}

BubbleVisual BubblePrefabManager::GetBubbleWithID(int id, int& arg) const {
    const BubbleTemplateRef ref = BubbleCatalogue::ResolveTemplate(id, GlobalData::GetCurrentLevel(), arg);
    // The explicit reference return type avoids a copy of the template on each branch; the one
    // copy is made when the BubbleVisual is built.
    const auto pick = [&]() -> const engine::Template& {
        using T = BubbleTemplate;
        switch (ref.slot) {
            case T::NormalBubble: return NormalSlot(ref.index);
            case T::Fire: return firePrefab;
            case T::Water: return waterPrefab;
            case T::Leaf: return leafPrefab;
            case T::Sun: return sunPrefab;
            case T::Rainbow: return rainbowPrefab;
            case T::Metal: return metalPrefab;
            case T::Spike: return spikePrefab;
            case T::Ice: return icePrefab;
            case T::Special: return At(SpecialPrefabs, ref.index);
            case T::DragonEgg: return dragonEgg;
            case T::Chain16: return chain16Prefab;
            case T::Chain35: return chain35Prefab;
            case T::Chain38: return chain38Prefab;
            case T::Lock19: return lock19Prefab;
            case T::Lock44: return lock44Prefab;
            case T::Lock47: return lock47Prefab;
            case T::Bumper: return At(BumperPrefabs, ref.index);
            case T::Question: return Question;
            case T::LanternDrain: return LanternDrain;
            case T::Gift: return giftPrefab;
            case T::Smoke: return smokePrefab;
            case T::Cannon: return cannonPrefab;
            case T::Transparent: return transparentPrefab;
            case T::Kid: return KidPrefab;
            case T::DragonEffect: return dragonEffect;
            case T::ScoredText: return scoredTextPrefab;
            case T::Dog: return DogPrefab;
            case T::Plus: return PlusPrefab;
            case T::Unknown: break;
        }
        // Reached for T::Unknown, so the visual comes back with an empty prefab.
        return kNone;
    };
    return {pick(), ref.angleZ};
}

BubbleVisual BubblePrefabManager::GetPrefab(int id, int& arg) {
    return _instance ? _instance->GetBubbleWithID(id, arg) : BubbleVisual{};
}

int BubblePrefabManager::GetRandomNormalBubble() const {
    return BubbleCatalogue::GetRandomNormalBubble(GlobalData::GetCurrentLevel());
}

std::string BubblePrefabManager::GetBubbleNameWithID(int, int&) const { return At(NormalBubblePrefabs, 0).name(); }

std::optional<std::string> BubblePrefabManager::GetPrefabName(int id, int& arg) {
    if (!_instance) return std::nullopt;
    return _instance->GetBubbleNameWithID(id, arg);
}

// An unknown field gives an empty string, so GetTutorialText returns nullopt only when there is no
// manager, not when the name is wrong.
std::string BubblePrefabManager::GetTutorialDesc(const std::string& var) const {
    const auto it = tutorialTexts.find(var);
    if (it == tutorialTexts.end()) return {};
    // The stored text is the key of its translation.
    std::string translated = engine::Localization::Get(it->second);
    // Without a translation the key itself is shown, as it is already readable text.
    return translated.empty() ? it->second : translated;
}

std::optional<std::string> BubblePrefabManager::GetTutorialText(const std::string& var) {
    if (!_instance) return std::nullopt;
    return _instance->GetTutorialDesc(var);
}

// With duplicates the first position counts.
int BubblePrefabManager::IndexOf(const std::string& str) const {
    const auto it = std::find(TutorialList.begin(), TutorialList.end(), str);
    return it == TutorialList.end() ? -1 : static_cast<int>(it - TutorialList.begin());
}

int BubblePrefabManager::GetIndexOf(const std::string& str) {
    return _instance ? _instance->IndexOf(str) : -1;
}
