// The elemental powers: which bubbles a powered bubble destroys, with what
// burst delay, and how long the board and the controller wait for the show.
// Also the booster that neutralises bad bubbles.
#include <algorithm>
#include <cstdlib>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"

namespace {

// Power bits of effectID.
constexpr int kFire = 1;
constexpr int kWater = 2;
constexpr int kVine = 4;
constexpr int kSun = 8;
// Water and sun leave alone bubbles carrying sun with another power or more.
constexpr int kStrongPower = 9;

// Fire reaches two neighbour steps.
constexpr int kFireReach = 2;
// A vine grows this many rows towards the ceiling.
constexpr int kVineRows = 6;
// The combinations that clear whole rows reach this far up and down.
constexpr int kBandRows = 3;
constexpr int kWideBandRows = 4;
// Sweeps start late and move across one column at a time.
constexpr int kSweepStart = 70;
constexpr int kFvsStepPerColumn = 5;
constexpr int kWvsStepPerColumn = 4;
// Each process waits this many steps after its root before its own wave.
constexpr int kFireLead = 10;
constexpr int kSunLead = 6;

constexpr int kLastColumn = BubbleBoard::kColumns - 1;

bool Queued(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Where a wave started: the origin root was reached from, or root itself.
Bubble* OriginOf(Bubble* root) { return root->rootDelay ? root->rootDelay : root; }

int GridDistance(const Bubble* a, const Bubble* b) {
    return std::abs(a->_positionX - b->_positionX) + std::abs(a->_positionY - b->_positionY);
}

// Extra steps a vine gives what it takes, by the powers of its root.
int VineLead(int effectID) {
    switch (effectID) {
        case kVine: return 12;
        case kFire | kVine: return 32;
        case kWater | kVine: return 40;
        case kFire | kWater | kVine: return 80;
        case kSun | kWater | kFire: return 85;
        case kSun | kVine: return 30;
        case kFire | kWater | kVine | kSun: return 60;
        default: return 0;
    }
}

}  // namespace

void BubbleBoard::UpdateProccessListForSpecialBubble(Bubble* root, std::vector<Bubble*>& /*container*/,
                                                     std::vector<Bubble*>* /*checkList*/) {
    if (!root) return;
    const int x = root->_positionX, y = root->_positionY;
    // movingDelay holds the scroll back and DROP the falls until the show of
    // the power is over; single powers add to what is already waited for,
    // combinations set their own times.
    float& drop = IGameplayController::DROP_DELAY_TIME;
    switch (root->effectID) {
        case kFire:
            movingDelay += 0.65f;
            drop += 0.55f;
            FireProcess(root, nullptr);
            break;
        case kWater:
            movingDelay += 1.65f;
            drop += 1.55f;
            WaterProcess(root, y, y);
            break;
        case kFire | kWater:
            movingDelay = 2.5f;
            FireProcess(root, nullptr);
            drop = 2.4f;
            WaterProcess(root, y - 1, y + 1);
            break;
        case kVine:
            movingDelay += 1.2f;
            drop += 1.2f;
            VineBubbleProcess(root, x, x, y + 1, y + kVineRows);
            break;
        case kFire | kVine:
            movingDelay = 3.0f;
            drop = 2.2f;
            FireProcess(root, nullptr);
            VineBubbleProcess(root, x - 1, x + 1, y + 1, y + kVineRows);
            break;
        case kWater | kVine:
            movingDelay = 3.0f;
            drop = 2.8f;
            WaterProcess(root, y - 1, y + 1);
            VineBubbleProcess(root, x - 1, x + 1, y + 1, y + kVineRows);
            break;
        case kFire | kWater | kVine:
            movingDelay = 6.0f;
            drop = 4.5f;
            VineBubbleProcess(root, 0, kLastColumn, y - kBandRows, y + kBandRows);
            break;
        case kSun:
            movingDelay += 0.45f;
            drop += 0.4f;
            SunBubbleProcess(root);
            break;
        case kSun | kFire:
            // The fire alone shows; the falls keep the wait they had.
            movingDelay = 1.0f;
            FireProcess(root, nullptr);
            break;
        case kSun | kWater:
            movingDelay = 3.3f;
            drop = 3.0f;
            SunBubbleProcess(root);
            WaterProcess(root, y, y + 1);
            break;
        case kSun | kWater | kFire:
            movingDelay = 5.5f;
            drop = 5.0f;
            VineBubbleProcess(root, 0, kLastColumn, y - kBandRows, y + kBandRows);
            break;
        case kSun | kVine:
            movingDelay = 2.5f;
            drop = 2.2f;
            SunBubbleProcess(root);
            VineBubbleProcess(root, x, x, y + 1, y + kVineRows);
            break;
        case kSun | kVine | kFire:
            movingDelay = 6.0f;
            drop = 5.5f;
            FVSBubbleProcess(root);
            break;
        case kSun | kVine | kWater:
            movingDelay = 6.0f;
            drop = 5.5f;
            WVSBubbleProcess(root);
            break;
        case kFire | kWater | kVine | kSun:
            movingDelay = 4.0f;
            drop = 7.3f;
            VineBubbleProcess(root, 0, kLastColumn, y - kWideBandRows, y + kWideBandRows);
            break;
        default: break;
    }
    if (_gameplayController) _gameplayController->waitToFinishTime = movingDelay;
}

// ---- Fire ---------------------------------------------------------------------

void BubbleBoard::FireProcess(Bubble* root, std::vector<Bubble*>* checkList) {
    if (!root) return;
    _nextProcessList.push_back(root);
    std::vector<Bubble*> around;
    GetBubbleAround(root, around, checkList, kFireReach);
    for (Bubble* b : around) {
        // Checked as the walk gets there: a power set off earlier in the
        // walk may have queued it meanwhile.
        if (Queued(_nextProcessList, b)) continue;
        // Burnt: it no longer starts or joins a colour group.
        if (b->effectID == 0) b->effectID = -1;
        if (b != root) {
            b->dieDelayCount += std::abs(OriginOf(root)->_positionX - b->_positionX) + root->dieDelayCount + kFireLead;
            b->rootDelay = root->rootDelay ? root->rootDelay : b;
            if (b->effectID >= 1) UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        }
        b->isInSpecialList = true;
        _nextProcessList.push_back(b);
    }
}

void BubbleBoard::GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, std::vector<Bubble*>* checkList,
                                  int times) {
    if (!root || times == 0) return;
    std::vector<AroundCell> positions;
    UpdateAroundList(root->_positionX, root->_positionY, times, positions, container, checkList, root);
}

