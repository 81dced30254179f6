#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
}

class LevelSelectController;
class SelectLevel;

// Which sections of the level map are populated, and where each level's
// button is.
//
// The map is made of sections of seven level buttons, 800 canvas units
// apart. Section 0 is FirstMap with levels 1 to 7. Sections 1 to 42 are
// drawn on only six panels (MapList), recycled as the player scrolls:
// section m uses panel (m - 1) mod 6 placed at (0, 800 m), and its child k
// is level 7m + 1 + k. Level ids above 300 are hidden, so section 42 shows
// 295 to 300 and hides its seventh button. Only a window of six sections
// round the camera is populated; moving out of it reloads the panels
// behind a cloud cover.
class BranchPairSetup : public engine::Component {
public:
    static constexpr int MAXFULLMAP = 42;
    static constexpr int MAXLEVEL = 300;
    static constexpr int kButtonsPerSection = 7;
    static constexpr int kPanels = 6;
    static constexpr float kSectionHeight = 800;
    static constexpr engine::Vector2 kCloudTopPosition{0, 33220};

    // Where a level's button is: section 0 is FirstMap.
    struct Place {
        int section = 0;
        int child = 0;
        bool operator==(const Place&) const = default;
    };
    static Place PlaceOf(int id);
    // The level on a section's child (above MAXLEVEL: hidden).
    static int LevelAt(int section, int child);
    // The MapList panel that draws a section (1..42).
    static int PanelOf(int section) { return (section - 1) % kPanels; }
    // The section under a camera height, for the canvas's scale and the
    // screen's shape.
    static int SectionAt(float cameraY, float canvasScale, float percentScale);

    int maxMap = 42;
    int minMap = 36;
    bool needReload = true;

    // --- scene references (set by the scene builder) ---
    std::array<engine::GameObject*, kPanels> MapList{};
    engine::GameObject* FirstMap = nullptr;
    engine::GameObject* CloudTop = nullptr;
    engine::GameObject* CloudWaitLoading = nullptr;  // "CloudTopIn", "CloudBotIn", "CloudTopOut", "CloudBotOut"
    std::array<std::string, 2> CurrentIcon{};  // [0] the current level's button, [1] the others
    LevelSelectController* controller = nullptr;

    static inline int BtnCounter = 0;
    static inline int LoadCounter = 0;
    static inline bool allAvailableButtonViewed = false;

    // The positions the map starts from: the last visited, the new unlock
    // and the highest unlocked level's buttons, and the visit's star total.
    void SetLastPos();
    // Populates the window round the camera (needCheckFadein: the first
    // load, behind the scene's fade instead of the clouds).
    void LoadMap(bool needCheckFadein);
    void _StartSetupMap(int curMap, bool needCheckFadein);
    engine::Routine _StartLoad(bool needCheckFadein, bool isUp);
    // The button of a level; checkPos first moves its section's panel into
    // place, so the button's position is true.
    engine::GameObject* GetButtonObject(int id, bool checkPos);
    engine::GameObject* GetButton(int id) { return GetButtonObject(id, false); }
    SelectLevel* GetSelectLevel(int id, bool checkPos);

    // What a new visit of the map starts from (the home and game scenes
    // call it before they load the map).
    static void ResetAllValue();

private:
    void PlacePanel(int section);
    engine::GameObject* SectionRoot(int section) const;
    engine::GameObject* ButtonOf(int section, int child) const;
};
