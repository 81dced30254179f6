// Landing of shots: finding the bubble in flight that has arrived, snapping
// it into a cell and what touching its new neighbours sets off.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/GameEvents.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Animator.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace {

constexpr float kBubbleDepth = -0.5f;
// The push-back out of a taken cell moves in tenths of a flight step.
constexpr float kPushBackFraction = 10.0f;
// A push-back that has gone this far has left the board behind; it is far
// more than any real shot needs (100 flight steps).
constexpr int kMaxPushBackSteps = 1000;
// How near another collider has to be for the bumper corner rules.
constexpr float kNearColliderRadius = 0.2f;
// A touched bubble is nudged by a sixth of a flight step, twice.
constexpr float kNudgeDivisor = 6.0f;
constexpr float kNudgeWait = 0.03f;
constexpr float kRad2Deg = 57.29578f;

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

bool IsRotatedBumper(int id) { return id == 29 || id == 30 || id == 33 || id == 34 || id == 42 || id == 43; }
// The -60 degree turned bumpers; 30, 34 and 43 are the +60 degree ones.
bool TurnsMinus60(int id) { return id == 29 || id == 33 || id == 42; }

// Kinds a landing shot sets off just by touching them.
bool BurstsOnTouch(int id) {
    return id == BubbleCatalogue::ID_CLOUD || BubbleCatalogue::IsSmoke(id) || id == BubbleCatalogue::ID_NEUTRALISED;
}

}  // namespace

void BubbleBoard::UpdateFlyingBubble() {
    if (!_gameplayController) return;
    std::vector<Bubble*>& flying = _gameplayController->_flyingBubbles;
    for (std::size_t i = 0; i < flying.size(); ++i) {
        Bubble* b = flying[i];
        if (!b) continue;
        const engine::Vector3 pos = b->transform().position();
        if (BelowBoard(pos)) continue;
        if (AboveTopRow(pos)) {
            AddFlyingBubble(b, nullptr);
            return;
        }
        const engine::Vector3 ahead{pos.x + b->velocity.x, pos.y + b->velocity.y, pos.z};
        Bubble* met = MeetAnyBubble(ahead, true, b);
        if (met && !met->IsABounce()) {
            AddFlyingBubble(b, met);
            return;
        }
        // A bumper's corner rule may have landed the shot already; one
        // landing a frame.
        if (std::find(flying.begin(), flying.end(), b) == flying.end()) return;
    }
}

Bubble* BubbleBoard::MeetAnyBubble(engine::Vector3 pos, bool /*transparentCheck*/, Bubble* root) {
    const float c = Bubble::BUBBLE_COLLIDE_RADIUS;
    if (pos.y < lowestBubblePos - (c + reduceY)) return nullptr;
    Bubble* hit = nullptr;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
        Bubble* b = *it;
        if (!b) continue;
        const engine::Vector3 p = b->transform().position();
        if (std::fabs(p.y - pos.y) < c && std::fabs(p.x - pos.x) < c) {
            hit = b;
            break;
        }
    }
    if (!hit || !root) return hit;
    if (hit->IsABounce()) {
        CalculateVelocity(root, hit);
        root->isBounced = true;
        return hit;
    }
    if (root->touchedBubble == hit) return nullptr;
    root->touchedBubble = hit;
    return hit;
}

void BubbleBoard::TakeOutOfFlight(Bubble* root) {
    movingDelay = 0.0f;
    if (_gameplayController) {
        auto& flying = _gameplayController->_flyingBubbles;
        flying.erase(std::remove(flying.begin(), flying.end(), root), flying.end());
        _gameplayController->waitToFinishTime = 0.0f;
    }
    IGameplayController::DROP_DELAY_TIME = 0.0f;
    root->isMoving = false;
    root->gameObject().setTag("bubble");
    root->transform().SetParent(tmpTransform, true);
}

