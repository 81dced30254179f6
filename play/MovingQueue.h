#pragma once
// Moved to board/: the bubbles use it too.
#include "board/MovingQueue.h"
