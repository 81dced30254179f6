#pragma once
#include <array>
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
    // True when row y is left-aligned.
    bool CheckLeftDisplacement(int y) const;
    float GetMapDisplacement() const { return 0.0f; }

    // Local position of cell (x, y) at depth z.
    engine::Vector3 CellPosition(int x, int y, float z) const;
    // The bubble in cell (x, y), or null (also outside the array).
    Bubble* BubbleAt(int x, int y) const;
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
};