void BubbleBoard::UpdateAroundList(int x, int y, int times, std::vector<AroundCell>& lstPositionAround,
                                   std::vector<Bubble*>& container, std::vector<Bubble*>* checkList, Bubble* root) {
    if (times <= 0) return;
    const int s = (mapData ? mapData->isStartWithLeft : true) ? 1 : 0;
    const int p = engine::math::Mod(y, 2) ^ s;
    Bubble* tmp = nullptr;
    const AroundCell next[] = {{x - 1, y},     {x - p, y + 1}, {x + 1 - p, y + 1},
                               {x + 1, y},     {x - p, y - 1}, {x + 1 - p, y - 1}};
    for (const AroundCell& c : next) AddBubbleAround(c.x, c.y, container, checkList, root, lstPositionAround, tmp);
    // Every cell found so far spreads one step further, the new ones included.
    const std::vector<AroundCell> found = lstPositionAround;
    for (const AroundCell& q : found)
        UpdateAroundList(q.x, q.y, times - 1, lstPositionAround, container, checkList, root);
}

void BubbleBoard::AddBubbleAround(int x, int y, std::vector<Bubble*>& container, std::vector<Bubble*>* /*checkList*/,
                                  Bubble* /*root*/, std::vector<AroundCell>& lstPositionAround, Bubble*& tmp) {
    tmp = nullptr;
    const int r = ArrayRow(y);
    if (x < 0 || x > kLastColumn || r < 0 || r >= lengthY) return;
    const AroundCell cell{x, y};
    if (std::find(lstPositionAround.begin(), lstPositionAround.end(), cell) != lstPositionAround.end()) return;
    lstPositionAround.push_back(cell);
    tmp = _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
    if (tmp && !Queued(container, tmp) && CanRemovable(tmp)) container.push_back(tmp);
}

// ---- Water --------------------------------------------------------------------

void BubbleBoard::WaterProcess(Bubble* root, int fromRow, int toRow) {
    if (!root) return;
    _nextProcessList.push_back(root);
    std::vector<Bubble*> rows;
    GetBubblesOnRows(root, rows, fromRow, toRow);
    for (Bubble* b : rows) {
        if (b == root || Queued(_nextProcessList, b)) continue;
        b->isInSpecialList = true;
        switch (root->effectID) {
            case kWater: b->dieDelayCount += root->dieDelayCount + 18; break;
            case kFire | kWater: b->dieDelayCount += root->dieDelayCount + 30; break;
            case kWater | kVine: b->dieDelayCount += root->dieDelayCount + 20; break;
            // With the sun the whole catch goes in one wave.
            case kSun | kWater: b->dieDelayCount = root->dieDelayCount + 50; break;
            default: break;
        }
        // Water alone does not set off water alone again; any other power does go.
        if (b->effectID >= 1 && b->effectID != kWater) UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        _nextProcessList.push_back(b);
    }
}