void BubbleBoard::CellUnder(engine::Vector3 local, int& x, int& y) const {
    const float r = Bubble::BUBBLE_RADIUS;
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    y = mapSizeY + RoundHalfEven(local.y / (r + reduceY));
    const float shift = CheckLeftDisplacement(y) ? 0.0f : r * 0.5f;
    x = RoundHalfEven((local.x - shift) / r);
}

void BubbleBoard::GrowArrayTo(int r) {
    while (r >= lengthY) {
        lengthY += 2;
        _bubblesArray.resize(static_cast<std::size_t>(lengthY), Row{});
    }
}

void BubbleBoard::NearestFreeCell(engine::Vector3 local, int& x, int& y) {
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    for (;;) {
        float best = std::numeric_limits<float>::max();
        bool found = false;
        for (int r = 0; r < lengthY; ++r)
            for (int cx = 0; cx < kColumns; ++cx) {
                const int cy = mapSizeY - r;
                if (!IsValidPosition(cx, cy)) continue;
                const engine::Vector3 p = CellPosition(cx, cy, local.z);
                const float d = (p.x - local.x) * (p.x - local.x) + (p.y - local.y) * (p.y - local.y);
                if (d < best) {
                    best = d;
                    x = cx;
                    y = cy;
                    found = true;
                }
            }
        if (found) return;
        GrowArrayTo(lengthY);
    }
}

bool BubbleBoard::BelowBoard(engine::Vector3 world) const { return world.y < lowestBubblePos - Bubble::BUBBLE_RADIUS; }

bool BubbleBoard::AboveTopRow(engine::Vector3 world) const { return tmpTransform && world.y > tmpTransform->position().y; }

BubbleBoard::Landing BubbleBoard::LandingCell(engine::Vector3 local, engine::Vector2 velocity) const {
    Landing out;
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    const float r = Bubble::BUBBLE_RADIUS;
    engine::Vector3 step{velocity.x / kPushBackFraction, velocity.y / kPushBackFraction, 0.0f};

    int x = 0, y = 0;
    CellUnder(local, x, y);
    // Above the top row the shot hangs from the ceiling, in the column it
    // was found in.
    y = std::min(y, mapSizeY);
    x = std::clamp(x, 0, kColumns - 1);
    int row = mapSizeY - y;

    const float leftMargin = IGameplayController::LeftWall + r * 0.5f;
    const float rightMargin = IGameplayController::RightWall - r * 0.5f;
    int steps = 0;
    while (row < lengthY && row >= 0 && _bubblesArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)]) {
        if (++steps > kMaxPushBackSteps) {
            out.found = false;
            break;
        }
        // The way back is walked in world space, through the board's own
        // transform, as the shot's transform would take it.
        engine::Vector3 p = (tmpTransform ? tmpTransform->TransformPoint(local) : local) - step;
        if (p.x <= leftMargin) {
            p.x = leftMargin;
            step.x = -step.x;
        } else if (p.x >= rightMargin) {
            p.x = rightMargin;
            step.x = -step.x;
        }
        local = tmpTransform ? tmpTransform->InverseTransformPoint(p) : p;
        CellUnder(local, x, y);
        x = std::clamp(x, 0, kColumns - 1);
        // A shot turned downwards by a bumper backs up over the top row; it
        // hangs from the ceiling there rather than outside the array.
        if (y > mapSizeY) y = mapSizeY;
        row = mapSizeY - y;
    }
    out.x = x;
    out.y = y;
    out.local = local;
    return out;
}

void BubbleBoard::AddFlyingBubble(Bubble* root, Bubble* /*metBubble*/) {
    if (!root) return;
    TakeOutOfFlight(root);
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    engine::Transform& t = root->transform();
    const Landing landing = LandingCell(t.localPosition(), root->velocity);
    int x = landing.x, y = landing.y;
    // The way back never reached a free cell (a full board, or a shot with
    // no speed): take the nearest free one instead.
    if (!landing.found) NearestFreeCell(landing.local, x, y);
    const int row = mapSizeY - y;
    GrowArrayTo(row);
    AppendFlyingBubble(root, x, y, row);
}

