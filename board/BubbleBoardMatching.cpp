// Match resolution after a landing: colour groups, locks and the chains they
// free, and the drop of everything left hanging.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/CannonBubbleManager.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/GameObject.h"

namespace {

// A kid in a burst group holds the scroll and the falls back while it runs out.
constexpr float kKidExtraDelay = 0.6f;
// Counted over the whole of _nextProcessList: five queued bubbles wait 0.1, or 0.7 when a newly
// queued one carries a kid.
constexpr float kDelayPerQueuedBubble = 0.02f;
// A lantern-fill accessory flies to its lantern before the board moves on.
constexpr float kLanternFillDelay = 1.0f;
constexpr float kDropTimePerBubble = 0.04f;
// A cloud left on its own bursts after the rest of the wave.
constexpr int kLoneCloudDelaySteps = 10;
// Lies above the four power bits, whose sum is at most 15, so no combination of them reads as a
// rainbow.
constexpr int kRainbowEffect = 16;

bool Contains(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Removes every occurrence and keeps the order of the rest; a bubble that is absent changes
// nothing.
void Erase(std::vector<Bubble*>& list, const Bubble* b) { list.erase(std::remove(list.begin(), list.end(), b), list.end()); }

CannonBubbleManager* CannonOf(const Bubble* b) {
    return b->ShowingPart ? b->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
}

}  // namespace

// Reaches only bubbles still in _bubbleList. Without isReset the isAddedToContainer marks stay, so
// a later walk visits those bubbles again but does not collect them twice.
void BubbleBoard::ClearVisited(bool isReset) {
    for (Bubble* b : _bubbleList) {
        if (!b) continue;
        b->isVisited = false;
        if (isReset) b->isAddedToContainer = false;
    }
}

// Breadth-first walk over linkedBubbles, appending to container. Condition 0 follows a colour
// group, 1 follows every link, and any other value collects the start alone. The flags on the
// bubbles are the only memory of where it has been, so callers clear them first unless they want
// walks to build on each other.
void BubbleBoard::GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, bool isCheckSecuredBubble,
                                     int /*times*/, int condition, int /*counter*/) {
    if (!bubble) return;
    std::vector<Bubble*> queue{bubble};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Bubble* cur = queue[i];
        cur->isVisited = true;
        if (!cur->isAddedToContainer) {
            if (!isCheckSecuredBubble) {
                // The burst ripples out by grid distance from the origin: with the origin at
                // (3,5), a bubble at (5,4) gets 2 + 1 = 3. A support walk skips this so that it
                // leaves burst delays untouched.
                Bubble* ref = bubble->rootDelay ? bubble->rootDelay : bubble;
                cur->dieDelayCount = std::abs(ref->_positionX - cur->_positionX) + std::abs(ref->_positionY - cur->_positionY);
                cur->rootDelay = ref;
            }
            container.push_back(cur);
            cur->isAddedToContainer = true;
        }
        const bool curIsLock = BubbleCatalogue::IsLock(cur->ID);
        for (Bubble* n : cur->linkedBubbles) {
            if (!n || n->isVisited) continue;
            if (condition == 1) {
                queue.push_back(n);
                // Marked when queued rather than when reached, or a bubble with two neighbours in
                // the walk would be queued twice.
                n->isVisited = true;
                continue;
            }
            if (condition != 0) continue;
            // An effectID other than 0 keeps a neighbour out even when the colour matches; this
            // covers powers as well as the -1 that fire leaves behind.
            if (cur->ID == n->ID && n->effectID == 0) {
                if (!curIsLock) {
                    queue.push_back(n);
                    n->isVisited = true;
                    continue;
                }
                // A group never runs on through a lock.
                n->IsLock();
            }
            // A lock has its own ID, so it joins a group through dataValue, which must equal the
            // ID of the bubble next to it.
            if (cur->ID == n->dataValue && BubbleCatalogue::IsLock(n->ID)) {
                n->IsLock();
                queue.push_back(n);
                n->isVisited = true;
            }
        }
    }
}

