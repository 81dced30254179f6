/*
 * Calls the SDK's static Java methods for the game and brings the SDK's listener answers back as
 * events. An operation turns its arguments into Java values inside a LocalFrame and calls through
 * methods_; the listeners it hands over end in the handlers below, which copy what they need and
 * post the rest to the ListenerEventQueue. Posted work looks up the current client when it runs.
 * Payment requests are numbered, so an answer counts once and for the latest request. Without an
 * SDK object the operations give their defaults, and a payment request fails through the same
 * answer path.
 */
#include "services/jni/SdkProxyClient.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/SdkAnswers.h"
#include "services/ListenerEventQueue.h"
#include "services/PendingPayRecord.h"
#include "services/jni/JavaListenerProxy.h"
#include "services/jni/JavaVm.h"
#include "services/jni/JniHostActivity.h"

namespace Velmora::Android {
namespace {

using Jni::Arg;
using Jni::Returns;

// The most recently constructed client, or null once that one is destroyed. An older client that
// is still alive is not put back.
SdkProxyClient*& Last() {
    static SdkProxyClient* last = nullptr;
    return last;
}

// Handlers run on the SDK's threads, so whatever touches a client or its events has to go through
// here.
void Post(std::function<void()> work) { Common::ListenerEventQueue::Main().Post(std::move(work)); }

// Raises one of the current client's events on the game thread.
template <class Arg>
void RaiseOnCurrent(Api::SdkEvent<Arg> Api::SdkProxyEvents::*event, Arg arg) {
    // The client is looked up when the work runs, not captured now: it may be destroyed or
    // replaced while the work waits. With no client left the event is dropped.
    Post([event, arg = std::move(arg)] {
        if (SdkProxyClient* c = SdkProxyClient::instance()) (c->events.*event).Invoke(c, arg);
    });
}

// --- the listener callbacks, on the SDK's threads ---

void OnPayCall(JNIEnv* env, std::int64_t serial, jobject, std::string_view method, jobjectArray args) {
    using Answer = SdkProxyClient::PayAnswer;
    Answer answer = Answer::Success;
    Api::FailedEventArgs failure;
    if (method == "onPaySuccess") {
        answer = Answer::Success;
    } else if (method == "onPayFailure") {
        answer = Answer::Failure;
        // The arguments are Java references tied to this callback, so they are copied into plain
        // values here and not inside the posted work.
        failure.Code = JavaListenerProxy::IntArg(env, args, 0);
        failure.Message = JavaListenerProxy::TextArg(env, args, 1);
    } else if (method == "onPayCanceled") {
        answer = Answer::Canceled;
    } else {
        // An unknown name posts nothing, so the request stays open for a real answer.
        Common::ListenerEventQueue::Log("OnPayListener." + std::string(method) + " is not a pay answer");
        return;
    }
    // The serial travels with the answer, so OnPayAnswer can tell which request it belongs to.
    Post([serial, answer, failure] {
        if (SdkProxyClient* c = SdkProxyClient::instance()) c->OnPayAnswer(serial, answer, failure);
    });
}

void OnExcodeCall(JNIEnv* env, std::int64_t, jobject, std::string_view method, jobjectArray args) {
    if (method == "onSuccess") {
        // The SDK reports a text and no amount, so the reward's amount is 0. A failure likewise
        // has a text at index 0 and no code, unlike a pay failure, which has the code at 0 and the
        // text at 1.
        RaiseOnCurrent(&Api::SdkProxyEvents::OnExcodeSuccess, Api::Reward{JavaListenerProxy::TextArg(env, args, 0), 0});
    } else if (method == "onFailure") {
        RaiseOnCurrent(&Api::SdkProxyEvents::OnExcodeFailure,
                       Api::FailedEventArgs{0, JavaListenerProxy::TextArg(env, args, 0)});
    } else if (method == "onCanceled") {
        RaiseOnCurrent(&Api::SdkProxyEvents::OnExcodeCanceled, Api::EventArgs{});
    }
}

void OnExitCall(JNIEnv*, std::int64_t, jobject, std::string_view method, jobjectArray) {
    if (method == "onExitConfirm") {
        // Not RaiseOnCurrent, because a confirmed exit must still work with no client, where that
        // helper would drop it. A cancelled exit needs no such fallback.
        Post([] {
            SdkProxyClient* c = SdkProxyClient::instance();
            if (!c) {
                engine::Application::Quit();  // nobody left to ask: the player wants out
                return;
            }
            c->events.OnExitConfirm.Invoke(c, Api::EventArgs{});
        });
    } else if (method == "onExitCancel") {
        RaiseOnCurrent(&Api::SdkProxyEvents::OnExitCancel, Api::EventArgs{});
    }
}

void OnInitCall(JNIEnv* env, std::int64_t, jobject, std::string_view method, jobjectArray args) {
    if (method == "onInitSuccess") {
        RaiseOnCurrent(&Api::SdkProxyEvents::OnInitSuccess, Api::EventArgs{});
    } else if (method == "onInitFailure") {
        // A failed init reaches the log and raises no event, so the game must not wait for one.
        Common::ListenerEventQueue::Log("SDK init failed: " + std::to_string(JavaListenerProxy::IntArg(env, args, 0)) +
                                        " " + JavaListenerProxy::TextArg(env, args, 1));
    }
}

void InstallHandlers() {
    // The static makes this run once per process, however many clients are built. The handlers
    // hold no client, so they serve later ones too.
    static const bool installed = [] {
        JavaListenerProxy::SetHandler(JavaListenerProxy::PAY, OnPayCall);
        JavaListenerProxy::SetHandler(JavaListenerProxy::EXCODE, OnExcodeCall);
        JavaListenerProxy::SetHandler(JavaListenerProxy::EXIT, OnExitCall);
        JavaListenerProxy::SetHandler(JavaListenerProxy::INIT, OnInitCall);
        return true;
    }();
    (void)installed;
}

}  // namespace

SdkProxyClient* SdkProxyClient::instance() { return Last(); }

SdkProxyClient::SdkProxyClient() {
    InstallHandlers();
    // Set before anything can fail: a client without an SDK must still be found by the posted work
    // that reports its payments as failed.
    Last() = this;
    JNIEnv* env = JavaVm::Env();
    if (!env) {
        engine::Log::Write("SdkProxy: no Java VM; the SDK is not reachable");
        return;
    }
    Jni::LocalFrame frame(env);
    // The host activity, once, from the engine's player class.
    if (jobject activity = JniHostActivity::CurrentActivity(env)) activity_ = env->NewGlobalRef(activity);
    payListener_ = Jni::GlobalClass(env, "com/velmora/sdkproxy/OnPayListener");
    excodeListener_ = Jni::GlobalClass(env, "com/velmora/sdkproxy/OnExcodeListener");
    exitListener_ = Jni::GlobalClass(env, "com/velmora/sdkproxy/OnExitListener");
    jclass cls = env->FindClass(SDK_CLASS);
    // Each early return from here on leaves sdk_ unassigned, and the calls test sdk_ before they
    // use methods_.
    if (Jni::Failed(env, "SdkProxy")) return;
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (Jni::Failed(env, "SdkProxy()")) return;
    jobject sdk = env->NewObject(cls, constructor);
    if (Jni::Failed(env, "SdkProxy()") || !sdk) return;
    // The local references end with the frame, so what the client keeps must be global.
    sdk_ = env->NewGlobalRef(sdk);
    // The static methods are called on the class of the SDK object.
    sdkClass_ = static_cast<jclass>(env->NewGlobalRef(env->GetObjectClass(sdk)));
    // StaticMethods keeps the bare class reference, hence the global one. The name is set
    // afterwards because this assignment replaces the whole object.
    methods_ = Jni::StaticMethods(sdkClass_);
    methods_.className = "SdkProxy";
}

SdkProxyClient::~SdkProxyClient() {
    // A newer client may have taken the slot already, and clearing it then would cut that client
    // off from its answers.
    if (Last() == this) Last() = nullptr;
    JNIEnv* env = JavaVm::Env();
    for (jobject ref : {activity_, sdk_, static_cast<jobject>(sdkClass_), static_cast<jobject>(payListener_),
                        static_cast<jobject>(excodeListener_), static_cast<jobject>(exitListener_)})
        Jni::DeleteGlobal(env, ref);
}

// Both open a frame of their own for what the call makes; arguments made
// by the caller live in the caller's frame.
bool SdkProxyClient::CallVoid(const char* method, std::initializer_list<Arg> args) {
    // False means the SDK did not carry out the call. Pay and CheckPay turn it into a failure
    // answer; the other operations here ignore it.
    if (!sdk_) return false;
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    return methods_.Call(env, method, args, Returns::Void).ok;
}

std::optional<std::string> SdkProxyClient::CallText(const char* method, std::initializer_list<Arg> args) {
    if (!sdk_) return std::nullopt;
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    const auto r = methods_.Call(env, method, args, Returns::Text);
    if (!r.ok) return std::nullopt;
    // The Java string belongs to the frame, so it is copied to UTF-8 before the frame closes on
    // return.
    return Jni::ToUtf8(env, static_cast<jstring>(r.value.l));
}

jobject SdkProxyClient::Listener(JNIEnv* env, jclass listenerInterface, int kind, std::int64_t tag) {
    // The tag comes back to the handler as its serial. Pay listeners carry the request number;
    // exit and code listeners pass 0, which their handlers ignore.
    return JavaListenerProxy::Make(env, listenerInterface, kind, tag);
}

// --- operations ---

void SdkProxyClient::Init() { CallVoid("init", {Arg::Object(activity_)}); }

// A failed call gives an empty JSON object, so a caller that parses the answer still gets valid
// JSON.
std::string SdkProxyClient::GetConfig() { return CallText("getConfig", {}).value_or("{}"); }

std::string SdkProxyClient::GetChannel() { return CallText("getChannel", {}).value_or(""); }

// Opens a new request and thereby closes the one before: if Pay got serial 4 and CheckPay then
// gets 5, a late answer tagged 4 no longer matches and is dropped.
std::int64_t SdkProxyClient::StartPayRequest() {
    payAnswered_ = false;
    return ++paySerial_;
}

void SdkProxyClient::Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice) {
    // Written before the SDK is called, so the record already exists if the process dies during
    // the payment. It stays until OnPayAnswer accepts an answer.
    Common::PendingPayRecord::Write(payId, payCode, payName);
    const std::int64_t serial = StartPayRequest();
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    // The arguments are built only after the env test, since making Java strings needs an
    // environment. They live in the frame above, which must stay open until the call returns.
    const bool started =
        env &&
        CallVoid("pay", {Arg::Object(activity_), Arg::Text(Jni::ToJava(env, std::to_string(payId))),
                         Arg::Text(Jni::ToJava(env, payCode)), Arg::Text(Jni::ToJava(env, payName)), Arg::Int(payPrice),
                         Arg::Object(Listener(env, payListener_, JavaListenerProxy::PAY, serial))});
    // If the SDK called the listener and then threw, two answers are queued for this serial; the
    // one that runs first counts and the other is dropped.
    if (!started) FailUnstarted(serial, "the SDK could not start the payment");
}

