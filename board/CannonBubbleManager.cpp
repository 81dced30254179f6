/*
 * Counts firing chances and, when one is due, searches outward from the cannon's cell for a free
 * one and puts a new bubble there. Randomchance calls SetBubbleLinks, which chooses the cell and
 * the colour and hands both to CreateBubbleCannonShot. The cannon's cell, freq and randomrange
 * must be filled in before the first chance. Controller and board are looked up again for each use
 * and not cached here.
 */
#include "board/CannonBubbleManager.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {
constexpr float kSlideTime = 0.2f;
constexpr float kRadToDeg = 57.29578f;

struct Cell {
    int x;
    int y;
};

// Packs x into the high 32 bits and y into the low 32, so two cells share no key. Going through
// uint32 keeps a negative y in the low half: (2, -1) has 2 above and 0xFFFFFFFF below.
std::int64_t Key(Cell c) {
    return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(c.y));
}
}  // namespace

void CannonBubbleManager::Awake() { anim = GetComponent<engine::Animator>(); }

IGameplayController* CannonBubbleManager::Controller() const {
    if (const Bubble* owner = gameObject().GetComponentInParent<Bubble>(); owner && owner->gameplayController)
        return owner->gameplayController;
    if (engine::GameObject* host = world().Find("GameSceneController"))
        return host->GetComponent<IGameplayController>();
    return nullptr;
}

// A controller whose board is null or of another kind fails the cast, and the parent lookup then
// decides.
BubbleBoard* CannonBubbleManager::Board() const {
    if (IGameplayController* gc = Controller())
        if (auto* board = dynamic_cast<BubbleBoard*>(gc->GetBoard())) return board;
    return gameObject().GetComponentInParent<BubbleBoard>();
}

void CannonBubbleManager::Randomchance() {
    count += 1;
    if (count >= freq) {
        SetBubbleLinks();
        // Reset even when no shot came out, so a cannon that found no free cell waits another freq
        // chances.
        count = 0;
    }
}

void CannonBubbleManager::SetBubbleLinks() {
    BubbleBoard* board = Board();
    if (!board || !board->mapData) return;
    if (randomrange.empty()) {
        // A level that enables no colour for this cannon: nothing to load it with.
        engine::Log::Write("Cannon at (" + std::to_string(_OrgPositionX) + ", " + std::to_string(_OrgPositionY) +
                           ") has no colour to fire");
        return;
    }

    // Rows count downward from mapSizeY: with mapSizeY 10 and 12 rows, y 10 is row 0, y -1 is row
    // 11 and y -2 is off the grid.
    const int top = board->mapData->mapSizeY;
    const int rows = board->lengthY;
    const auto inGrid = [&](Cell c) {
        const int r = top - c.y;
        return c.x >= 0 && c.x < BubbleBoard::kColumns && r >= 0 && r < rows;
    };
    // The walk also passes through cells off the grid, which keeps the order
    // of the cells it reaches; it stops once no cell of the grid is left to
    // look at, which is what ends it on a full board.
    int unseenGridCells = BubbleBoard::kColumns * rows;
    // Serves as both queue and visiting order. The cannon's own cell only starts the walk and is
    // not tested as a target.
    std::vector<Cell> seen{{_OrgPositionX, _OrgPositionY}};
    std::unordered_set<std::int64_t> known{Key(seen.front())};
    if (inGrid(seen.front())) --unseenGridCells;

    for (std::size_t i = 0; i < seen.size() && unseenGridCells > 0; ++i) {
        // A copy, because push_back below may move the vector's storage.
        const Cell at = seen[i];
        // Neighbouring rows are shifted by half a cell, so the diagonals depend on the parity of
        // y. From (4, 6) q is 1 and the upper pair is (3, 7) and (4, 7); from (4, 7) q is 0 and it
        // is (4, 8) and (5, 8).
        const int q = 1 - (at.y & 1);
        const Cell around[] = {
            {at.x - 1, at.y},          // left
            {at.x - q, at.y + 1},      // upper-left
            {at.x + 1 - q, at.y + 1},  // upper-right
            {at.x + 1, at.y},          // right
            {at.x + 1 - q, at.y - 1},  // lower-right
            {at.x - q, at.y - 1},      // lower-left
        };
        for (const Cell c : around) {
            if (!known.insert(Key(c)).second) continue;
            seen.push_back(c);
            if (inGrid(c)) --unseenGridCells;
            if (board->IsValidPosition(c.x, c.y)) {
                const int pick = engine::Random::Range(0, static_cast<int>(randomrange.size()));
                CreateBubbleCannonShot(randomrange[static_cast<std::size_t>(pick)], c.x, c.y);
                // Ends the walk even if the shot came back null; no second cell is tried.
                return;
            }
        }
    }
}

Bubble* CannonBubbleManager::CreateBubbleCannonShot(int id, int x, int y) {
    BubbleBoard* board = Board();
    if (!board) return nullptr;
    const engine::Vector3 muzzle = transform().position();
    engine::GameObject* o = world().Instantiate(board->BubblePrefab, muzzle, engine::Vector3::zero());
    Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
    if (!b) {
        if (o) world().Destroy(o);
        engine::Log::Write("Cannon: the bubble template '" + board->BubblePrefab.name() + "' makes no bubble");
        return nullptr;
    }
    b->SetBubbleColor(id, 0, false, 0, -1);
    // A board bubble scores and bursts through the level's controller.
    b->gameplayController = Controller();
    o->transform().setPosition(muzzle);

    board->AddCannonBubble(b, x, y);
    // AddCannonBubble returns nothing, so reading the cell back is the only way to learn whether
    // it took the bubble.
    if (board->BubbleAt(x, y) != b) {
        // The board refused the cell (off the grid): the shot never happened.
        o->SetActive(false);
        world().Destroy(o);
        return nullptr;
    }

    // The cannon turns toward the cell it fires at.
    const engine::Vector3 from = b->transform().localPosition();
    const engine::Vector3 target = board->IndexToPosition(x, y);
    // Zero degrees points right and 90 up; a target one unit right and one unit up gives 45.
    const float angle = std::atan2(target.y - from.y, target.x - from.x) * kRadToDeg;
    if (engine::Transform* cannonBubble = transform().parent()) cannonBubble->setEulerAngles({0.0f, 0.0f, angle});

    if (anim) {
        anim->setEnabled(true);
        anim->Play("CannonShot");
    }
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) audio->Explosion();

    // The cell is already taken; only the visual still travels, so onCannon below reports the shot
    // before the slide ends.
    b->moveToLocal(target, kSlideTime);
    if (auto& fired = GameEvents::Current().onCannon) fired(x, y, b->ID);
    return b;
}
