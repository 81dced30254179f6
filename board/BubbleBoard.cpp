/*
 * Builds a level's bubble grid and keeps three records of it in step: the cell array, the flat
 * bubble list and the neighbour links. InitBubbleBoard finds the map data, places the board and
 * the camera, sizes the array and then has UpdateLoadingMap create a bubble for each usable entry.
 * Grid row y counts upwards and array row counts downwards from the top, with ArrayRow converting
 * between them. Once the last entry is handled, the lowest bubble is measured and reported to the
 * gameplay controller.
 */
#include "board/BubbleBoard.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "board/CannonBubbleManager.h"
#include "board/GlobalData.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {
// Extra array rows below the level's lowest row, for shots that land under it.
constexpr int kRowsBelow = 5;
// The board's left edge sits this far inside the left wall.
constexpr float kWallInset = 0.05f;
// Above the board top the camera starts this far higher, then pans down.
constexpr float kCameraStartAbove = 1.5f;
// Local z of a resting bubble. Smaller z is nearer the viewer, so positions at the flight depth
// lie in front of the board.
constexpr float kBubbleDepth = -0.5f;
constexpr float kFlightDepth = -1.0f;
constexpr float kSmallSmokeScale = 0.65f;
}  // namespace

// The order of this list matters: an id's place in it is the index of its colour pool in the
// level's randomlist.
BubbleBoard::BubbleBoard() : RandomRange(BubbleCatalogue::RandomRange.begin(), BubbleCatalogue::RandomRange.end()) {}

// The controller is found by object name and may be missing; the code here tests the pointer
// before each use, so a board can be built without one.
void BubbleBoard::BindScene() {
    tmpTransform = &transform();
    _gameplayController = nullptr;
    if (engine::GameObject* host = world().Find("GameSceneController"))
        _gameplayController = host->GetComponent<IGameplayController>();
}

void BubbleBoard::Awake() { BindScene(); }

void BubbleBoard::Start() {
    needUpdateBoard = false;
    needUpdateMoving = false;
}

// With mapSizeY 12, y 12 is array row 0, y 10 is row 2 and y -3 is row 15. The result is not range
// checked; callers do that.
int BubbleBoard::ArrayRow(int y) const { return (mapData ? mapData->mapSizeY : 0) - y; }

// True for a row that is not shifted. When the level starts with left, y 4 is flush and y 5 is
// shifted; otherwise it is the other way round.
bool BubbleBoard::CheckLeftDisplacement(int y) const {
    const bool startWithLeft = mapData ? mapData->isStartWithLeft : true;
    return (engine::math::Mod(y, 2) == 0) == startWithLeft;
}

// The result is local to the board, with the top row at height 0 and lower rows negative. At
// radius 0.43, column 3 lies at 1.29 in a flush row and at 1.29 + 0.215 = 1.505 in a shifted one.
engine::Vector3 BubbleBoard::CellPosition(int x, int y, float z) const {
    const float r = Bubble::BUBBLE_RADIUS;
    const float shift = CheckLeftDisplacement(y) ? 0.0f : r * 0.5f;
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    return {r * static_cast<float>(x) + shift, (r + reduceY) * static_cast<float>(y - mapSizeY), z};
}

engine::Vector3 BubbleBoard::IndexToPosition(int x, int y) { return CellPosition(x, y, kFlightDepth); }

// Null stands both for an empty cell and for one outside the grid; a caller that must tell them
// apart checks the range itself, as CreateBubbleAt does.
Bubble* BubbleBoard::BubbleAt(int x, int y) const {
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0 || r >= lengthY) return nullptr;
    return _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
}

bool BubbleBoard::isRandomID(int value) const {
    return std::find(RandomRange.begin(), RandomRange.end(), value) != RandomRange.end();
}

bool BubbleBoard::IsNormalID(int ID) const { return BubbleCatalogue::IsNormalID(ID); }

bool BubbleBoard::CanRemovable(Bubble* b) const { return b && BubbleCatalogue::CanRemovable(b->ID, b->Lock); }

