#pragma once
#include <array>
#include <deque>
#include <string_view>

#include "board/IEffectPlayer.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BirdFly;
class Bubble;
class IBubbleBoard;
class IGameplayController;

// What the powers look like when a powered bubble bursts: rings of fire
// balls, water and fire sweeps across the rows, earth and sun balls, the sun
// burst that runs sideways to the walls, leaf bursts, the dragon and the
// birds of the four-power shot. Everything here is timed objects that come
// and go; which bubbles a power destroys was decided by the board.
//
// Grid coordinates (x column, y row) are the board's. Routines returned here
// are meant to be started on this component, so they outlive the bubble
// that set them off.
class Effect : public engine::Component, public IEffectPlayer {
public:
    static inline Effect* instance = nullptr;
    static constexpr float BIRD_FLY_TIME = 2.0f;
    static constexpr float VINE_TIME = 2.0f;

    // Found through GameplayController::Instance when left unset.
    IGameplayController* gameplayController = nullptr;
    // Power sprites waiting to be used again, oldest first.
    std::deque<engine::GameObject*> EffectBubbles;

    // --- templates, set in the scene ---
    engine::Template effect;                    // the power sprite
    std::array<engine::Template, 4> LeafPrefabs;  // leaf bursts by type
    engine::Template Bird2;
    engine::Template bird3;
    std::array<engine::Template, 2> birds;
    engine::Template DragonBurst;
    engine::Template CombineFirstEffect;
    engine::Template BirdPrefab;  // any bird template left unset is made from this
    engine::Template Crystal;

    // One cached leaf burst per type 0..3.
    engine::GameObject* Tree1Green = nullptr;
    engine::GameObject* Tree3Green = nullptr;
    engine::GameObject* Tree11Green = nullptr;
    engine::GameObject* Tree3Red = nullptr;

    // How long the objects without a stated time stay.
    static constexpr float kCombineFirstLife = 1.0f;
    static constexpr float kDragonBurstLife = 1.5f;
    static constexpr float kCrystalLife = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    // The burst of b by its power value (1..15), with its sounds and waits.
    engine::Routine PlayBurst(Bubble& b) override;

    // A fire ball on cell (x, y) pointing at `angle` degrees, gone after 0.9 s.
    engine::GameObject* CreateFireBall(int x, int y, float angle, engine::Transform* parent);
    // Fire balls on the cell, then its 6 neighbours, then the 12 cells two
    // steps out, 0.15 s apart.
    engine::Routine ActiveFire(int x, int y, engine::Transform* parent);
    // Sweeps column by column (0.15 s each) over rows fromRow..toRow, under
    // the parent of `transform`.
    engine::Routine ActiveFireCombineEffect(engine::Transform* transform, int fromColumn, int toColumn, int fromRow,
                                           int toRow);
    engine::Routine ActiveWaterCombineEffect(engine::Transform* transform, int fromCol, int toCol, int fromRow, int toRow,
                                            int type);
    // Earth balls on the cell and its neighbours (and, for the fire variant,
    // the cells two steps out).
    void ActiveEarth(int x, int y, engine::Transform* parent);
    void ActiveEarthFire(int x, int y, engine::Transform* parent);
    // The sun burst: a charge, then sun balls spreading out and running
    // sideways to the walls.
    engine::Routine ActiveEarthRun(int x, int y, engine::Transform* parent);
    // type 3 is a sun ball (none past the walls), others earth balls; gone after 1.5 s.
    engine::GameObject* CreateEarthBall(int x, int y, engine::Transform* parent, int type);
    // A leaf burst of type 0..3 at position, gone after VINE_TIME.
    engine::GameObject* BreakLeafBubble(engine::Vector3 position, int type);
    // An object from tmpl (power sprites reuse the pool) at a world position
    // under parent, put away after `time` seconds the way `type` says.
    engine::GameObject* Spawner(int type, engine::Vector3 position, const engine::Template& tmpl, float time,
                                engine::Transform* parent);
    // After `wait`: deactivates object; type -1 returns it to the pool, 0..3
    // keeps it as that type's leaf burst, anything else removes it.
    engine::Routine HiddenEffect(int type, engine::GameObject* object, float wait);
    engine::GameObject* BurstDragon(engine::Vector3 position);
    engine::GameObject* CreateCrystal(engine::Vector3 position);
    // The four birds of the four-power shot, at their perches. Only one
    // flock is made at a time.
    void CreateBird();
    // The birds take off and fly out of sight over BIRD_FLY_TIME.
    void EnableBird();
    // The birds are removed once their flight is over.
    void DisableBird();

    // Where cell (x, y) of the board is in the world.
    engine::Vector3 CellPosition(int x, int y) const;
    IBubbleBoard* Board() const;

private:
    // A power sprite on cell (x, y) playing `animation` for `time` seconds.
    engine::GameObject* PowerSprite(int x, int y, engine::Transform* parent, std::string_view animation, float time,
                                    float angle, int sortingOrder);
    engine::GameObject*& LeafSlot(int type);
    engine::Routine Sweep(engine::Transform* transform, int fromCol, int toCol, int fromRow, int toRow,
                          std::string_view animation, float time, bool turned);
    engine::Routine RemoveBirds(BirdFly* lead, double at);
    double birdsFlyingSince_ = -1;
};