void BubbleBoard::GetBubblesOnRows(Bubble* root, std::vector<Bubble*>& container, int fromRow, int toRow) {
    if (!root) return;
    Bubble* origin = OriginOf(root);
    for (int row = fromRow; row <= toRow; ++row) {
        const int r = ArrayRow(row);
        if (r < 0 || r >= lengthY) continue;
        for (Bubble* b : _bubblesArray[static_cast<std::size_t>(r)]) {
            if (!b || b->effectID >= kStrongPower || Queued(container, b) || !CanRemovable(b)) continue;
            // Also for a bubble that is queued already: its wave moves on.
            b->dieDelayCount += GridDistance(origin, b);
            b->rootDelay = origin;
            container.push_back(b);
        }
    }
}

// ---- Vine ---------------------------------------------------------------------

void BubbleBoard::VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow) {
    if (!root) return;
    std::vector<Bubble*> list{root};
    GetBubbleByGrowedVine(root, list, fromCol, toCol, fromRow, toRow);
    for (Bubble* b : list) {
        if (Queued(_nextProcessList, b)) continue;
        if (!CanRemovable(b) && b->effectID < 1) continue;
        if (b != root) {
            b->dieDelayCount += VineLead(root->effectID);
            UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
        }
        b->isInSpecialList = true;
        _nextProcessList.push_back(b);
    }
}

void BubbleBoard::GetBubbleByGrowedVine(Bubble* root, std::vector<Bubble*>& container, int fromCol, int toCol,
                                        int fromRow, int toRow) {
    const int lastCol = std::min(toCol, kLastColumn);
    for (int col = std::max(fromCol, 0); col <= lastCol; ++col)
        for (int row = fromRow; row <= toRow; ++row) {
            const int r = ArrayRow(row);
            if (r < 0 || r >= lengthY) continue;
            if (Bubble* b = _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)])
                AddToContainer(root, container, b);
        }
}

void BubbleBoard::AddToContainer(Bubble* root, std::vector<Bubble*>& container, Bubble* b) {
    if (!root || !b) return;
    Bubble* origin = OriginOf(root);
    b->dieDelayCount += GridDistance(origin, b);
    b->rootDelay = origin;
    container.push_back(b);
}

// ---- Sun ----------------------------------------------------------------------

void BubbleBoard::SunBubbleProcess(Bubble* root) {
    if (!root) return;
    _nextProcessList.push_back(root);
    const std::vector<Bubble*> around = root->linkedBubbles;
    for (Bubble* b : around) {
        if (!b || Queued(_nextProcessList, b) || !CanRemovable(b) || b->effectID >= kStrongPower) continue;
        b->dieDelayCount += std::abs(OriginOf(root)->_positionX - b->_positionX) + root->dieDelayCount + kSunLead;
        b->rootDelay = root->rootDelay ? root->rootDelay : b;
        b->isInSpecialList = true;
        _nextProcessList.push_back(b);
        UpdateProccessListForSpecialBubble(b, _connectedList, nullptr);
    }
}

// ---- Sweeps -------------------------------------------------------------------

void BubbleBoard::FVSBubbleProcess(Bubble* root) { SweepProcess(root, true); }

void BubbleBoard::WVSBubbleProcess(Bubble* root) { SweepProcess(root, false); }

void BubbleBoard::SweepProcess(Bubble* root, bool leftToRight) {
    if (!root) return;
    root->isInSpecialList = true;
    _nextProcessList.push_back(root);
    const int y = root->_positionY;
    for (int k = 0; k <= kLastColumn; ++k) {
        const int col = leftToRight ? k : kLastColumn - k;
        const int lead = leftToRight ? kSweepStart + kFvsStepPerColumn * col
                                     : kSweepStart + kWvsStepPerColumn * (kLastColumn - col);
        for (int row = y - kBandRows; row <= y + kBandRows; ++row) {
            const int r = ArrayRow(row);
            if (r < 0 || r >= lengthY) continue;
            Bubble* b = _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            if (!b || Queued(_nextProcessList, b) || !CanRemovable(b)) continue;
            b->isInSpecialList = true;
            b->dieDelayCount += lead;
            _nextProcessList.push_back(b);
        }
    }
}

// ---- Bad bubbles --------------------------------------------------------------

void BubbleBoard::ResetBadBubbles(int typeID, int ID) {
    if (typeID != 0 && typeID != 1) return;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
        Bubble* b = *it;
        if (b && (typeID == 1 ? b->subID : b->ID) == ID) b->ResetBadBubble();
    }
}
