/*
 * Runs parameterless methods of the running activity and shows short toasts, all through JNI. Both
 * operations need a JNI environment, open a LocalFrame and fetch the activity again, and a failed
 * step ends them without telling the caller. A toast crosses threads: ShowShortToast packs context
 * and text into a Java array, wraps it in a Runnable proxy and hands that to runOnUiThread, and
 * RunToast unpacks the array there.
 */
#include "services/jni/JniHostActivity.h"

#include <string>

#include "services/jni/JavaListenerProxy.h"
#include "services/jni/JavaVm.h"
#include "services/jni/Jni.h"
#include "services/jni/SdkProxyClient.h"

namespace Velmora::Android {
namespace {

// On the activity's UI thread: Toast.makeText(context, msg, LENGTH_SHORT).show().
void RunToast(JNIEnv* env, std::int64_t, jobject payload, std::string_view method, jobjectArray) {
    // Only Runnable.run builds a toast. The payload must be the two-slot array that ShowShortToast
    // fills, context at 0 and text at 1, as the cast below is unchecked.
    if (method != "run" || !payload) return;
    auto parts = static_cast<jobjectArray>(payload);
    jobject context = env->GetObjectArrayElement(parts, 0);
    if (Jni::Failed(env, "toast")) return;
    jobject msg = env->GetObjectArrayElement(parts, 1);
    if (Jni::Failed(env, "toast")) return;
    jclass toast = env->FindClass("android/widget/Toast");
    if (Jni::Failed(env, "android.widget.Toast")) return;
    jfieldID shortField = env->GetStaticFieldID(toast, "LENGTH_SHORT", "I");
    if (Jni::Failed(env, "Toast.LENGTH_SHORT")) return;
    const jint length = env->GetStaticIntField(toast, shortField);
    if (Jni::Failed(env, "Toast.LENGTH_SHORT")) return;
    jmethodID makeText = env->GetStaticMethodID(
        toast, "makeText", "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;");
    if (Jni::Failed(env, "Toast.makeText")) return;
    // makeText needs a thread with a Looper, which is why this runs as a UI task and not where the
    // toast was asked for.
    jobject shown = env->CallStaticObjectMethod(toast, makeText, context, msg, length);
    if (Jni::Failed(env, "Toast.makeText") || !shown) return;
    jmethodID show = env->GetMethodID(toast, "show", "()V");
    if (Jni::Failed(env, "Toast.show")) return;
    env->CallVoidMethod(shown, show);
    // Nothing follows, but a pending exception must still be cleared before control goes back to
    // Java.
    Jni::Failed(env, "Toast.show");
}

}  // namespace

// The result is a local reference, so the caller must have a LocalFrame open and use the activity
// before it closes. A null field comes back as null, which callers test.
jobject JniHostActivity::CurrentActivity(JNIEnv* env) {
    jclass player = env->FindClass(SdkProxyClient::PLAYER_CLASS);
    if (Jni::Failed(env, "the player class")) return nullptr;
    jfieldID field = env->GetStaticFieldID(player, SdkProxyClient::ACTIVITY_FIELD, SdkProxyClient::ACTIVITY_TYPE);
    if (Jni::Failed(env, "the current activity")) return nullptr;
    jobject activity = env->GetStaticObjectField(player, field);
    if (Jni::Failed(env, "the current activity")) return nullptr;
    return activity;
}

void JniHostActivity::Call(std::string_view method) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    Jni::LocalFrame frame(env);
    jobject activity = CurrentActivity(env);
    if (!activity) return;
    // JNI wants a null-terminated name, which a string_view does not promise.
    const std::string name(method);
    jmethodID id = env->GetMethodID(env->GetObjectClass(activity), name.c_str(), "()V");
    if (Jni::Failed(env, "activity." + name)) return;
    env->CallVoidMethod(activity, id);
    Jni::Failed(env, "activity." + name);
}

void JniHostActivity::ShowShortToast(std::string_view msg) {
    static const bool handler = [] {
        JavaListenerProxy::SetHandler(JavaListenerProxy::UI_TASK, RunToast);
        return true;
    }();
    (void)handler;
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    Jni::LocalFrame frame(env);
    jobject activity = CurrentActivity(env);
    if (!activity) return;
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getContext = env->GetMethodID(activityClass, "getApplicationContext", "()Landroid/content/Context;");
    if (Jni::Failed(env, "activity.getApplicationContext")) return;
    // The application context outlives any single activity, and the task may run after this one is
    // gone.
    jobject context = env->CallObjectMethod(activity, getContext);
    if (Jni::Failed(env, "activity.getApplicationContext")) return;
    // The task carries what it needs: the context and the text.
    jclass objectClass = env->FindClass("java/lang/Object");
    if (Jni::Failed(env, "toast")) return;
    jobjectArray payload = env->NewObjectArray(2, objectClass, nullptr);
    if (Jni::Failed(env, "toast")) return;
    env->SetObjectArrayElement(payload, 0, context);
    env->SetObjectArrayElement(payload, 1, Jni::ToJava(env, msg));
    if (Jni::Failed(env, "toast")) return;
    jclass runnable = env->FindClass("java/lang/Runnable");
    if (Jni::Failed(env, "java.lang.Runnable")) return;
    jobject task = JavaListenerProxy::Make(env, runnable, JavaListenerProxy::UI_TASK, 0, payload);
    if (!task) return;
    jmethodID runOnUiThread = env->GetMethodID(activityClass, "runOnUiThread", "(Ljava/lang/Runnable;)V");
    if (Jni::Failed(env, "activity.runOnUiThread")) return;
    // Off the UI thread this queues the task and returns, so errors while building the toast show
    // up in RunToast, not here.
    env->CallVoidMethod(activity, runOnUiThread, task);
    Jni::Failed(env, "activity.runOnUiThread");
}

}  // namespace Velmora::Android