// Shares the serial and the answer events with Pay, so a check started during a payment replaces
// it. It writes no pending record, yet an accepted answer to it clears the one Pay left.
void SdkProxyClient::CheckPay(int payId, std::string_view payCode) {
    const std::int64_t serial = StartPayRequest();
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    const bool started =
        env && CallVoid("check_pay", {Arg::Object(activity_), Arg::Text(Jni::ToJava(env, std::to_string(payId))),
                                      Arg::Text(Jni::ToJava(env, payCode)),
                                      Arg::Object(Listener(env, payListener_, JavaListenerProxy::PAY, serial))});
    if (!started) FailUnstarted(serial, "the SDK could not check the payment");
}

// A request the SDK never received gets its answer from us, so it does not
// wait for one that cannot come.
void SdkProxyClient::FailUnstarted(std::int64_t serial, const char* why) {
    // Posted and not raised directly, so it takes the same route as a real answer. The pointer in
    // why is captured as it is and must outlive the post; both callers pass literals.
    Post([serial, why] {
        if (SdkProxyClient* c = instance()) c->OnPayAnswer(serial, PayAnswer::Failure, {CALL_FAILED_CODE, why});
    });
}

void SdkProxyClient::OnPayAnswer(std::int64_t serial, PayAnswer answer, const Api::FailedEventArgs& failure) {
    // Accepts the first answer to the latest request. Anything else would raise a second event or
    // clear the record of a payment still under way.
    if (serial != paySerial_ || payAnswered_) {
        engine::Log::Write("Dropped a pay answer for an earlier or answered request");
        return;
    }
    // The state and the record are settled before the event is raised, because its handler may
    // call Pay at once. Done afterwards, these lines would mark that new request answered and
    // erase its record.
    payAnswered_ = true;
    Common::PendingPayRecord::Clear();
    switch (answer) {
    case PayAnswer::Success: events.OnPaySuccess.Invoke(this, Api::EventArgs{}); break;
    case PayAnswer::Failure: events.OnPayFailure.Invoke(this, failure); break;
    case PayAnswer::Canceled: events.OnPayCanceled.Invoke(this, Api::EventArgs{}); break;
    }
}