// Fills ChainList of a lock by walking both ways along the line that Lock selects: 1 is the row, 2
// and 3 are the two diagonals. Other values add nothing. The list is appended to, not cleared.
void BubbleBoard::GetLockedChainList(Bubble* bubble) {
    if (!bubble) return;
    const int s = (mapData ? mapData->isStartWithLeft : true) ? 1 : 0;
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    // Gives 0 or 1 for the sideways shift of a row. With s = 1, going up-right from row 4 keeps x
    // (p = 1), and from row 5 adds 1 (p = 0), so two rows up move one column.
    const auto p = [s](int y) { return engine::math::Mod(y, 2) ^ s; };
    const int x0 = bubble->_positionX, y0 = bubble->_positionY;

    // Walks from the lock one cell at a time; pieces are taken while they
    // follow on without a gap or a foreign bubble.
    const auto walk = [&](int dir, int pieceA, int pieceB) {
        int x = x0, y = y0;
        bool open = true;
        for (;;) {
            switch (dir) {
                case 0: x -= 1; break;                         // left
                case 1: x += 1; break;                         // right
                // In the diagonal cases x is worked out before y changes, because the shift
                // belongs to the row being left.
                case 2: x = x + 1 - p(y); y += 1; break;       // up-right
                case 3: x = x - p(y); y -= 1; break;           // down-left
                case 4: x = x - p(y); y += 1; break;           // up-left
                default: x = x + 1 - p(y); y -= 1; break;      // down-right
            }
            // Only the vertical limit ahead of the walk is tested. Each step moves x or y steadily
            // one way, so the loop always ends at an edge.
            const bool inside = x >= 0 && x < kColumns && (dir == 0 || dir == 1 || (dir == 2 || dir == 4 ? y <= mapSizeY : y >= 0));
            if (!inside) return;
            // After the first gap the walk still runs to the edge but takes nothing more.
            if (!open) continue;
            Bubble* b = BubbleAt(x, y);
            if (b && (b->ID == pieceA || b->ID == pieceB)) bubble->ChainList.push_back(b);
            else open = false;
        }
    };
    switch (bubble->Lock) {
        case 1:
            walk(0, 16, 35);
            walk(1, 16, 38);
            break;
        case 2:
            walk(2, 18, 40);
            walk(3, 18, 37);
            break;
        case 3:
            walk(4, 17, 36);
            walk(5, 17, 39);
            break;
        default: break;
    }
}

void BubbleBoard::EmptyCell(Bubble* b) {
    // Array rows count down from the ceiling: with mapSizeY 12, a bubble at y 12 is in row 0 and
    // one at y 10 in row 2.
    const int r = (mapData ? mapData->mapSizeY : 0) - b->_positionY;
    const int x = b->_positionX;
    if (x < 0 || x >= kColumns || r < 0 || r >= lengthY) return;
    Bubble*& cell = _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
    // Cleared only while it still holds this bubble, so another one that has taken the cell is not
    // wiped out.
    if (cell == b) cell = nullptr;
}

// The kinds are tried in order and only the first match is handled, so the question value wins
// over smoke and cannon.
void BubbleBoard::Unregister(Bubble* b) {
    if (!_gameplayController) return;
    if (b->dataValue == BubbleCatalogue::QUESTION_DATA_VALUE) Erase(_gameplayController->lstQuestion, b);
    else if (b->IsSmoke()) _gameplayController->RemoveToLstSmokeBubble(b);
    else if (b->IsCannon()) _gameplayController->RemoveToListCannon(CannonOf(b));
}

