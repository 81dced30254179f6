#pragma once
#include <array>
#include <functional>
#include <string>

#include "board/Configurations.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameplayController;

// The four lanterns beside the launcher. Bursts of a colour fill its lantern
// (the controller runs the fill); a full lantern, tapped, puts its power on
// the loaded bubble: red fire, blue water, green vine, yellow sun. Several
// lanterns can go on one shot, each once.
//
// Lanterns are numbered by the use type their button passes: 1 red, 2 blue,
// 3 green, 4 yellow. A lantern's level is the fill amount of its fill image
// (`redWater`...), 0..1; everything else about it is art.
class Bottle : public engine::Component {
public:
    static constexpr int RED = 1;
    static constexpr int BLUE = 2;
    static constexpr int GREEN = 3;
    static constexpr int YELLOW = 4;
    // A lantern can be used from this level on.
    static constexpr float FULL = 0.999f;

    // --- scene references, per lantern ---
    engine::GameObject* bottleRed = nullptr;
    engine::GameObject* bottleBlue = nullptr;
    engine::GameObject* bottleGreen = nullptr;
    engine::GameObject* bottleYellow = nullptr;
    engine::Animator* redAnim = nullptr;
    engine::Animator* blueAnim = nullptr;
    engine::Animator* greenAnim = nullptr;
    engine::Animator* yellowAnim = nullptr;
    // The level of each lantern.
    engine::Image* redWater = nullptr;
    engine::Image* blueWater = nullptr;
    engine::Image* greenWater = nullptr;
    engine::Image* yellowWater = nullptr;
    // Shown while the power goes onto the shot, and where a lantern-fill
    // bubble pops.
    engine::GameObject* redEffect = nullptr;
    engine::GameObject* blueEffect = nullptr;
    engine::GameObject* greenEffect = nullptr;
    engine::GameObject* yellowEffect = nullptr;
    // Played as the power leaves the lantern.
    engine::GameObject* ParticleRed = nullptr;
    engine::GameObject* ParticleBlue = nullptr;
    engine::GameObject* ParticleGreen = nullptr;
    engine::GameObject* ParticleYellow = nullptr;
    // Shown when a lantern-drain bubble empties the lantern.
    engine::GameObject* RedDrainExplosion = nullptr;
    engine::GameObject* BlueDrainExplosion = nullptr;
    engine::GameObject* GreenDrainExplosion = nullptr;
    engine::GameObject* YellowDrainExplosion = nullptr;
    // Shown while a power is being put on the shot.
    engine::GameObject* lastEffect = nullptr;
    // Found through GameplayController::Instance when left unset.
    GameplayController* gamePlayController = nullptr;
    engine::GameObject* booster = nullptr;
    engine::Image* BoosterIcon = nullptr;

    // --- art that follows the level (by use type - 1; any may be missing) ---
    // Drawn behind a lantern while it plays its active animation.
    std::array<engine::GameObject*, 4> glows{};
    // The light in the glass, cut to show the lantern's level.
    std::array<engine::Image*, 4> lights{};
    // The level as a number on the lantern ("40%"), for a player who cannot
    // judge the light.
    std::array<engine::Text*, 4> amounts{};
    // The flying particle of a lantern-fill bubble, by colour ID (0 blue,
    // 1 red, 2 yellow, 3 green), for when the prefab manager has none.
    std::array<engine::Template, 4> particleTemplates;

    // The sum of the bits of the lanterns put on the current shot (1 red,
    // 2 blue, 4 green, 8 yellow); the launch clears it.
    int EffectID = 0;

    // The once-per-level "lantern is full" tutorial.
    static inline int lastLevel = 0;
    static inline bool isShowed = false;

    // --- hooks of the screens above level play; unset, they do nothing ---
    // The refill offer of an empty lantern (the booster bar and the shop).
    std::function<void(Configurations::BoosterItem refill)> openRefillOffer;
    // The booster bar's aim filter, re-applied for the loaded bubble.
    std::function<void(int id, const std::string& shownPart, int useType)> reapplyAimFilter;
    // The tutorial's lantern counter: read, and lowered by one per use.
    std::function<int()> tutorialLanternCounter;
    std::function<void()> decreaseTutorialLanternCounter;
    // Shows the "lantern is full" tutorial (which sets isShowed and lastLevel).
    std::function<void()> showLanternFullTutorial;

    void Awake() override;
    // The lights and glows follow the levels and animations.
    void LateUpdate() override;

    // Lanterns with a fill rate are shown, the others hidden.
    void ShowBottles();
    // The shown lanterns play their appear animations (red, yellow, green, blue).
    void AppearBottles();
    // A tap on lantern `type`.
    void UseBottle(int type);
    // Lantern `type` may go on the current shot: not while a booster is
    // being applied, and each lantern once per shot.
    bool CheckValid(int type) const;
    // Puts one lantern's power on the loaded bubble and empties the lantern.
    engine::Routine UseBottleInside(engine::GameObject* effect, int powerId, engine::Animator* anim,
                                    engine::Image* water, engine::GameObject* particle, std::string deactiveName);
    // Drains a lantern: 0.02 every 0.02 s until it is empty.
    engine::Routine Reset(engine::Image* water);
    // A lantern-fill bubble of colour id popped at position.
    engine::Routine PopLanternFill(int id, engine::Vector3 position, engine::GameObject* effect);
    // The particle of colour id at position, flying to its lantern; null
    // without a template.
    engine::GameObject* GetParticle(int id, engine::Vector3 position);
    // A lantern-drain bubble burst: every shown lantern is emptied.
    void DrainLanterns();
    engine::Routine DrainLantern(int type);

    // What a lantern's amount label reads at a fill level.
    static std::string AmountText(float fill);

    // --- lookups by colour ID (0 blue, 1 red, 2 yellow, 3 green) ---
    // -1 for any other colour.
    static int UseTypeOfColour(int colourId);
    static int ColourOfUseType(int type);
    // The power bit of lantern `type` (0 for an unknown type).
    static int BitOfUseType(int type);
    engine::Image* WaterOfColour(int colourId) const;
    engine::Animator* AnimOfColour(int colourId) const;
    engine::GameObject* EffectOfColour(int colourId) const;
    engine::GameObject* BottleOfColour(int colourId) const;
    // The colour whose level water shows, or -1.
    int ColourOfWater(const engine::Image* water) const;
    // The level of lantern `type` (0 without one).
    float Fill(int type) const;
    // The active animation of the colour ("BlueActive"), empty for others.
    static std::string ActiveAnimation(int colourId);

private:
    struct Lantern {
        engine::GameObject* bottle;
        engine::Animator* anim;
        engine::Image* water;
        engine::GameObject* effect;
        engine::GameObject* particle;
        engine::GameObject* drain;
    };
    Lantern Of(int type) const;
    GameplayController* Controller() const;
    float RateOf(int type) const;
    engine::Routine HideAfter(engine::GameObject* object, double seconds);
    engine::Routine ShowLanternFullTutorial();
};
