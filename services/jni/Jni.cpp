/*
 * Wraps the JNI steps its callers share: clearing and logging exceptions, converting strings,
 * scoping local references, and calling static Java methods by name without written signatures.
 * StaticMethods::Call asks Find for a method id; Find walks the class's public methods by
 * reflection, compares each with the arguments and the wanted return, and remembers the hit. The
 * reflection lookups are made once and shared by the process. Failed follows the calls that can
 * throw, because JNI allows very little while an exception is pending.
 */
#include "services/jni/Jni.h"

#include <mutex>
#include <vector>

#include "services/ListenerEventQueue.h"
#include "services/Utf16.h"

namespace Velmora::Android::Jni {
namespace {

constexpr jint kModifierStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// What reflection needs, looked up once per process.
struct Reflection {
    // Global references, since they outlive the native call that looked them up and serve other
    // threads too.
    jclass classClass = nullptr, methodClass = nullptr, stringClass = nullptr;
    jclass intType = nullptr, booleanType = nullptr, voidType = nullptr;
    jmethodID getMethods = nullptr, isAssignableFrom = nullptr, isArray = nullptr, isPrimitive = nullptr,
              getComponentType = nullptr;
    jmethodID getName = nullptr, getModifiers = nullptr, getParameterTypes = nullptr, getReturnType = nullptr;
    bool ready = false;
};

// FindClass has no name for int, boolean or void, so their Class objects are read from the box
// class's static TYPE field, Integer.TYPE for int.
jclass PrimitiveType(JNIEnv* env, const char* boxName) {
    jclass box = env->FindClass(boxName);
    if (Failed(env, boxName)) return nullptr;
    jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    if (Failed(env, boxName)) return nullptr;
    auto local = static_cast<jclass>(env->GetStaticObjectField(box, type));
    if (Failed(env, boxName)) return nullptr;
    return static_cast<jclass>(env->NewGlobalRef(local));
}

const Reflection* Reflect(JNIEnv* env) {
    static std::mutex mutex;
    static Reflection r;
    std::lock_guard lock(mutex);
    if (r.ready) return &r;
    LocalFrame frame(env);
    // Filled in a separate copy, so a lookup that fails leaves r not ready and the next call tries
    // again.
    Reflection n;
    n.classClass = GlobalClass(env, "java/lang/Class");
    n.methodClass = GlobalClass(env, "java/lang/reflect/Method");
    n.stringClass = GlobalClass(env, "java/lang/String");
    n.intType = PrimitiveType(env, "java/lang/Integer");
    n.booleanType = PrimitiveType(env, "java/lang/Boolean");
    n.voidType = PrimitiveType(env, "java/lang/Void");
    if (!n.classClass || !n.methodClass || !n.stringClass || !n.intType || !n.booleanType || !n.voidType)
        return nullptr;
    n.getMethods = env->GetMethodID(n.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    n.isAssignableFrom = env->GetMethodID(n.classClass, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    n.isArray = env->GetMethodID(n.classClass, "isArray", "()Z");
    n.isPrimitive = env->GetMethodID(n.classClass, "isPrimitive", "()Z");
    n.getComponentType = env->GetMethodID(n.classClass, "getComponentType", "()Ljava/lang/Class;");
    n.getName = env->GetMethodID(n.methodClass, "getName", "()Ljava/lang/String;");
    n.getModifiers = env->GetMethodID(n.methodClass, "getModifiers", "()I");
    n.getParameterTypes = env->GetMethodID(n.methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    n.getReturnType = env->GetMethodID(n.methodClass, "getReturnType", "()Ljava/lang/Class;");
    if (Failed(env, "java.lang.reflect")) return nullptr;
    n.ready = true;
    r = n;
    // The pointer may be used after the lock is released, because r does not change once it is
    // ready.
    return &r;
}

bool Is(JNIEnv* env, jobject cls, jmethodID test) {
    const bool yes = env->CallBooleanMethod(cls, test) == JNI_TRUE;
    // Failed runs first so that a pending exception is cleared even when the answer was false. A
    // test that throws counts as no.
    return !Failed(env, "reflection") && yes;
}

// An Int fits only a primitive int parameter, not an Integer or a long. A Text fits whatever a
// String can be assigned to, such as CharSequence or Object.
bool Accepts(JNIEnv* env, const Reflection& r, jclass param, const Arg& arg) {
    switch (arg.kind) {
    case Arg::Kind::Int: return env->IsSameObject(param, r.intType);
    case Arg::Kind::Text: {
        const bool yes = env->CallBooleanMethod(param, r.isAssignableFrom, r.stringClass) == JNI_TRUE;
        return !Failed(env, "reflection") && yes;
    }
    case Arg::Kind::Object: {
        // A null has no class to compare, so it fits every parameter that is not primitive.
        if (!arg.value.l) return !Is(env, param, r.isPrimitive);
        jclass argClass = env->GetObjectClass(arg.value.l);
        const bool yes = env->CallBooleanMethod(param, r.isAssignableFrom, argClass) == JNI_TRUE;
        return !Failed(env, "reflection") && yes;
    }
    }
    return false;
}

// Void, Boolean and Text need exactly that type. Object takes any reference type but an array, so
// a method returning String fits it as well.
bool ReturnsAs(JNIEnv* env, const Reflection& r, jclass ret, Returns returns) {
    switch (returns) {
    case Returns::Void: return env->IsSameObject(ret, r.voidType);
    case Returns::Boolean: return env->IsSameObject(ret, r.booleanType);
    case Returns::Text: return env->IsSameObject(ret, r.stringClass);
    case Returns::Object: return !Is(env, ret, r.isPrimitive) && !Is(env, ret, r.isArray);
    case Returns::ObjectArray: {
        if (!Is(env, ret, r.isArray)) return false;
        jobject component = env->CallObjectMethod(ret, r.getComponentType);
        // String[] passes because its component is a class; int[] is refused because its component
        // is primitive.
        return !Failed(env, "reflection") && component && !Is(env, component, r.isPrimitive);
    }
    }
    return false;
}

}  // namespace

// True means an exception was pending and is now cleared and logged, so the caller must discard
// the result of the call before it. A null env gives false.
bool Failed(JNIEnv* env, std::string_view what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the description is fetched, because FindClass and toString may not be called
    // while it is pending.
    env->ExceptionClear();
    std::string description = "a Java exception";
    if (thrown) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
        auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString can throw as well; the general description then stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (text) description = ToUtf8(env, text);
        // Released by hand, because a caller on a long-lived native thread may have no frame that
        // would free them.
        if (text) env->DeleteLocalRef(text);
        if (objectClass) env->DeleteLocalRef(objectClass);
        env->DeleteLocalRef(thrown);
    }
    Common::ListenerEventQueue::Log(std::string(what) + ": " + description);
    return true;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    // Goes through UTF-16 because JNI's own UTF functions use a modified form, in which an emoji
    // takes two three-byte surrogates instead of one four-byte sequence.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (Failed(env, "reading a Java string")) return "";
    return Common::Utf16::ToUtf8(units);
}

jstring ToJava(JNIEnv* env, std::string_view utf8) {
    // Converted to UTF-16 first for the same reason: NewStringUTF expects the modified form.
    const std::u16string units = Common::Utf16::FromUtf8(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (Failed(env, "making a Java string")) return nullptr;
    return s;
}

std::string ToStringOf(JNIEnv* env, jobject object, std::string_view what) {
    if (!object) return "";
    LocalFrame frame(env, 4);
    jclass objectClass = env->FindClass("java/lang/Object");
    if (Failed(env, what)) return "";
    jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (Failed(env, what)) return "";
    auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
    if (Failed(env, what)) return "";
    // The text is copied into a C++ string before the frame frees the Java one.
    return ToUtf8(env, text);
}

// A push that fails leaves no frame to pop, which ok_ records for the destructor. The exception it
// raised is cleared, and later references land in the enclosing frame.
LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env && env->PushLocalFrame(capacity) == JNI_OK) {
    if (env && !ok_) Failed(env, "PushLocalFrame");
}

LocalFrame::~LocalFrame() {
    // Null means that no reference is carried out of the frame; what must survive has to be global
    // or copied by then.
    if (ok_) env_->PopLocalFrame(nullptr);
}

jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (Failed(env, std::string("class ") + name)) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

void DeleteGlobal(JNIEnv* env, jobject ref) {
    // Accepts null for both, so a destructor can pass members that were never set.
    if (env && ref) env->DeleteGlobalRef(ref);
}

jmethodID StaticMethods::Find(JNIEnv* env, const char* name, std::initializer_list<Arg> args, Returns returns) {
    // Name and count form the key: the two banner calls give showBannerAd/1 and showBannerAd/2.
    // Argument types are not part of it, so calls with the same name and count on one object have
    // to mean the same method.
    const std::string key = std::string(name) + "/" + std::to_string(args.size());
    if (const auto it = found_.find(key); it != found_.end()) return it->second;
    const Reflection* r = Reflect(env);
    if (!r || !cls_) return nullptr;
    LocalFrame frame(env, 64);
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls_, r->getMethods));
    if (Failed(env, className + ".getMethods")) return nullptr;
    const jsize count = methods ? env->GetArrayLength(methods) : 0;
    for (jsize i = 0; i < count; ++i) {
        // A frame for each method drops its references every round, so a class with many methods
        // does not fill the local reference table.
        LocalFrame inner(env, 16);
        jobject m = env->GetObjectArrayElement(methods, i);
        if (Failed(env, "reflection") || !m) continue;
        auto methodName = static_cast<jstring>(env->CallObjectMethod(m, r->getName));
        if (Failed(env, "reflection") || ToUtf8(env, methodName) != name) continue;
        const jint modifiers = env->CallIntMethod(m, r->getModifiers);
        // A public static method has modifiers 1 + 8 = 9, and 9 & 8 is 8, so it stays; a plain
        // public one has 1, which gives 0, and is skipped.
        if (Failed(env, "reflection") || !(modifiers & kModifierStatic)) continue;
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, r->getParameterTypes));
        if (Failed(env, "reflection") || !params || env->GetArrayLength(params) != static_cast<jsize>(args.size()))
            continue;
        bool match = true;
        jsize p = 0;
        for (const Arg& a : args) {
            auto param = static_cast<jclass>(env->GetObjectArrayElement(params, p++));
            if (Failed(env, "reflection") || !param || !Accepts(env, *r, param, a)) {
                match = false;
                break;
            }
        }
        if (!match) continue;
        auto ret = static_cast<jclass>(env->CallObjectMethod(m, r->getReturnType));
        if (Failed(env, "reflection") || !ret || !ReturnsAs(env, *r, ret, returns)) continue;
        // A method id is not a reference: it outlives both frames and stays valid as long as the
        // class is loaded.
        jmethodID id = env->FromReflectedMethod(m);
        if (Failed(env, "reflection") || !id) continue;
        found_[key] = id;
        return id;
    }
    // A miss is not remembered, so the next call searches and logs again.
    Common::ListenerEventQueue::Log(className + "." + name + ": no such static method for these arguments");
    return nullptr;
}

StaticMethods::Result StaticMethods::Call(JNIEnv* env, const char* name, std::initializer_list<Arg> args,
                                          Returns returns) {
    Result result;
    if (!env) return result;
    jmethodID id = Find(env, name, args, returns);
    if (!id) return result;
    std::vector<jvalue> values;
    for (const Arg& a : args) values.push_back(a.value);
    const jvalue* v = values.data();
    switch (returns) {
    case Returns::Void: env->CallStaticVoidMethodA(cls_, id, v); break;
    case Returns::Boolean: result.value.z = env->CallStaticBooleanMethodA(cls_, id, v); break;
    // These three come back as a local reference in value.l, to be read before the caller's frame
    // ends.
    case Returns::Text:
    case Returns::Object:
    case Returns::ObjectArray: result.value.l = env->CallStaticObjectMethodA(cls_, id, v); break;
    }
    // After an exception the value means nothing, so callers look at ok first, as
    // AdClient::CallBool does.
    result.ok = !Failed(env, className + "." + name);
    return result;
}

}  // namespace Velmora::Android::Jni
