#pragma once
#include "services/IHostActivity.h"

namespace Velmora::Android {

// The phone's host activity, taken fresh from the engine's player class for
// every call. Its pages are methods of the activity; the toast is built on
// the activity's UI thread with android.widget.Toast.
class JniHostActivity : public Common::IHostActivity {
public:
    void Call(std::string_view method) override;
    void ShowShortToast(std::string_view msg) override;
};

}  // namespace Velmora::Android