// The id must be one that isRandomID accepts. The third id of RandomRange draws from
// randomlist[2], and repeats in a pool act as weights: from {1, 1, 4}, colour 1 comes up twice as
// often as 4.
int BubbleBoard::DrawFromPool(int id) const {
    const auto it = std::find(RandomRange.begin(), RandomRange.end(), id);
    const auto index = static_cast<std::size_t>(it - RandomRange.begin());
    if (mapData && index < mapData->randomlist.size() && !mapData->randomlist[index].empty()) {
        const std::vector<int>& pool = mapData->randomlist[index];
        return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    }
    // The level gives this random kind no colour: a plain colour keeps the
    // board playable instead of reading past the pools.
    const int colour = engine::Random::Range(0, 4);
    engine::Log::Write("Random bubble " + std::to_string(id) + " has no colour pool; using colour " +
                       std::to_string(colour));
    return colour;
}

void BubbleBoard::InitBubbleBoard() {
    // Covers a call that comes before Awake has bound the scene.
    if (!tmpTransform) BindScene();
    didFinishLoading = false;
    const int level = GlobalData::GetCurrentLevel();
    const auto found = GlobalData::PreloadedMapData.find(level);
    if (found == GlobalData::PreloadedMapData.end()) {
        // The board stays unloaded; the controller keeps waiting for it.
        mapData = nullptr;
        engine::Log::Write("Level " + std::to_string(level) + " is not loaded; no board built");
        return;
    }
    // A pointer into GlobalData's entry, not a copy, so the entry has to stay in place for as long
    // as the board uses it.
    mapData = &found->second;

    const float r = Bubble::BUBBLE_RADIUS;
    // The height of the top row, from which the others hang. Short levels are raised to TopLimit,
    // so their top row does not start below it.
    TopDest = (r + reduceY) * static_cast<float>(mapData->mapSizeY + 1);
    if (TopDest < IGameplayController::TopLimit) TopDest = IGameplayController::TopLimit;

    const engine::Vector3 here = tmpTransform->position();
    // The board's origin is the centre of column 0, hence the half cell added to the left edge.
    tmpTransform->setPosition({IGameplayController::LeftWall - kWallInset + r * 0.5f, TopDest, here.z});

    // With mapSizeY 12 this gives 17 rows, covering y 12 down to y -4.
    lengthY = mapData->mapSizeY + kRowsBelow;
    _bubblesArray.assign(static_cast<std::size_t>(std::max(lengthY, 0)), Row{});

    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Transform& ct = cam->transform();
        const engine::Vector3 c = ct.position();
        const float startY = std::max(tmpTransform->position().y + IGameplayController::TopLimit + kCameraStartAbove, 0.0f);
        ct.setPosition({c.x, startY, c.z});
    }

    // The array must be sized and the board placed before loading starts, since creating a bubble
    // uses both.
    currentLoadState = 0;
    UpdateLoadingMap();
}

