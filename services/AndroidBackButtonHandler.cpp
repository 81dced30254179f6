#include "services/AndroidBackButtonHandler.h"

#include <chrono>

#include "engine/Input.h"
#include "services/SdkProxyController.h"
#include "services/Toast.h"

namespace Velmora::Utils {

double AndroidBackButtonHandler::MonotonicMillis() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void AndroidBackButtonHandler::Update() {
    if (!engine::Input::GetKeyUp(engine::Key::Escape) || !Press()) return;
    if (SdkProxyController* sdk = SdkProxyController::Instance()) sdk->Exit(nullptr, nullptr);
}

bool AndroidBackButtonHandler::Press() {
    const double now = clock ? clock() : MonotonicMillis();
    // lastTime starts at 0, which a monotonic clock may be close to; the
    // first press always shows the hint.
    if (hintShown_ && now - lastTime < CONFIRM_WINDOW_MS) return true;
    Toast::ShowMessage(HINT);
    lastTime = now;
    hintShown_ = true;
    return false;
}

}  // namespace Velmora::Utils