// Resolves one landing: queue the group, burst the queue, drop what lost its support, then signal
// the controller. Without a last flying bubble nothing runs, not even bursts already queued. A
// landing that fits neither branch adds nothing here, but the queue still bursts.
void BubbleBoard::UpdateProcessList() {
    Bubble* lf = _lastFlyingBubble;
    droppedInLastResolution = false;
    if (!lf) return;

    if (BubbleCatalogue::IsNormalID(lf->ID) && lf->effectID == 0) {
        _connectedList.clear();
        lf->dieDelayCount = 0;
        // The landed bubble becomes its own origin; an older rootDelay would make the ripple start
        // elsewhere.
        lf->rootDelay = lf;
        ClearVisited(true);
        GetConnectedBubble(lf, _connectedList, false, 0, 0, 0);
        // The landed bubble is counted, so a burst needs three.
        if (_connectedList.size() > 2) {
            float extra = 0.0f;
            for (Bubble* b : _connectedList)
                if (!Contains(_nextProcessList, b)) {
                    _nextProcessList.push_back(b);
                    if (b->subID == BubbleCatalogue::SUBTYPE_KID) extra = kKidExtraDelay;
                }
            const float wait = extra + kDelayPerQueuedBubble * static_cast<float>(_nextProcessList.size());
            // movingDelay adds up over landings, while DROP_DELAY_TIME is replaced.
            movingDelay += wait;
            IGameplayController::DROP_DELAY_TIME = wait;
            if (_gameplayController) _gameplayController->UpdateBottleStatus(_connectedList.front()->ID, false);
        }
        _connectedList.clear();
        _lastFlyingBubble = nullptr;
    } else if (lf->effectID == kRainbowEffect) {
        // Every group of two or more around the rainbow bursts with it.
        const std::vector<Bubble*> around = lf->linkedBubbles;
        for (Bubble* n : around) {
            if (!n || Contains(_nextProcessList, n) || n->ID < 0 || n->ID > BubbleCatalogue::FIFTH_COLOUR) continue;
            _connectedList.clear();
            n->dieDelayCount = 0;
            // Needed for each neighbour, since marks from the previous group would cut this walk
            // short.
            ClearVisited(true);
            GetConnectedBubble(n, _connectedList, false, 0, 0, 0);
            if (_connectedList.size() > 1)
                for (Bubble* b : _connectedList)
                    if (!Contains(_nextProcessList, b)) _nextProcessList.push_back(b);
        }
        lf->dieDelayCount = 0;
        lf->rootDelay = lf;
        _nextProcessList.push_back(lf);
        _lastFlyingBubble = nullptr;
        needUpdateBoard = true;
    }

    BurstQueued();
    // BurstQueued raises this flag whenever it had something queued, so the drop has to come after
    // it.
    if (needUpdateDrop) {
        needUpdateDrop = false;
        droppedInLastResolution = true;
        DropUnsupported();
    }

    needUpdateMoving = true;
    if (_gameplayController) {
        _gameplayController->needUpdateBullet = true;
        _gameplayController->NeedUpdateQuestionBubble = true;
        _gameplayController->NeedExecutingBubbleList = true;
    }
}

void BubbleBoard::BurstQueued() {
    bool firstLanternFill = true;
    // A bubble queued twice (by two powers, or by two landings) bursts once:
    // its accessory must not count twice.
    std::unordered_set<const Bubble*> done;
    // Indexed: bursting a bubble starts its neighbours' routines, which must
    // not be able to invalidate the walk.
    for (std::size_t i = 0; i < _nextProcessList.size(); ++i) {
        Bubble* b = _nextProcessList[i];
        if (!b || !done.insert(b).second) continue;
        // Done while the lock is still linked and in its cell.
        if (b->IsLock()) GetLockedChainList(b);
        b->markedToKill = true;
        // The bubble leaves the list and the grid before DisconnectBubble, so neighbours that
        // react no longer find it on the board.
        Erase(_bubbleList, b);
        EmptyCell(b);
        IGameplayController* gc = _gameplayController;
        // The kind and the accessory are separate: a kid on a smoke, question
        // or cannon bubble still counts when it bursts.
        if (b->dataValue == BubbleCatalogue::QUESTION_DATA_VALUE || b->IsSmoke() || b->IsCannon()) Unregister(b);
        if (b->subID == BubbleCatalogue::SUBTYPE_BANDIT) {
            if (gc) gc->ReduedShootBubble += 1;
        } else if (b->subID == BubbleCatalogue::SUBTYPE_PLUS) {
            if (gc) gc->AddedShootBubble += 1;
        } else if (b->subID == BubbleCatalogue::SUBTYPE_KID) {
            if (gc) gc->AddRescuedKidBubble();
        } else if (b->subID == BubbleCatalogue::SUBTYPE_LANTERN_FILL) {
            // However many fills burst together, they fly off in one go.
            if (firstLanternFill) {
                movingDelay += kLanternFillDelay;
                firstLanternFill = false;
            }
        } else if (b->ID == BubbleCatalogue::ID_CLOUD) {
            Erase(_CloudBubbles, b);
        }
        b->DisconnectBubble(true);
        if (gc) gc->AddBubbleToKillList(b);
    }

    if (_gameplayController) {
        // Looks at KillList, not at this queue. shootScoredCount grows by one per pass, however
        // many bubbles burst.
        if (_gameplayController->KillList.empty()) {
            _gameplayController->shootScoredCount = 0;
            _gameplayController->shootDropedCount = 0;
        } else {
            _gameplayController->shootScoredCount += 1;
        }
    }
    if (!_nextProcessList.empty()) needUpdateDrop = true;
    _nextProcessList.clear();
}