// Continues from currentLoadState and runs to the end of the entries, so a further call after that
// creates nothing.
void BubbleBoard::UpdateLoadingMap() {
    if (!mapData) return;
    const auto& entries = mapData->bubbleData;
    const int total = static_cast<int>(entries.size());
    for (int i = currentLoadState; i < total; ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        // An entry holds column, row, kind, subtype and value, in that order.
        const int x = entry[0], y = entry[1], subtype = entry[3];
        int id = entry[2], value = entry[4];
        // A random value is drawn only when the kind itself is fixed, as for a lock with a random
        // bubble inside: the lock's id stays and its value becomes a colour.
        if (isRandomID(id)) id = DrawFromPool(id);
        else if (isRandomID(value)) value = DrawFromPool(value);

        if (Bubble* b = CreateBubbleAt(x, y, id, 0, subtype, value)) {
            engine::Transform* smoke = b->ShowingPart ? b->ShowingPart->transform().GetChild(0) : nullptr;
            switch (id) {
                case 72:
                case 73:
                case 76:
                case 77:
                    if (smoke) {
                        // Kinds 76 and 77 have the small smoke; 72 and 76 start with it showing,
                        // 73 and 77 with it hidden. All four are registered with the controller.
                        if (id == 76 || id == 77) smoke->setLocalScale({kSmallSmokeScale, kSmallSmokeScale, 0.0f});
                        smoke->gameObject().SetActive(id == 72 || id == 76);
                    }
                    if (_gameplayController) _gameplayController->AddToLstSmokeBubble(b);
                    break;
                default:
                    if (BubbleCatalogue::IsCannon(id)) {
                        // Turned only after the visual exists: MakePart sets the visual's angle in
                        // world terms, so an earlier turn of the bubble would not show on it.
                        b->transform().setEulerAngles({0.0f, 0.0f, 180.0f});
                        CannonBubbleManager* cannon =
                            b->ShowingPart ? b->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
                        const auto kind = static_cast<std::size_t>(id - BubbleCatalogue::ID_FIRST_CANNON);
                        if (cannon) {
                            cannon->_OrgPositionX = x;
                            cannon->_OrgPositionY = y;
                            // A row {3, 2, 0, 1, 4} gives range 3, freq 2 and randomrange {0, 1,
                            // 4}. A missing or shorter row leaves the cannon's own values, and the
                            // cannon is still registered.
                            if (kind < mapData->canon.size() && mapData->canon[kind].size() >= 2) {
                                const std::vector<int>& row = mapData->canon[kind];
                                cannon->range = row[0];
                                cannon->freq = row[1];
                                cannon->randomrange.assign(row.begin() + 2, row.end());
                            }
                            if (_gameplayController) _gameplayController->AddToListCannon(cannon);
                        }
                    }
                    break;
            }
            b->counterID = i;
        }
        currentLoadState = i + 1;
        // Reached even when the last entry was skipped, so one bad entry cannot keep the level
        // from finishing its load.
        if (i == total - 1) {
            didFinishLoading = true;
            UpdateBoardedBubbles();
        }
    }
}

// Returns null, with the reason logged, for a cell outside the grid, a taken cell or a template
// without a Bubble. The cell is tested before anything is instantiated, so a refusal leaves no
// object behind.
Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int id, int special, int subID, int dataValue) {
    const int row = ArrayRow(y);
    if (x < 0 || x >= kColumns || row < 0 || row >= lengthY) {
        engine::Log::Write("Bubble " + std::to_string(id) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") lies outside the grid; skipped");
        return nullptr;
    }
    if (BubbleAt(x, y)) {
        engine::Log::Write("Bubble " + std::to_string(id) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") lands on a taken cell; skipped");
        return nullptr;
    }
    engine::GameObject* o = world().Instantiate(BubblePrefab, tmpTransform->position(), {});
    Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
    if (!b) {
        if (o) world().Destroy(o);
        engine::Log::Write("BubbleBoard: the bubble template '" + BubblePrefab.name() + "' makes no bubble");
        return nullptr;
    }
    engine::Transform& t = o->transform();
    t.SetParent(tmpTransform, false);
    t.setLocalPosition(CellPosition(x, y, kBubbleDepth));
    // Elemental bubbles are drawn at full size.
    const bool elemental = id >= BubbleCatalogue::ID_FIRE && id <= BubbleCatalogue::ID_SUN;
    t.setLocalScale(elemental ? engine::Vector3::one() : engine::Vector3{Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1.0f});

    b->SetBubbleColor(id, special, false, subID, dataValue);
    // Takes the requested kind; only the four elemental kinds change the power bits.
    b->UpdateEffectID(id);
    // The cell has to be set before SetBubbleLinks, which finds the neighbours from it.
    b->_positionX = x;
    b->_positionY = y;
    b->gameplayController = _gameplayController;

    _bubbleList.push_back(b);
    _bubblesArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = b;
    // Links only to bubbles already placed; those created later add the link from their side.
    SetBubbleLinks(b);

    if (id == BubbleCatalogue::ID_CLOUD) {
        _CloudBubbles.push_back(b);
    } else if (_gameplayController) {
        // Tests the requested id, because a question bubble's own ID has already become a colour.
        // The branches exclude each other, so a question bubble goes no further than this list.
        if (id == BubbleCatalogue::ID_QUESTION) _gameplayController->lstQuestion.push_back(b);
        else if (subID == BubbleCatalogue::SUBTYPE_BANDIT) _gameplayController->SetActiveAntiBooster(subID);
        else if (id == BubbleCatalogue::ID_LANTERN_DRAIN || id == BubbleCatalogue::ID_DEATH)
            _gameplayController->SetActiveAntiBooster(id);
    }
    return b;
}