// The player's choice arrives later through OnExitCall; nothing quits here.
void SdkProxyClient::Exit() {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (env)
        CallVoid("onExit",
                 {Arg::Object(activity_), Arg::Object(Listener(env, exitListener_, JavaListenerProxy::EXIT, 0))});
}

void SdkProxyClient::ExCode() {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (env)
        CallVoid("excode",
                 {Arg::Object(activity_), Arg::Object(Listener(env, excodeListener_, JavaListenerProxy::EXCODE, 0))});
}

// Same listener as the overload without a code, so both report through the same three events.
void SdkProxyClient::ExCode(std::string_view code) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (env)
        CallVoid("excode", {Arg::Object(activity_), Arg::Text(Jni::ToJava(env, code)),
                            Arg::Object(Listener(env, excodeListener_, JavaListenerProxy::EXCODE, 0))});
}

void SdkProxyClient::OpenTerms() { CallVoid("openTerms", {Arg::Object(activity_)}); }

void SdkProxyClient::OpenPrivacy() { CallVoid("openPrivacy", {Arg::Object(activity_)}); }

std::string SdkProxyClient::GetAppInfo(std::string_view k, std::string_view defVal) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (!env) return std::string(defVal);
    const auto answer = CallText("getAppInfo", {Arg::Text(Jni::ToJava(env, ".")), Arg::Text(Jni::ToJava(env, k))});
    // An empty answer counts as missing: with defVal "x", both a failed call and an answer of ""
    // give "x".
    return answer && !answer->empty() ? *answer : std::string(defVal);
}

