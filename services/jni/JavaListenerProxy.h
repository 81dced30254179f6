#pragma once
// Java listener interfaces implemented by the game.
//
// The SDK reports results by calling Java interfaces (OnPayListener,
// OnAdListener, a Runnable for the UI thread). Make() gives a Java object
// implementing one of them: a java.lang.reflect.Proxy whose handler is the
// small class NativeListener, embedded in this library and defined in the
// SDK's class loader on first use. Each call on it arrives in Dispatch()
// on the caller's thread with the listener's kind, its tag and payload, the
// method's name and its arguments, and goes to the handler registered for
// the kind.
//
// Handlers run on the SDK's threads. They read the arguments there (the
// references die when the call returns), then post what the game must do to
// the ListenerEventQueue; they never touch game state themselves. A C++
// exception or a Java exception left by a handler is caught and logged, so
// nothing ever unwinds into the SDK's thread.
//
// Kinds are small integers: the SDK client uses PAY to INIT, the host's UI
// tasks UI_TASK, the ad clients AD; others take theirs after FIRST_FREE.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Velmora::Android {

class JavaListenerProxy {
public:
    enum Kind : int { PAY = 1, EXCODE = 2, EXIT = 3, INIT = 4, UI_TASK = 5, FIRST_FREE = 16, AD = FIRST_FREE };

    using Handler =
        std::function<void(JNIEnv* env, std::int64_t tag, jobject payload, std::string_view method, jobjectArray args)>;
    static void SetHandler(int kind, Handler handler);

    // A new local reference implementing listenerInterface, or null
    // (logged) when the glue class cannot be set up.
    static jobject Make(JNIEnv* env, jclass listenerInterface, int kind, std::int64_t tag, jobject payload = nullptr);

    // Argument i of a call as an int or a double (a boxed number), a text (toString of
    // anything else, "" for null) or an object; defaults when missing.
    static int IntArg(JNIEnv* env, jobjectArray args, int i);
    static double DoubleArg(JNIEnv* env, jobjectArray args, int i);
    static std::string TextArg(JNIEnv* env, jobjectArray args, int i);
    static jobject ObjectArg(JNIEnv* env, jobjectArray args, int i);
};

}  // namespace Velmora::Android