void BubbleBoard::SetBubbleLinks(Bubble* bubble) {
    if (!bubble) return;
    const int x = bubble->_positionX, y = bubble->_positionY;
    const int r = ArrayRow(y);
    if (r < 0 || r >= lengthY) return;
    const int s = (mapData ? mapData->isStartWithLeft : true) ? 1 : 0;
    // p = 1 when row y is left-aligned: its upper and lower neighbours are
    // then at x - 1 and x, otherwise at x and x + 1.
    const int p = engine::math::Mod(y, 2) ^ s;
    // Does no range check of its own; each call below guards its column and row first.
    const auto link = [&](int nx, int nr) {
        Bubble* n = _bubblesArray[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nx)];
        if (n) AddLinkedBubbles(bubble, n);
    };
    const int last = kColumns - 1;
    // Goes clockwise from the left neighbour; array row r - 1 is the row above.
    if (x - 1 >= 0) link(x - 1, r);
    if (x - p >= 0 && x - p <= last && r - 1 >= 0) link(x - p, r - 1);
    if (x + 1 - p <= last && x + 1 - p >= 0 && r - 1 >= 0) link(x + 1 - p, r - 1);
    if (x + 1 <= last) link(x + 1, r);
    if (x + 1 - p <= last && x + 1 - p >= 0 && r + 1 < lengthY) link(x + 1 - p, r + 1);
    if (x - p >= 0 && x - p <= last && r + 1 < lengthY) link(x - p, r + 1);
}

// Only the way back is checked for duplicates, so the bubble being linked must not hold temp
// already. Linking the same bubble twice would list its neighbours twice.
void BubbleBoard::AddLinkedBubbles(Bubble* bubble, Bubble* temp) {
    bubble->linkedBubbles.push_back(temp);
    auto& back = temp->linkedBubbles;
    if (std::find(back.begin(), back.end(), bubble) == back.end()) back.push_back(bubble);
}

// Unlike a null from BubbleAt, true here means the cell exists and is free.
bool BubbleBoard::IsValidPosition(int x, int y) {
    if (x < 0 || x > kColumns - 1) return false;
    const int r = ArrayRow(y);
    if (r < 0 || r >= lengthY) return false;
    // A row shifted half a bubble right has no room for its last cell. Which
    // rows are shifted follows the grid row and the level's alignment, not the
    // array row, whose parity flips with the height of the level.
    if (x == kColumns - 1 && !CheckLeftDisplacement(y)) return false;
    return _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == nullptr;
}

// The caller must pass a free cell, as an occupant would lose its place in the array while staying
// in the list. Only the cell is recorded; the bubble is not moved to it here.
void BubbleBoard::AddCannonBubble(Bubble* b, int x, int y) {
    if (!b) return;
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0) {
        engine::Log::Write("Cannon bubble at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") lies outside the grid; not added");
        return;
    }
    b->transform().SetParent(tmpTransform, true);
    b->transform().setLocalScale({Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1.0f});
    b->_positionX = x;
    b->_positionY = y;
    // Two more rows at a time; a cell further down still gets its rows
    // rather than being written past the array.
    while (r >= lengthY) {
        lengthY += 2;
        _bubblesArray.resize(static_cast<std::size_t>(lengthY), Row{});
    }
    SetBubbleLinks(b);
    _bubbleList.push_back(b);
    _bubblesArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] = b;
}

// Scans from the bottom row up and stops at the first bubble, which is enough because a row shares
// one height. On an empty board lowestBubblePos falls back to the board's own height, while
// lowestBubbleY and the controller's values stay as they were.
void BubbleBoard::UpdateBoardedBubbles() {
    lowestBubblePos = tmpTransform ? tmpTransform->position().y : 0.0f;
    for (int r = lengthY - 1; r >= 0; --r)
        for (Bubble* b : _bubblesArray[static_cast<std::size_t>(r)])
            if (b) {
                lowestBubblePos = b->transform().position().y;
                lowestBubbleY = b->_positionY;
                if (_gameplayController) {
                    _gameplayController->LowestBubblePos = lowestBubblePos;
                    _gameplayController->LowestBubblePosY = static_cast<float>(lowestBubbleY);
                }
                return;
            }
}
