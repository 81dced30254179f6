#pragma once

namespace Velmora {

// The platform services keep process-wide state (the facade, the chosen
// platform and its client, the event queue, the id generator). This puts
// all of it back as a fresh process has it: tests call it between cases,
// tools before they pick a platform.
class ServiceState {
public:
    static void Reset();
};

}  // namespace Velmora
