// Across: the platform services depend on the engine alone. This must not build.
#include "board/MapData.h"

int ProbeServicesUp() { return 0; }