// Marks everything reachable from the ceiling row or from a cloud, then drops whatever stayed
// unvisited. The visited marks decide; the secured list itself is not consulted.
void BubbleBoard::DropUnsupported() {
    ClearVisited(true);
    std::vector<Bubble*> secured;
    if (lengthY > 0)
        for (Bubble* t : _bubblesArray.front())
            if (t) {
                secured.push_back(t);
                GetConnectedBubble(t, secured, true, 0, 1, 0);
            }

    // A cloud holds up what hangs from it; an island of clouds alone bursts.
    std::vector<Bubble*> cloudsToBurst;
    for (Bubble* c : _CloudBubbles) {
        if (!c) continue;
        secured.push_back(c);
        std::vector<Bubble*> island;
        // A cloud already reached from the ceiling or an earlier cloud yields an empty island;
        // all_of then holds, but there is nothing to insert.
        GetConnectedBubble(c, island, true, 0, 1, 0);
        if (std::all_of(island.begin(), island.end(), [](const Bubble* b) { return b->ID == BubbleCatalogue::ID_CLOUD; }))
            cloudsToBurst.insert(cloudsToBurst.end(), island.begin(), island.end());
    }

    std::vector<std::size_t> unsupported;
    // Collected from the highest index down, so the erasing below stays valid: with 7, 4 and 2,
    // removing 7 does not move the other two.
    for (std::size_t i = _bubbleList.size(); i-- > 0;)
        if (_bubbleList[i] && !_bubbleList[i]->isVisited) unsupported.push_back(i);

    if (!unsupported.empty()) {
        drop_time = kDropTimePerBubble * static_cast<float>(unsupported.size());
        if (_gameplayController) _gameplayController->GiveComboReward(1, static_cast<int>(unsupported.size()));
        for (const std::size_t index : unsupported) {
            Bubble* b = _bubbleList[index];
            b->markedToKill = true;
            _bubbleList.erase(_bubbleList.begin() + static_cast<std::ptrdiff_t>(index));
            EmptyCell(b);
            Unregister(b);
            b->DisconnectBubble(false);
            if (_gameplayController) {
                // Of the accessories only the kid counts on a fall; bandit and plus take effect
                // only when burst.
                if (b->subID == BubbleCatalogue::SUBTYPE_KID) _gameplayController->AddRescuedKidBubble();
                _gameplayController->AddBubbleToDropList(b);
            }
        }
        if (_gameplayController) _gameplayController->shootDropedCount += 1;
    }

    for (Bubble* c : cloudsToBurst) {
        if (!c) continue;
        c->dieDelayCount += kLoneCloudDelaySteps;
        if (_gameplayController) {
            // Its burst releases the kid it carries, so it counts like any other.
            if (c->subID == BubbleCatalogue::SUBTYPE_KID) _gameplayController->AddRescuedKidBubble();
            _gameplayController->AddBubbleToKillList(c);
        }
        // These clouds were visited, so the drop above passed them by. They must leave _bubbleList
        // after it, because it works with stored indices.
        Erase(_bubbleList, c);
        EmptyCell(c);
        Erase(_CloudBubbles, c);
    }
}

// Drops every bubble not yet marked to kill, last one first, without combo reward or kid count.
// The list is copied first because each step erases from _bubbleList.
void BubbleBoard::DropEveryThing() {
    std::vector<Bubble*> leaving;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it)
        if (*it && !(*it)->markedToKill) leaving.push_back(*it);
    for (Bubble* b : leaving) {
        Erase(_bubbleList, b);
        EmptyCell(b);
        b->DisconnectBubble(false);
        if (_gameplayController) _gameplayController->AddBubbleToDropList(b);
    }
}
