#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "board/IBubbleBoard.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class Transform;
}  // namespace engine

class Bubble;
class IGameplayController;
class MapData;

// The puzzle board: the bubbles of one level on a hexagonal grid of 12
// columns.
//
// Cell (x, y): column x 0..11, row y counted upward from the level's lowest
// row (0) to its top row (mapSizeY), which hangs from the ceiling; bubbles
// that land below row 0 get negative rows. A row is left-aligned when its
// evenness matches the level's isStartWithLeft, otherwise it is shifted
// right by half a cell and its cell 11 lies half outside the wall. The top
// row sits at the board's origin and lower rows go down.
//
// Cell (x, y) is stored in _bubblesArray[mapSizeY - y][x]; the array has
// mapSizeY + 5 rows, so rows down to y = -4 fit.
class BubbleBoard : public IBubbleBoard {
public:
    static constexpr int kColumns = 12;
    using Row = std::array<Bubble*, kColumns>;

    bool needUpdateBoard = false;
    bool needUpdateDrop = false;
    // The bubble object the board instantiates.
    engine::Template BubblePrefab;
    // The controller on the scene object "GameSceneController".
    IGameplayController* _gameplayController = nullptr;
    const MapData* mapData = nullptr;
    // World Y the board origin was given at construction.
    float TopDest = 0.0f;
    int _bubbleEachRow = kColumns;
    bool didFinishLoading = false;
    // Index of the next level entry to create.
    int currentLoadState = 0;
    // Every bubble on the board, in creation order; landed bubbles are appended.
    std::vector<Bubble*> _bubbleList;
    // World Y and row of the lowest occupied row.
    float lowestBubblePos = 0.0f;
    int lowestBubbleY = 0;
    std::vector<Row> _bubblesArray;
    int lengthY = 0;
    // Work lists of match resolution.
    std::vector<Bubble*> _nextProcessList;
    std::vector<Bubble*> _connectedList;
    Bubble* _lastFlyingBubble = nullptr;
    // Cloud bubbles (63), which hold up what hangs from them.
    std::vector<Bubble*> _CloudBubbles;
    // Rows are this much closer than the column pitch.
    float reduceY = -0.06f;
    // Scroll step per frame and the scroll's state.
    float movingspeed = 0.03f;
    float movingDelay = 0.0f;
    float distance = 0.0f;
    float drop_time = 0.0f;
    bool needDelay = true;
    bool needMovingBack = false;
    bool isMoving = false;
    bool isMovingBack = false;
    static inline bool needUpdateMoving = false;
    // Colour drawing for the shooter.
    int oldId = -1;
    int count = 0;
    // The random IDs, in the order that indexes a level's colour pools.
    std::vector<int> RandomRange;
    // The board's own transform, parent of all its bubbles.
    engine::Transform* tmpTransform = nullptr;

    BubbleBoard();

    void Awake() override;
    void Start() override;

    bool isDoneLoading() override { return didFinishLoading; }
    const MapData* GetMapData() override { return mapData; }
    std::vector<Bubble*>* GetBubbleList() override { return &_bubbleList; }
    void ClearBubbleList() override { _bubbleList.clear(); }
    // Takes the current level's record, places the board and the camera and
    // creates every bubble of the level.
    void InitBubbleBoard() override;
    bool IsMoving() override { return isMoving; }
    void SetNeedUpdateBoard(bool updateBoard) override { needUpdateBoard = updateBoard; }
    bool IsValidPosition(int x, int y) override;
    void AddCannonBubble(Bubble* b, int x, int y) override;
    // Cell position relative to the board, at the depth of a bubble in flight.
    engine::Vector3 IndexToPosition(int x, int y) override;

    // Creates the level entries from currentLoadState to the end, resolving
    // random kinds from the level's colour pools.
    void UpdateLoadingMap();
    // A new bubble of kind id in cell (x, y), linked to its neighbours. Null
    // when the cell is outside the grid or taken, or there is no bubble template.
    Bubble* CreateBubbleAt(int x, int y, int id, int special, int subID, int dataValue);
    // Links bubble with the occupied neighbour cells, visiting left,
    // upper-left, upper-right, right, lower-right, lower-left.
    void SetBubbleLinks(Bubble* bubble);
    void AddLinkedBubbles(Bubble* bubble, Bubble* temp);
    // Finds the lowest occupied row and tells the controller.
    void UpdateBoardedBubbles();

    // --- colours for new shooter bubbles (BubbleBoardColors.cpp) ---
    // A colour present on the board, weighted by how many bubbles carry it;
    // blue on a board without plain coloured bubbles.
    int GetRandomColor() override;
    std::vector<Bubble*> GetNormalList() const;
    // True when row y is left-aligned.
    bool CheckLeftDisplacement(int y) const;
    float GetMapDisplacement() const { return 0.0f; }

