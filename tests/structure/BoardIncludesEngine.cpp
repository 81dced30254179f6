// Down the layers: the board may use the engine.
#include "board/MapData.h"
#include "engine/World.h"

int ProbeBoardDown() { return MapData::COLUMNS; }