void BubbleBoard::AddFlyingBubble(Bubble* root, int x, int y) {
    if (!root) return;
    TakeOutOfFlight(root);
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    int row = mapSizeY - y;
    GrowArrayTo(row);
    if (x < 0 || x >= kColumns || row < 0 || _bubblesArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)]) {
        // Never write over a bubble or outside the grid.
        engine::Log::Write("Landing cell (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is not free; the shot takes the nearest free cell");
        NearestFreeCell(CellPosition(std::clamp(x, 0, kColumns - 1), std::min(y, mapSizeY), kBubbleDepth), x, y);
        row = mapSizeY - y;
    }
    AppendFlyingBubble(root, x, y, row);
}

void BubbleBoard::AppendFlyingBubble(Bubble* root, int x, int y, int indY) {
    engine::Transform& t = root->transform();
    t.setLocalPosition(CellPosition(x, y, kBubbleDepth));
    if (root->effectID == 0 || root->effectID == 16) t.setLocalScale({Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1.0f});

    root->_positionX = x;
    root->_positionY = y;
    SetBubbleLinks(root);
    _bubbleList.push_back(root);
    _bubblesArray[static_cast<std::size_t>(indY)][static_cast<std::size_t>(x)] = root;
    if (const auto& onLand = GameEvents::Current().onLand) onLand(x, y, root->ID);

    if (root->effectID == 0 && root->anim) {
        root->anim->setEnabled(true);
        if (!root->IsABounce()) root->anim->Play("Touched");
    }

    distance = 0.0f;
    if (root->effectID >= 1) {
        // A power set off above the visible top: the board first comes down
        // far enough to show it.
        const float wy = t.position().y;
        if (wy > IGameplayController::TopWall) {
            distance = wy - IGameplayController::TopWall;
            needUpdateMoving = true;
        }
        UpdateProccessListForSpecialBubble(root, _connectedList, nullptr);
    }

    const std::vector<Bubble*> neighbours = root->linkedBubbles;
    const bool colourContact =
        std::any_of(neighbours.begin(), neighbours.end(), [](const Bubble* n) { return n && n->IsNormalID(); });
    AudioClipManager* audio = AudioClipManager::GetInstance();
    bool drained = false;
    bool deathTouched = false;
    for (Bubble* n : neighbours) {
        if (!n) continue;
        if (n->ID == BubbleCatalogue::ID_SPIKE && !colourContact) {
            if (audio) audio->SpikeHit();
            root->markedToKill = true;
            _nextProcessList.push_back(root);
        } else if (BurstsOnTouch(n->ID) || n->ID == BubbleCatalogue::ID_LANTERN_DRAIN) {
            n->markedToKill = true;
            n->isInSpecialList = true;
            _nextProcessList.push_back(n);
            if (n->ID == BubbleCatalogue::ID_LANTERN_DRAIN && !drained) {
                drained = true;
                if (_gameplayController) _gameplayController->DrainLanterns();
            }
        } else if (n->ID == BubbleCatalogue::ID_DEATH && !colourContact) {
            if (audio) audio->DeathActive();
            if (n->gameObject().activeInHierarchy()) n->StartRoutine(n->ActiveDeath());
            _lastFlyingBubble = nullptr;
            deathTouched = true;
            break;
        }
        if (n != root && n->effectID >= 1) UpdateProccessListForSpecialBubble(n, _connectedList, nullptr);
        if (!n->IsABounce() && !n->IsSmoke() && n->gameObject().activeInHierarchy())
            n->StartRoutine(MoveTouchedBubble(root, n));
    }

    if (!deathTouched) {
        // Only the last of several shots in flight resolves the landings.
        bool othersInFlight = false;
        if (_gameplayController)
            for (const Bubble* b : _gameplayController->_flyingBubbles) othersInFlight = othersInFlight || b;
        _lastFlyingBubble = othersInFlight ? nullptr : root;
    }

    needUpdateBoard = true;
    // A landed bubble is no longer a physics object.
    if (auto* body = root->GetComponent<engine::Rigidbody2D>()) world().Destroy(body);
    root->rigid = nullptr;
    if (auto* collider = root->GetComponent<engine::CircleCollider2D>()) world().Destroy(collider);
}