    // Local position of cell (x, y) at depth z.
    engine::Vector3 CellPosition(int x, int y, float z) const;
    // The bubble in cell (x, y), or null (also outside the array).
    Bubble* BubbleAt(int x, int y) const;
    // Where a shot snaps to once it has arrived at local position `local`
    // moving by `velocity` a step: the cell under it, or, while that cell is
    // taken, the cell under it backed out along its way in tenths of a step
    // (turning off the side walls as it came). found is false when the way
    // back never reaches a free cell; local is where the backing out ended.
    struct Landing {
        int x = 0;
        int y = 0;
        bool found = true;
        engine::Vector3 local{};
    };
    Landing LandingCell(engine::Vector3 local, engine::Vector2 velocity) const;
    // A shot at this world point is below the lowest row, out of the board's reach.
    bool BelowBoard(engine::Vector3 world) const;
    // A shot at this world point has passed the top row: it hangs from the ceiling.
    bool AboveTopRow(engine::Vector3 world) const;

    // Whether isRandomID / IsNormalID hold for a kind.
    bool isRandomID(int value) const;
    bool IsNormalID(int ID) const;
    // Can an elemental power destroy b? Sets a lock's Lock as IsLock does.
    bool CanRemovable(Bubble* b) const;

private:
    // Takes the board's transform and finds the controller; done on wake and
    // again when the level is built before the board has woken.
    void BindScene();
    // Array row of row y.
    int ArrayRow(int y) const;
    // A colour from the pool of random kind id.
    int DrawFromPool(int id) const;

    // ---- Landing, match resolution, frame update and outcome --------------
    // (BubbleBoardLanding.cpp, BubbleBoardMatching.cpp, BubbleBoardUpdate.cpp)
public:
    // Per frame, while the level is in play: resolves the last landing when
    // asked to and tests the outcome, starts a scroll when one is asked for,
    // then lands bubbles in flight.
    void Update() override;
    // Won when every kid is rescued; lost when the controller says the
    // player has no chance left.
    void UpdateWinLose() override;

    using IBubbleBoard::AddFlyingBubble;
    // Snaps a shot to the free cell nearest to where it is now; metBubble is
    // kept for callers and not used.
    void AddFlyingBubble(Bubble* root, Bubble* metBubble) override;
    // Lands a shot in cell (x, y).
    void AddFlyingBubble(Bubble* root, int x, int y) override;
    // The board bubble a point at pos touches (a square test against the hit
    // distance), newest first. For a shot, a bumper turns it and is
    // answered; the bubble it already reported is not answered again.
    Bubble* MeetAnyBubble(engine::Vector3 pos, bool transparentCheck, Bubble* root) override;
    // Drops everything still on the board (end of a level).
    void DropEveryThing() override;

    // Lands at most one bubble in flight per frame: one that passed the top
    // row, or one whose next step meets a board bubble other than a bumper.
    void UpdateFlyingBubble();
    // Puts root into cell (x, y), stored at array row indY, links it and runs
    // what touching its neighbours sets off.
    void AppendFlyingBubble(Bubble* root, int x, int y, int indY);
    // Root's heading after it meets bumper b.
    void CalculateVelocity(Bubble* root, Bubble* b);
    // Nudges a touched bubble away from the landing one and back; runs on the
    // touched bubble, so it stops with it.
    engine::Routine MoveTouchedBubble(Bubble* root, Bubble* touchedBubble);
    // The power of a powered bubble: which bubbles it destroys.
    void UpdateProccessListForSpecialBubble(Bubble* root, std::vector<Bubble*>& container,
                                            std::vector<Bubble*>* checkList);

    // Resolves the last landing: the shot's colour group (or the groups
    // around a rainbow shot) and everything queued go to the kill list, then
    // whatever lost its hold on the top row or a cloud goes to the drop list.
    void UpdateProcessList();
    // Breadth-first search from bubble into container. condition 0: the
    // colour group (locks of the colour are taken in, not passed); 1: every
    // linked bubble. isCheckSecuredBubble skips the burst-delay bookkeeping.
    // times and counter are kept for callers and not used.
    void GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, bool isCheckSecuredBubble, int times,
                            int condition, int counter);
    void ClearVisited(bool isReset);
    // The chain pieces a bursting lock frees, walking both ways along its turn.
    void GetLockedChainList(Bubble* bubble);

    // The scroll: d = 0 fits the board to its lowest row, otherwise it moves
    // the board down by d (a high power brought into view) or back up.
    engine::Routine UpdateMoving(float d);

