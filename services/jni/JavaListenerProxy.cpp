/*
 * Makes Java objects that implement a given listener interface and routes the calls on them to C++
 * handlers. Make installs the glue class on first use, then asks its static make method for a
 * proxy that carries a kind and a tag. When Java calls the proxy, Dispatch finds the handler by
 * kind and runs it on the calling thread. The glue class, its method id and the handler table
 * share one mutex. SetHandler has to come before the first call of its kind, or that call is only
 * logged.
 */
#include "services/jni/JavaListenerProxy.h"

#include <exception>
#include <map>
#include <mutex>

#include "NativeListenerClass.h"
#include "services/ListenerEventQueue.h"
#include "services/jni/Jni.h"

namespace Velmora::Android {
namespace {

constexpr const char* kGlueName = "com/bubblelanterns/bridge/NativeListener";

struct Glue {
    std::mutex mutex;
    // Doubles as the installed flag: it is non-null only after every step of Install has
    // succeeded.
    jclass cls = nullptr;  // global
    jmethodID make = nullptr;
    std::map<int, JavaListenerProxy::Handler> handlers;
};
Glue& G() {
    static Glue g;
    return g;
}

void JNICALL Dispatch(JNIEnv* env, jclass, jint kind, jlong tag, jobject payload, jstring method, jobjectArray args) {
    JavaListenerProxy::Handler handler;
    {
        // The handler is copied out so that the lock is free while it runs. A handler that called
        // Make or SetHandler would otherwise block on this mutex for good.
        std::lock_guard lock(G().mutex);
        if (const auto it = G().handlers.find(kind); it != G().handlers.end()) handler = it->second;
    }
    const std::string name = Jni::ToUtf8(env, method);
    if (!handler) {
        Common::ListenerEventQueue::Log("A Java listener called " + name + " and nobody listens to its kind " +
                                        std::to_string(kind));
        return;
    }
    try {
        handler(env, tag, payload, name, args);
    } catch (const std::exception& e) {
        Common::ListenerEventQueue::Log("Listener " + name + " failed: " + e.what());
    } catch (...) {
        Common::ListenerEventQueue::Log("Listener " + name + " failed");
    }
    // A Java exception still pending here would be thrown in the Java caller as soon as this
    // function returns.
    Jni::Failed(env, "listener " + name);
}

// The class loader of `anchor`, else the system's.
jobject LoaderOf(JNIEnv* env, jclass anchor) {
    jclass classClass = env->FindClass("java/lang/Class");
    if (Jni::Failed(env, "NativeListener")) return nullptr;
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (Jni::Failed(env, "NativeListener")) return nullptr;
    jobject loader = env->CallObjectMethod(anchor, getLoader);
    if (Jni::Failed(env, "NativeListener")) return nullptr;
    // getClassLoader may answer null for a class of the boot loader, such as java.lang.Runnable;
    // those go on to the system loader.
    if (loader) return loader;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (Jni::Failed(env, "NativeListener")) return nullptr;
    jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    if (Jni::Failed(env, "NativeListener")) return nullptr;
    loader = env->CallStaticObjectMethod(loaderClass, system);
    return Jni::Failed(env, "NativeListener") ? nullptr : loader;
}

// Finds or defines the glue class and binds its native method; once per JVM.
bool Install(JNIEnv* env, jclass anchor) {
    // The caller holds the mutex, so two threads cannot define the class at the same time.
    Glue& g = G();
    if (g.cls) return true;
    Jni::LocalFrame frame(env, 16);
    jclass cls = env->FindClass(kGlueName);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // not shipped with the app: ours is embedded
        jobject loader = LoaderOf(env, anchor);
        if (!loader) return false;
        cls = env->DefineClass(kGlueName, loader, reinterpret_cast<const jbyte*>(kNativeListenerClass),
                               static_cast<jsize>(sizeof kNativeListenerClass));
        if (Jni::Failed(env, "defining NativeListener")) return false;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("dispatch"),
         const_cast<char*>("(IJLjava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&Dispatch)},
    };
    env->RegisterNatives(cls, natives, 1);
    if (Jni::Failed(env, "NativeListener.dispatch")) return false;
    jmethodID make = env->GetStaticMethodID(cls, "make", "(Ljava/lang/Class;IJLjava/lang/Object;)Ljava/lang/Object;");
    if (Jni::Failed(env, "NativeListener.make")) return false;
    g.make = make;
    // Set last, so an install that failed halfway leaves cls null and the next Make tries again.
    g.cls = static_cast<jclass>(env->NewGlobalRef(cls));
    return true;
}

}  // namespace

void JavaListenerProxy::SetHandler(int kind, Handler handler) {
    std::lock_guard lock(G().mutex);
    G().handlers[kind] = std::move(handler);
}

jobject JavaListenerProxy::Make(JNIEnv* env, jclass listenerInterface, int kind, std::int64_t tag, jobject payload) {
    if (!env || !listenerInterface) return nullptr;
    jclass cls = nullptr;
    jmethodID make = nullptr;
    {
        // The class and method id are copied under the lock, and the proxy is made after it is
        // released.
        std::lock_guard lock(G().mutex);
        if (!Install(env, listenerInterface)) return nullptr;
        cls = G().cls;
        make = G().make;
    }
    jobject proxy = env->CallStaticObjectMethod(cls, make, listenerInterface, static_cast<jint>(kind),
                                                static_cast<jlong>(tag), payload);
    if (Jni::Failed(env, "making a listener")) return nullptr;
    return proxy;
}

jobject JavaListenerProxy::ObjectArg(JNIEnv* env, jobjectArray args, int i) {
    // Asking for argument 1 of a call that has one argument gives null here, which DoubleArg turns
    // into 0 and TextArg into an empty string.
    if (!args || i >= env->GetArrayLength(args)) return nullptr;
    jobject value = env->GetObjectArrayElement(args, i);
    return Jni::Failed(env, "listener argument") ? nullptr : value;
}

int JavaListenerProxy::IntArg(JNIEnv* env, jobjectArray args, int i) {
    jobject value = ObjectArg(env, args, i);
    if (!value) return 0;
    jclass number = env->FindClass("java/lang/Number");
    if (Jni::Failed(env, "listener argument")) return 0;
    // JNI does not check the receiver's type itself, so calling intValue on something else would
    // be undefined. A text "5" therefore gives 0 and is not parsed, while a Double of 2.9 gives 2.
    if (!env->IsInstanceOf(value, number)) return 0;
    jmethodID intValue = env->GetMethodID(number, "intValue", "()I");
    if (Jni::Failed(env, "listener argument")) return 0;
    const jint n = env->CallIntMethod(value, intValue);
    return Jni::Failed(env, "listener argument") ? 0 : n;
}

double JavaListenerProxy::DoubleArg(JNIEnv* env, jobjectArray args, int i) {
    jobject value = ObjectArg(env, args, i);
    if (!value) return 0;
    jclass number = env->FindClass("java/lang/Number");
    if (Jni::Failed(env, "listener argument")) return 0;
    // Any boxed number passes, so an Integer of 10 reads as 10.0.
    if (!env->IsInstanceOf(value, number)) return 0;
    jmethodID doubleValue = env->GetMethodID(number, "doubleValue", "()D");
    if (Jni::Failed(env, "listener argument")) return 0;
    const jdouble n = env->CallDoubleMethod(value, doubleValue);
    return Jni::Failed(env, "listener argument") ? 0 : n;
}

std::string JavaListenerProxy::TextArg(JNIEnv* env, jobjectArray args, int i) {
    return Jni::ToStringOf(env, ObjectArg(env, args, i), "listener argument");
}

}  // namespace Velmora::Android