bool BubbleBoard::ColliderNear(Bubble* root) const {
    const engine::Vector2 centre = root->transform().position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(world(), centre, kNearColliderRadius))
        if (c && c->gameObject().GetComponentInParent<Bubble>() != root) return true;
    return false;
}

void BubbleBoard::CalculateVelocity(Bubble* root, Bubble* b) {
    if (!root || !b) return;
    const float vx = root->velocity.x, vy = root->velocity.y;
    float a = std::atan2(vy, vx) * kRad2Deg;
    const int id = b->ID;

    if (IsRotatedBumper(id)) {
        while (a < 0.0f) a += 360.0f;
        // A corner bumper against the wall: the shot drops into the wall
        // cell of the row below instead of bouncing.
        if ((id == 34 || id == 42) && (b->_positionX == 0 || b->_positionX == 10) &&
            engine::math::Mod(b->_positionY, 2) == 1 && ColliderNear(root)) {
            AddFlyingBubble(root, b->_positionX == 0 ? 0 : 11, b->_positionY - 1);
            return;
        }
        float h = 0.0f;
        if (!root->isBounced) {
            const float t = vy > 0.0f ? std::fabs(a - (TurnsMinus60(id) ? 120.0f : 60.0f)) : 0.0f;
            const float d = 2.0f * t;
            h = a + d > 180.0f ? a - d : a + d;
        } else if (TurnsMinus60(id)) {
            if (vy < 0.0f) {
                h = 600.0f - a;
            } else {
                const float t = std::fabs(a - 120.0f);
                const float u = std::fabs(90.0f - t);
                const float d = 180.0f - 2.0f * u;
                if (a <= 30.0f) {
                    h = a + 360.0f - d;
                } else {
                    h = a + d;
                    if (h > 180.0f) h -= 180.0f;
                }
            }
        } else {
            if (vy < 0.0f) {
                h = a + 180.0f - 2.0f * std::fabs(a - 150.0f);
            } else {
                const float t = std::fabs(a - 60.0f);
                const float u = std::fabs(90.0f - t);
                const float d = 180.0f - 2.0f * u;
                h = a < 150.0f ? a + d : 360.0f - a + d;
            }
        }
        if (_gameplayController) root->velocity = _gameplayController->GetVelocity(h);
        return;
    }
    if ((id == 23 || id == 41) && ColliderNear(root)) {
        root->velocity = {-vx, vy};
        return;
    }
    root->velocity = {vx, -vy};
}

engine::Routine BubbleBoard::MoveTouchedBubble(Bubble* root, Bubble* touchedBubble) {
    // Everything the nudge needs from the board is read before the first
    // wait; afterwards only the touched bubble, which owns this routine.
    engine::Transform& t = touchedBubble->transform();
    const engine::Vector3 from = root->transform().position();
    const engine::Vector3 to = t.position();
    const float heading = std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg;
    const engine::Vector3 delta =
        _gameplayController ? _gameplayController->GetVelocity(heading) / kNudgeDivisor : engine::Vector3::zero();
    const engine::Vector3 home = t.localPosition();
    t.Translate(delta);
    co_await engine::WaitForSeconds{kNudgeWait};
    t.Translate(delta);
    co_await engine::WaitForSeconds{kNudgeWait};
    t.setLocalPosition(home);
}
