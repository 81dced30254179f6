#pragma once
#include <string>
#include <utility>
#include <vector>

// One arrow of a tutorial: where it stands and which way it points. The
// anchor names the thing it points at (a lantern, the swap bubble, a
// booster button) so the game can find it where the screen has it.
struct TutorialArrowItem {
    std::string hudAnchor;
    std::string hudSUIButtonOverride;
    int direction = 0;  // 0 up, 1 down, 2 left, 3 right
    float xloc = 0;
    float yloc = 0;
};

// One entry of the "TutorialList" resource: which level and moment it
// shows at, what ends it, what it says and points at, and what it does for
// the player (lanterns filled, a booster given).
struct TutorialItem {
    int tutorialAppear = 0;
    int dismissMethod = 0;
    int world = 0;
    int level = 0;
    float xloc = 0;
    float yloc = 0;
    bool showOnce = false;
    bool disableGameInput = false;
    bool fillSnake = false;     // green lantern
    bool fillHorz = false;      // blue lantern
    bool fillBomb = false;      // red lantern
    bool fillFirework = false;  // yellow lantern
    std::string text;           // name of the hint text
    std::string useArtPrefab;   // "" for the plain text box, else the card
    std::vector<TutorialArrowItem> tutorialArrows;
    std::string sui;  // the booster or protector the tutorial names, or ""

    TutorialItem() = default;
    TutorialItem(int world_, int level_, int tutorialAppear_, int dismissMethod_, bool showOnce_,
                 bool disableGameInput_, bool fillSnake_, float xloc_, float yloc_, bool fillHorz_, bool fillBomb_,
                 bool fillFirework_, std::string text_, std::string useArtPrefab_,
                 std::vector<TutorialArrowItem> tutorialArrows_, std::string sui_)
        : tutorialAppear(tutorialAppear_),
          dismissMethod(dismissMethod_),
          world(world_),
          level(level_),
          xloc(xloc_),
          yloc(yloc_),
          showOnce(showOnce_),
          disableGameInput(disableGameInput_),
          fillSnake(fillSnake_),
          fillHorz(fillHorz_),
          fillBomb(fillBomb_),
          fillFirework(fillFirework_),
          text(std::move(text_)),
          useArtPrefab(std::move(useArtPrefab_)),
          tutorialArrows(std::move(tutorialArrows_)),
          sui(std::move(sui_)) {}

    // The world and the level within it (1..10) of a level number: level
    // 20 is world 2, level 10; level 21 is world 3, level 1.
    static int WorldOf(int level) { return (level + 9) / 10; }
    static int LevelInWorldOf(int level) { return (level - 1) % 10 + 1; }
    bool IsFor(int levelNumber) const {
        return levelNumber >= 1 && world == WorldOf(levelNumber) && level == LevelInWorldOf(levelNumber);
    }
};
