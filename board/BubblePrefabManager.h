#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

// A visual template as the prefab manager hands it out. The three
// orientations of a lock, chain or bumper share one template; angle is the
// Euler z (degrees) the instance is turned to. Whoever instantiates the
// template applies it (Bubble::SetBubbleColor does).
struct BubbleVisual {
    engine::Template prefab;
    float angle = 0.0f;
    explicit operator bool() const { return static_cast<bool>(prefab); }
};

// The table from a bubble kind to the template drawn for it, plus the
// tutorial texts. One per scene; the last one to wake becomes _instance.
// The template fields are scene data: the "BubblePrefabManager" template
// (BubbleTemplates) fills them with the game's visuals.
class BubblePrefabManager : public engine::Component {
public:
    static inline BubblePrefabManager* _instance = nullptr;

    // Colour slots: 0 blue, 1 red, 2 yellow, 3 green, 4 fifth colour, 5 purple, 6 pink.
    std::vector<engine::Template> NormalBubblePrefabs;
    engine::Template firePrefab;
    engine::Template waterPrefab;
    engine::Template leafPrefab;
    engine::Template sunPrefab;
    engine::Template rainbowPrefab;
    engine::Template metalPrefab;
    engine::Template spikePrefab;
    engine::Template icePrefab;
    // [2] the death bubble, [3] the cloud.
    std::vector<engine::Template> SpecialPrefabs;
    engine::Template dragonEgg;
    engine::Template chain16Prefab;
    engine::Template chain35Prefab;
    engine::Template chain38Prefab;
    engine::Template lock19Prefab;
    engine::Template lock44Prefab;
    engine::Template lock47Prefab;
    // Three bumper styles.
    std::vector<engine::Template> BumperPrefabs;
    engine::Template Question;
    engine::Template LanternDrain;
    engine::Template LanternFill;
    engine::Template giftPrefab;
    engine::Template smokePrefab;
    engine::Template cannonPrefab;
    // Drawn for a neutralised bad bubble (999).
    engine::Template transparentPrefab;
    engine::Template KidPrefab;
    engine::Template dragonEffect;
    engine::Template scoredTextPrefab;
    engine::Template DogPrefab;
    engine::Template PlusPrefab;

    // Effects and counters that other screens spawn.
    engine::Template ComboPrefab;
    engine::Template CoinPrefab;
    engine::Template CloudExplosion;
    engine::Template LanternDrainExplosion;
    engine::Template BombPrefab;
    engine::Template giftExplosion;
    engine::Template RedParticle;
    engine::Template BlueParticle;
    engine::Template GreenParticle;
    engine::Template YellowParticle;
    engine::Template face;
    engine::Template Particle;

    // Tutorial keys, in the order the tutorials are numbered.
    std::vector<std::string> TutorialList;
    // The tutorial text fields by field name ("tutorial_1_1_1", ...), preset
    // with the game's default texts; a scene may replace any of them.
    std::map<std::string, std::string, std::less<>> tutorialTexts;

    BubblePrefabManager();

    void Awake() override;
    void OnDestroy() override;

    // The template of kind id. arg is written only when the kind is unknown:
    // it gets the colour 0..3 the bubble becomes (callers preset it to -1).
    BubbleVisual GetBubbleWithID(int id, int& arg) const;
    // _instance->GetBubbleWithID, or nothing without a manager.
    static BubbleVisual GetPrefab(int id, int& arg);

    // A colour slot drawn for the current level: 0..3 up to level 210, 0..5 after.
    int GetRandomNormalBubble() const;

    // The name of the first colour template, whatever the kind.
    std::string GetBubbleNameWithID(int id, int& arg) const;
    static std::optional<std::string> GetPrefabName(int id, int& arg);

    // The text of the tutorial field named var, translated when the
    // localization table has a translation for it.
    std::string GetTutorialDesc(const std::string& var) const;
    static std::optional<std::string> GetTutorialText(const std::string& var);

    // Position of str in TutorialList, or -1.
    int IndexOf(const std::string& str) const;
    static int GetIndexOf(const std::string& str);

private:
    const engine::Template& NormalSlot(int index) const;
};