void SdkProxyClient::OnMoreGames() { CallVoid("onMoreGame", {Arg::Object(activity_)}); }

std::string SdkProxyClient::GetAppName() { return CallText("getAppName", {}).value_or(""); }

std::string SdkProxyClient::GetPackageName() { return CallText("getPackageName", {}).value_or(""); }

std::string SdkProxyClient::GetVersionName() { return CallText("getAppVersionName", {}).value_or(""); }

int SdkProxyClient::GetVersionCode() {
    const auto text = CallText("getAppVersionCode", {});
    // 0 stands for a version that could not be asked for; otherwise the SDK's text is converted by
    // SdkAnswers.
    return text ? Common::SdkAnswers::VersionCode(*text) : 0;
}

void SdkProxyClient::LogEvent(std::string_view name, std::string_view data) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (env) CallVoid("logEvent", {Arg::Text(Jni::ToJava(env, name)), Arg::Text(Jni::ToJava(env, data))});
}

void SdkProxyClient::ShowToast(std::string_view msg, int duration) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (env) CallVoid("showToast", {Arg::Object(activity_), Arg::Text(Jni::ToJava(env, msg)), Arg::Int(duration)});
}

// Setting the position also shows the ad, as both go through the SDK's showFloatAd.
void SdkProxyClient::SetFloatAdPosition(int position) { ShowFloatAd(position); }

void SdkProxyClient::ShowFloatAd(int position) {
    CallVoid("showFloatAd", {Arg::Object(activity_), Arg::Int(position)});
}

void SdkProxyClient::HideFloatAd() { CallVoid("hideFloatAd", {Arg::Object(activity_)}); }

bool SdkProxyClient::IsStartFromGameCenter() {
    if (!sdk_) return false;
    Jni::LocalFrame frame(JavaVm::Env());
    // CallVoid and CallText cannot carry a Boolean result, so methods_ is called directly and sdk_
    // tested here. A failed call reads as false.
    const auto r = methods_.Call(JavaVm::Env(), "isStartFromGameCenter", {}, Returns::Boolean);
    return r.ok && r.value.z == JNI_TRUE;
}

