#include "services/Toast.h"

#include <string>

#include "engine/Log.h"
#include "services/IHostActivity.h"
#include "services/VelmoraClientFactory.h"

namespace Velmora::Utils {

void Toast::ShowMessage(std::string_view msg) {
    if (Common::IHostActivity* host = VelmoraClientFactory::GetHostActivity()) {
        host->ShowShortToast(msg);
        return;
    }
    // No host to show it: keep the message where a maintainer can see it.
    engine::Log::Write("Toast: " + std::string(msg));
}

}  // namespace Velmora::Utils
