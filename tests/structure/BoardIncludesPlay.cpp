// Up the layers: the board must not see level play. This must not build.
#include "play/GameplayController.h"

int ProbeBoardUp() { return 0; }
