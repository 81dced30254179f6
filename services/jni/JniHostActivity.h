#pragma once
#include <jni.h>

#include "services/IHostActivity.h"

namespace Velmora::Android {

// The phone's host activity, taken fresh from the engine's player class for
// every call. Its pages are methods of the activity; the toast is built on
// the activity's UI thread with android.widget.Toast.
class JniHostActivity : public Common::IHostActivity {
public:
    void Call(std::string_view method) override;
    void ShowShortToast(std::string_view msg) override;

    // The running activity, from the engine's player class, as a local
    // reference; null (logged) when there is none.
    static jobject CurrentActivity(JNIEnv* env);
};

}  // namespace Velmora::Android
