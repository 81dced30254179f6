#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

class IGameplayController;
struct BubbleVisual;

// The component of every bubble object: on the board, in the shooter queue
// and in flight. It carries the bubble's identity numbers (see
// BubbleCatalogue), its grid cell and neighbour links, the marks the board's
// searches leave on it, and its visual parts.
//
// The visual is a child object built from the prefab manager's template for
// the bubble's kind (ShowingPart); accessories (the bubble inside a lock or
// chain, the question overlay, a kid, the Bandit, a plus sign, a lantern
// fill) hang under the visual.
class Bubble : public engine::Component {
public:
    // Cell pitch, hit distance and visual scale. The gameplay controller
    // recomputes them from the camera when a level starts.
    static inline float BUBBLE_RADIUS = 0.43f;
    static inline float BUBBLE_COLLIDE_RADIUS = 0.32f;
    static inline float BUBBLE_SCALE = 1.0f;

    // Marks of the board's match and support searches.
    bool isVisited = false;
    bool isAddedToContainer = false;

    // The visible bubble, a child of this object.
    engine::GameObject* ShowingPart = nullptr;
    // Lock or chain inner bubble, question overlay, kid, Bandit, plus sign or
    // lantern fill; a child of ShowingPart.
    engine::GameObject* AccessoryPart = nullptr;
    // Power overlays. They all point at ShowingPart until a lantern power is
    // attached to the shot.
    engine::GameObject* firePart = nullptr;
    engine::GameObject* vinePart = nullptr;
    engine::GameObject* sunPart = nullptr;
    engine::GameObject* waterPart = nullptr;

    // Rainbow and dragon overlays of a shooter bubble (boosters).
    engine::GameObject*& _rainbowPart() { return rainbowPart; }
    engine::GameObject*& _dragonPart() { return dragonPart; }

    int ID = 0;
    int special = 0;
    int subID = 0;
    int dataValue = -1;
    // Index of the level entry this bubble was built from.
    int counterID = 0;
    // Grid cell; -1 until the bubble is placed.
    int _positionX = -1;
    int _positionY = -1;
    // Last board bubble this shot met in flight.
    Bubble* touchedBubble = nullptr;
    // A burst thaws frozen neighbours only when this is 0. The bubble
    // template sets it; nothing else does.
    int KillID = -1;
    int effectID = 0;
    int FrostedState = 0;
    int Lock = 0;
    // Leaving the board (burst or fall).
    bool markedToKill = false;
    // Queued by a touch rule or a power.
    bool isInSpecialList = false;
    // The shot has bounced off a bumper or a punch point.
    bool isBounced = false;
    // Burst without playing its accessory or power.
    bool isForceKill = false;

    // Grid neighbours, kept symmetric by the board.
    std::vector<Bubble*> linkedBubbles;
    // Chain pieces this lock frees.
    std::vector<Bubble*> ChainList;
    IGameplayController* gameplayController = nullptr;

    // Flying or tweening.
    bool isMoving = false;
    // Flight step.
    engine::Vector2 velocity{};
    // The shot has bounced off a side wall.
    bool metWall = false;
    // Origin of the burst wave and this bubble's delay in it (0.05 s steps).
    Bubble* rootDelay = nullptr;
    int dieDelayCount = 0;

    // ShowingPart's transform and animator.
    engine::Transform* s_transform = nullptr;
    engine::Animator* anim = nullptr;
    // The bubble's own physics body, when its template has one; falls add
    // one when it is missing.
    engine::Rigidbody2D* rigid = nullptr;

    // Wall test called on every flight step: 0 nothing, 1 left wall, 2 right wall.
    using MotionCallback = std::function<int(engine::Vector3 position, Bubble* bubble)>;
    MotionCallback& MotionDelegate() { return motionDelegate; }

    bool IsBlured() const { return isBlured; }
    void SetBlured(bool blured) { isBlured = blured; }

    void Awake() override;

    // Builds the visual for kind typeId. A question bubble (26) becomes a
    // random colour 0..3 with dataValue 26 under a question overlay; an
    // unknown kind becomes a plain colour (the prefab manager logs it).
    // animateTouch is kept for callers and has no effect.
    void SetBubbleColor(int typeId, int special, bool animateTouch, int subID, int value);
    // Elemental kinds (5 fire, 6 water, 7 vine, 8 sun) add their power bit.
    // Answers true when the bubble now carries all four (15): the caller
    // loading powers onto the shot then has the effect player make the bird.
    bool UpdateEffectID(int id);

    bool IsNormalID() const;
    // Chain and lock tests also set Lock to the variant's orientation (1, 3, 2).
    bool IsChain();
    bool IsLock();
    bool IsABounce() const;
    bool IsSmoke() const;
    bool IsCannon() const;

private:
    // An instance of visual under parent at a local offset, with unit scale
    // or the template's own.
    engine::GameObject* MakePart(const BubbleVisual& visual, engine::Transform& parent, engine::Vector3 offset,
                                 bool unitScale);

    engine::GameObject* rainbowPart = nullptr;
    engine::GameObject* dragonPart = nullptr;
    engine::Transform* m_transform = nullptr;
    engine::Transform* a_transform = nullptr;
    bool isBlured = false;
    // A coloured bubble's sprite, remembered when it bursts.
    std::string origSprite;
    MotionCallback motionDelegate;
};
