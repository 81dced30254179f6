#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class GameplayController;
class IBubbleBoard;

// The dotted aim line of the launcher. The line's object is turned to the
// aim direction; its dots sit along local +x under partsContainer. The
// extender, a child of partsContainer, carries the one reflected segment:
// the mirror image off a side wall, or the deflection off a bumper bubble.
// Hiding partsContainer hides the whole line, extender included.
//
// A bumper deflection the line shows is handed to the next launched bubble
// through the statics punchPosition and anglee; every line writes them, so
// the last line recomputed in a frame wins.
class ArrowController : public engine::CopyableComponent<ArrowController> {
public:
    // What a dot test found at a point.
    struct CheckPos {
        bool check = true;                 // the dot may be shown
        float angle = -1;                  // bumper hit: 90 angled, else the asked angle
        engine::Vector3 position{};        // bumper hit: the point; zero otherwise
    };

    // Where the shown deflection starts (zero: none) and where it heads.
    static inline engine::Vector3 punchPosition{};
    static inline float anglee = 0;

    // --- scene values ---
    int lengthNormal = 40;
    engine::Template DotObject;
    // Dot sprites: blue, red, yellow, green, any power, pink, purple.
    std::array<std::string, 7> colorPack{"aim_dot_blue",  "aim_dot_red",  "aim_dot_yellow", "aim_dot_green",
                                         "aim_dot_white", "aim_dot_pink", "aim_dot_purple"};
    engine::GameObject* extender = nullptr;
    engine::GameObject* partsContainer = nullptr;
    engine::Transform* startPoint = nullptr;
    GameplayController* gameplayController = nullptr;
    int LimitLevel = 4;

    // Dot slots of the reflected segment: 2 before LimitLevel, 20 from it on.
    int lengthExtend = 2;
    std::vector<engine::SpriteRenderer*> ArrowParts;
    std::vector<engine::SpriteRenderer*> extenderParts;
    // Index into colorPack the dots show; -1 until the first colouring.
    int currentID = -1;

    // State of one recompute.
    bool stopped = false;
    int needExtend = 0;  // 0 none, -1 left wall, 1 right wall, 2 bumper
    float bounceY = 0;

    // A copy of a line (the branch lines) takes over its own children here.
    void Awake() override;
    void Start() override;

    // Makes the dots of both segments; run once when a level starts.
    void CreateDots();
    // Recomputes which dots show along the line's current direction and
    // where the reflected segment goes. powerUp is the super aim's longer
    // reflected segment.
    void UpdateArrow(bool powerUp);
    // The dot test at a world point; angle is passed through for flat bumpers.
    CheckPos CheckDirection(engine::Vector3 pos, float angle);
    // Dots take the colour of the loaded bubble.
    void UpdateDotColor(int id, int effectID);
    void SetHighlightVisible(bool visible);

    // A copy of a line still names the original's container, segment and
    // dots: point them at this line's own children of the same names.
    void RebindToOwnTree();

    // What the dot test finds at a world point: open play area (or above
    // the top wall), a side wall (-1 left, 1 right), a bubble that stops the
    // line, or a bumper that deflects it.
    enum class Sight { Open, Wall, Bubble, AngledBumper, FlatBumper };
    static Sight Look(IBubbleBoard* board, engine::Vector3 pos, int& wallSide);
    // Main-line dots sit in slots kFirstDotSlot .. lengthNormal - 1, this far
    // from the line's origin along its direction.
    static constexpr int kFirstDotSlot = 2;
    static float DotDistance(int slot);

    // Sprite index for a bubble kind and power.
    static int DotColorIndex(int id, int effectID);
    // Deflected direction off a bumper for a shot heading theta degrees.
    static float DeflectedAngle(float theta, bool angledBumper);

private:
    IBubbleBoard* Board() const;
    engine::Vector3 LaunchPoint() const;
    void ClearDots();
    // Dot tests along the placed reflected segment.
    void UpdateExtenderDots(bool powerUp);
};
