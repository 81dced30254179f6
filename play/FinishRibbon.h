#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// What the level's end banner says: a won level's ribbon lights the stars
// the score earned and reads "Level complete"; a lost one says why. It sits
// on the banner object the "Win" and "Lose" clips play on, and keeps its
// words and stars hidden until one of them is shown.
class FinishRibbon : public engine::Component {
public:
    static constexpr const char* kWonText = "Level complete";
    static constexpr const char* kOutOfShotsText = "Out of shots";
    static constexpr const char* kLostText = "Level failed";
    // The earned stars light one after another.
    static constexpr float kStarStep = 0.3f;

    // --- scene references (set by the scene builder) ---
    engine::Text* title = nullptr;
    std::array<engine::GameObject*, 3> stars{};  // the star slots, shown on a win
    std::array<engine::GameObject*, 3> lit{};    // each slot's earned star, a child of it

    // A win with `earned` stars (1 to 3).
    void ShowWin(int earned);
    // A loss: `outOfShots` when the shots ran out, not a death bubble.
    void ShowLose(bool outOfShots);
    int litStars() const;

private:
    engine::Routine LightStars(int earned);
};