void SdkProxyClient::StartFromGameCenter() { CallVoid("startFromGameCenter", {Arg::Object(activity_)}); }

// --- pay points ---

Api::PayPoint SdkProxyClient::ReadPayPoint(JNIEnv* env, jobject point) {
    // A null point gives this default one. Otherwise each getter below overwrites its own field.
    Api::PayPoint p;
    if (!point) return p;
    // A frame per point, so the references made while reading one are gone before GetPayPoints
    // reads the next.
    Jni::LocalFrame frame(env);
    jclass cls = env->GetObjectClass(point);
    // One getter that is missing or throws leaves its field empty; the rest still count.
    const auto getter = [&](const char* name, const char* signature) -> jmethodID {
        jmethodID id = env->GetMethodID(cls, name, signature);
        // A missing method leaves NoSuchMethodError pending, and further JNI lookups are not
        // allowed until it is cleared.
        return Jni::Failed(env, std::string("PayPoint.") + name) ? nullptr : id;
    };
    const auto integer = [&](const char* name, int& out) {
        if (jmethodID id = getter(name, "()I")) {
            const jint v = env->CallIntMethod(point, id);
            // After a throw the returned value means nothing, so it is stored only once the check
            // has passed.
            if (!Jni::Failed(env, std::string("PayPoint.") + name)) out = v;
        }
    };
    const auto text = [&](const char* name, std::string& out) {
        if (jmethodID id = getter(name, "()Ljava/lang/String;")) {
            auto v = static_cast<jstring>(env->CallObjectMethod(point, id));
            if (!Jni::Failed(env, std::string("PayPoint.") + name)) out = Jni::ToUtf8(env, v);
            // Released at once, so the strings of one point do not pile up in the frame.
            if (v) env->DeleteLocalRef(v);
        }
    };
    integer("getId", p.id);
    text("getCode", p.code);
    text("getName", p.name);
    integer("getPrice", p.price);
    if (jmethodID id = getter("getLocalizedPrice", "()F")) {
        const jfloat v = env->CallFloatMethod(point, id);
        if (!Jni::Failed(env, "PayPoint.getLocalizedPrice")) p.localizedPrice = v;
    }
    text("getLocalizedPriceString", p.localizedPriceString);
    text("getIsoCurrencyCode", p.isoCurrencyCode);
    text("getDesc", p.desc);
    text("getLocalizedName", p.localizedName);
    text("getLocalizedDesc", p.localizedDesc);
    return p;
}

Api::PayPoint SdkProxyClient::GetPayPoint(int payId) {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (!env || !sdk_) return {};
    // The returned object is a local reference, so the call runs in this frame and the point is
    // read before it closes. A helper with a frame of its own would free it too early.
    const auto r =
        methods_.Call(env, "getPayPoint", {Arg::Text(Jni::ToJava(env, std::to_string(payId)))}, Returns::Object);
    return r.ok ? ReadPayPoint(env, r.value.l) : Api::PayPoint{};
}

std::vector<Api::PayPoint> SdkProxyClient::GetPayPoints() {
    JNIEnv* env = JavaVm::Env();
    Jni::LocalFrame frame(env);
    if (!env || !sdk_) return {};
    const auto r = methods_.Call(env, "getPayPoints", {}, Returns::ObjectArray);
    // The SDK may answer null instead of an empty array; both give an empty list.
    if (!r.ok || !r.value.l) return {};
    auto array = static_cast<jobjectArray>(r.value.l);
    const jsize n = env->GetArrayLength(array);
    std::vector<Api::PayPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        jobject element = env->GetObjectArrayElement(array, i);
        // An element that is null or cannot be fetched still takes its place as an empty point, so
        // indexes match the SDK's array: of three elements with the second null, three points come
        // back.
        points.push_back(Jni::Failed(env, "SdkProxy.getPayPoints") ? Api::PayPoint{} : ReadPayPoint(env, element));
        // The frame asks for room for 32 references by default. Without this, a list of 100 points
        // would hold 100 of them until the end.
        if (element) env->DeleteLocalRef(element);
    }
    return points;
}

}  // namespace Velmora::Android