private:
    // The scroll's slide: movingspeed a frame toward board height dest while
    // more than a step is left (range, as measured last), then exactly there.
    engine::Routine SlideTo(engine::Transform& t, float dest, float range);
    // Shared start of both landings: the shot leaves the flight list and
    // becomes a board bubble under the board.
    void TakeOutOfFlight(Bubble* root);
    // The cell under a local position; the row is not clamped.
    void CellUnder(engine::Vector3 local, int& x, int& y) const;
    // The free usable cell nearest to a local position, when the rules give none.
    void NearestFreeCell(engine::Vector3 local, int& x, int& y);
    // Two more array rows at the bottom, until array row r exists.
    void GrowArrayTo(int r);
    // Empties b's cell when it holds b.
    void EmptyCell(Bubble* b);
    // A physics collider other than root's own lies within 0.2 of root.
    bool ColliderNear(Bubble* root) const;
    // Takes b off the hazard registry it is on (question, smoke or cannon)
    // as it leaves the board.
    void Unregister(Bubble* b);
    // The burst pass and the drop pass of UpdateProcessList.
    void BurstQueued();
    void DropUnsupported();

    // ---- Special-bubble powers, bad bubbles and gifts ---------------------
    // (BubbleBoardSpecials.cpp, BubbleBoardGifts.cpp)
    //
    // A power works out at once which bubbles it destroys: it appends them
    // to _nextProcessList with their burst delays (dieDelayCount, in 0.05 s
    // steps measured from the wave's origin, rootDelay), and a powered
    // bubble it reaches sets off its own power in turn. Every process
    // appends its own root first, so a chain never comes back to a bubble
    // whose power is already running. The list arguments named checkList
    // are kept for callers and change nothing.
public:
    // A grid cell the fire's spread has looked at.
    struct AroundCell {
        int x = 0;
        int y = 0;
        friend bool operator==(const AroundCell&, const AroundCell&) = default;
    };

    // Fire: everything removable within two neighbour steps of root.
    void FireProcess(Bubble* root, std::vector<Bubble*>* checkList);
    // Water: every removable bubble with effectID below 9 in rows fromRow..toRow.
    void WaterProcess(Bubble* root, int fromRow, int toRow);
    // Vine: every bubble in the columns and rows given, within the grid.
    void VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow);
    // Sun: root's linked neighbours that are removable and below effectID 9.
    void SunBubbleProcess(Bubble* root);
    // The sweeps over seven rows around root: FVS left to right, WVS right
    // to left. They set off no other power.
    void FVSBubbleProcess(Bubble* root);
    void WVSBubbleProcess(Bubble* root);

    // Removable bubbles within `times` neighbour steps of root, in discovery
    // order; the spread runs through empty cells but not outside the grid.
    void GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, std::vector<Bubble*>* checkList, int times);
    void UpdateAroundList(int x, int y, int times, std::vector<AroundCell>& lstPositionAround,
                          std::vector<Bubble*>& container, std::vector<Bubble*>* checkList, Bubble* root);
    // Looks at cell (x, y) once; tmp gets the bubble in it, or null.
    void AddBubbleAround(int x, int y, std::vector<Bubble*>& container, std::vector<Bubble*>* checkList, Bubble* root,
                         std::vector<AroundCell>& lstPositionAround, Bubble*& tmp);
    // The water's catch, each with its distance from the wave's origin added.
    void GetBubblesOnRows(Bubble* root, std::vector<Bubble*>& container, int fromRow, int toRow);
    // The vine's catch, column by column from the left, each from its lowest row up.
    void GetBubbleByGrowedVine(Bubble* root, std::vector<Bubble*>& container, int fromCol, int toCol, int fromRow,
                               int toRow);
    void AddToContainer(Bubble* root, std::vector<Bubble*>& container, Bubble* b);

    // Booster: typeID 0 neutralises the bubbles of kind ID, typeID 1 those
    // carrying accessory ID; they become kind 999.
    void ResetBadBubbles(int typeID, int ID) override;
    // Opens gift root (65..68) into an entry of its gift table. A gift that
    // has opened already, or has left the board, is left alone.
    void ResetGiftBubble(Bubble* root) override;
    // Picks one enabled entry of giftDB ("first|second|flag,...") and turns
    // root into it. A table without a usable entry opens the gift as a plain
    // colour of the board instead, and says so in the log.
    void GetRandomGiftBubble(Bubble* root, std::string_view giftDB);

private:
    // The two sweeps differ only in direction and delay.
    void SweepProcess(Bubble* root, bool leftToRight);
    // The fallback for a gift the level's table cannot open.
    void OpenGiftAsColour(Bubble* root, std::string_view why);
};
