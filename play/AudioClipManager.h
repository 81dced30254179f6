#pragma once
// Moved to board/: the bubbles use it too.
#include "board/AudioClipManager.h"
