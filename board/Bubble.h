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
class MovingQueue;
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

    // A shot covers this many velocity steps a frame.
    static constexpr float kFlightStep = 1.2f;
    // One frame of flight from p: the step along velocity, then the side
    // walls (wall is the controller's wall test at the new point, 1 left,
    // 2 right): the shot is put against the wall it met and turns back.
    // Answers whether it met one.
    static engine::Vector3 FlightStep(engine::Vector3 p, engine::Vector2 velocity);
    static bool BounceOffWall(engine::Vector3& p, engine::Vector2& velocity, int wall);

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

    // The bubble's own mover, for slides between shooter slots and cannon shots.
    MovingQueue* movingQueue = nullptr;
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

    // ---- Life events (BubbleEvents.cpp, BubbleLook.cpp) ------------------
    // Each routine is started by the caller on this bubble and stops with it.
public:
    // Flight, one step per frame while isMoving: the deflection point the aim
    // line showed turns the shot when its collider reaches it, the bubble
    // moves by 1.2 x velocity and bounces off the side walls.
    engine::Routine Move();
    // Burst, dieDelayCount x 0.05 s after the kill list starts: the points,
    // then what the bubble's kind, accessory or power sets off; the object is
    // deactivated 1.1 s later. A death bubble popped before every kid is
    // rescued ends the level instead.
    engine::Routine Kill(engine::Vector3 lowestPosition, int killLength);
    // Fall: the points, a push off the board, the break after 0.8 s; the
    // object is deactivated 1.1 s after that.
    engine::Routine Drop(engine::Vector3 lowestPostion, int dropLength);
    // End of a won level: a shot left in hand flies up for `point` points and
    // bursts.
    engine::Routine ShootUp(int point);
    // A frozen bubble breaks its ice and becomes kind newID.
    engine::Routine Defrost(int newID);
    // Gift b (a neighbour of this bursting bubble) opens 0.3 s later.
    engine::Routine GetGift(Bubble* b);
    // Frees the chain pieces of this lock in order, 0.1 s apart.
    engine::Routine UnLockChildren();
    // After delay: a face icon flies to the kid counter and the kid leaves
    // the bubble to run off screen (the controller takes it over).
    engine::Routine CreateKid(float delay);
    // A death bubble goes off: unless the level has already ended, it is
    // lost 0.8 s later.
    engine::Routine ActiveDeath();
    // Slides through the bubble's mover (world or local space).
    engine::Routine tweenTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {});
    engine::Routine tweenToLocal(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {});
    // Stops whatever this bubble was doing, then slides.
    void moveTo(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {});
    void moveToLocal(engine::Vector3 destination, float duration, engine::Vector3 manipulate = {});

    // A lock or chain piece becomes the bubble it held.
    void UnLock();
    // Leaves the neighbours' links. A burst (isKilled) also thaws frozen
    // neighbours and opens neighbouring gifts.
    void DisconnectBubble(bool isKilled);
    // Points for this bubble bursting (isUnlink false) or falling, from the
    // controller's streak counters; the other two arguments do not count.
    int CalculatePoint(engine::Vector3 lowestPosition, bool isUnlink, int count) const;
    // A question bubble takes another colour 0..3.
    void ChangeRandomColor();
    // A bad bubble neutralised by a booster: kind 999, no accessory, see-through.
    void ResetBadBubble();
    // Puts the overlay of a lantern power (5 fire, 6 water, 7 vine, 8 sun) on the shot.
    void AttachFire2(int id);
    void SetPartVisible();
    // Hides the power overlays and the rainbow and dragon overlays.
    void HideAllPart();
    // The kid this bubble carries (its kid accessory), or null.
    engine::GameObject* KidObject() const;

private:
    // The physics body a fall or a shoot-up pushes, added when missing.
    engine::Rigidbody2D& EnsureBody(float angularDrag);
    // The burst of a bubble without powers, by its accessory and kind.
    engine::Routine PlainBurst();
};
