/*
 * Holds one Java SDK object and one Java listener per client, and carries the listener's calls
 * from the SDK's threads back to the C++ client. The constructor enters the client in a registry
 * under a new id, then creates the Java objects and keeps global references to them. A listener
 * call arrives in OnCall, which copies what it needs into a Callback and posts it; the queued task
 * looks the id up and calls OnCallback. Since an id travels through Java and not a pointer, a
 * callback that outlives its client finds nothing and is dropped.
 */
#include "services/jni/AdClient.h"

#include <map>
#include <string_view>

#include "engine/Log.h"
#include "services/ListenerEventQueue.h"
#include "services/jni/JavaListenerProxy.h"
#include "services/jni/JavaVm.h"
#include "services/jni/JniHostActivity.h"
#include "services/jni/SdkProxyClient.h"

namespace Velmora::Android {
namespace {

// The live clients by id; game thread only.
struct Registry {
    std::map<std::uint64_t, AdClient*> clients;
    // Counts up from 1 and an id is not given out twice, so a late callback cannot reach a newer
    // client by mistake.
    std::uint64_t lastId = 0;
};
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

// The listener's calls, on the SDK's threads: read, then posted.
struct AdClientDispatch {
    // The references in args end with this call, so the text and amount are copied into plain C++
    // values here. Other methods are passed on by name alone.
    static void OnCall(JNIEnv* env, std::int64_t id, jobject, std::string_view method, jobjectArray args) {
        AdClient::Callback c;
        c.method = std::string(method);
        if (method == "onAdFailed") {
            c.text = JavaListenerProxy::TextArg(env, args, 0);
        } else if (method == "onAdRewarded") {
            c.text = JavaListenerProxy::TextArg(env, args, 0);
            c.amount = JavaListenerProxy::DoubleArg(env, args, 1);
        }
        Post(static_cast<std::uint64_t>(id), std::move(c));
    }
    static void Post(std::uint64_t id, AdClient::Callback c) {
        Common::ListenerEventQueue::Main().Post([id, c = std::move(c)] {
            // The lookup waits until the task runs, because the client may be destroyed between
            // the post and this moment.
            if (AdClient* client = AdClient::Find(id)) client->OnCallback(c);
        });
    }
};

AdClient* AdClient::Find(std::uint64_t id) {
    const auto it = R().clients.find(id);
    return it == R().clients.end() ? nullptr : it->second;
}

// An early return leaves a client that is registered but lacks some Java objects. While sdk_ is
// null, CallVoid and CallBool answer false without touching Java.
AdClient::AdClient(const char* what) : what_(what), id_(++R().lastId) {
    // One handler serves every client of the AD kind, since the tag tells them apart, so it is set
    // once per process.
    static const bool installed = [] {
        JavaListenerProxy::SetHandler(JavaListenerProxy::AD, &AdClientDispatch::OnCall);
        return true;
    }();
    (void)installed;
    R().clients[id_] = this;
    JNIEnv* env = JavaVm::Env();
    if (!env) {
        engine::Log::Write(std::string(what_) + ": no Java VM; no ads");
        return;
    }
    // The local references made below die with this frame, which is why those the client keeps are
    // turned into global ones.
    Jni::LocalFrame frame(env);
    if (jobject activity = JniHostActivity::CurrentActivity(env)) activity_ = env->NewGlobalRef(activity);
    jclass cls = env->FindClass(SdkProxyClient::SDK_CLASS);
    if (Jni::Failed(env, what_)) return;
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (Jni::Failed(env, what_)) return;
    jobject sdk = env->NewObject(cls, constructor);
    if (Jni::Failed(env, what_) || !sdk) return;
    sdk_ = env->NewGlobalRef(sdk);
    sdkClass_ = static_cast<jclass>(env->NewGlobalRef(env->GetObjectClass(sdk)));
    methods_ = Jni::StaticMethods(sdkClass_);
    methods_.className = "SdkProxy";
    jclass listenerInterface = env->FindClass(LISTENER_CLASS);
    if (Jni::Failed(env, what_)) return;
    if (jobject listener = JavaListenerProxy::Make(env, listenerInterface, JavaListenerProxy::AD,
                                                   static_cast<std::int64_t>(id_)))
        listener_ = env->NewGlobalRef(listener);
}

AdClient::~AdClient() {
    // Once the id is gone, callbacks still waiting in the queue resolve to null.
    R().clients.erase(id_);
    JNIEnv* env = JavaVm::Env();
    for (jobject ref : {activity_, listener_, sdk_, static_cast<jobject>(sdkClass_)}) Jni::DeleteGlobal(env, ref);
}

bool AdClient::CallVoid(const char* method, std::initializer_list<Jni::Arg> args) {
    if (!sdk_) return false;
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    return methods_.Call(env, method, args, Jni::Returns::Void).ok;
}

bool AdClient::CallBool(const char* method, std::initializer_list<Jni::Arg> args) {
    if (!sdk_) return false;
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    const auto r = methods_.Call(env, method, args, Jni::Returns::Boolean);
    // A call that failed reads as false, the same as a real no from the SDK.
    return r.ok && r.value.z == JNI_TRUE;
}

// Takes the same path as an onAdFailed from Java, so a subclass handles both in OnCallback.
void AdClient::PostFailure(std::string reason) { AdClientDispatch::Post(id_, Callback{"onAdFailed", std::move(reason)}); }

jobject AdClient::PositionConstant(JNIEnv* env, Api::AdPosition position) {
    const std::string name(Api::AdPositionConstant(position));
    if (name.empty() || !env) return nullptr;
    jclass cls = env->FindClass(POSITION_CLASS);
    if (Jni::Failed(env, "AdPosition")) return nullptr;
    // The constant is a static field of its own class, so the field's type is the class name
    // between L and a semicolon.
    const std::string type = std::string("L") + POSITION_CLASS + ";";
    jfieldID field = env->GetStaticFieldID(cls, name.c_str(), type.c_str());
    if (Jni::Failed(env, "AdPosition." + name)) return nullptr;
    jobject constant = env->GetStaticObjectField(cls, field);
    return Jni::Failed(env, "AdPosition." + name) ? nullptr : constant;
}

namespace {
// A template, because the two event structs are separate types that share these member names.
// False leaves the callback, onAdRewarded for example, to the caller.
template <class Events>
bool Common(Events& e, const void* sender, const AdClient::Callback& c) {
    if (c.method == "onAdLoaded") e.OnAdLoaded.Invoke(sender, Api::EventArgs{});
    else if (c.method == "onAdFailed") e.OnAdFailed.Invoke(sender, Api::FailedEventArgs{0, c.text});
    else if (c.method == "onAdOpened") e.OnAdOpened.Invoke(sender, Api::EventArgs{});
    else if (c.method == "onAdClosed") e.OnAdClosed.Invoke(sender, Api::EventArgs{});
    else if (c.method == "onAdLeftApplication") e.OnAdLeavingApplication.Invoke(sender, Api::EventArgs{});
    else return c.method == "onAdOpening";  // known, and nothing to do
    return true;
}
}  // namespace

bool AdClient::RaiseCommon(Api::AdEvents& e, const void* sender, const Callback& c) { return Common(e, sender, c); }
bool AdClient::RaiseCommon(Api::RewardVideoAdEvents& e, const void* sender, const Callback& c) {
    return Common(e, sender, c);
}

}  // namespace Velmora::Android
