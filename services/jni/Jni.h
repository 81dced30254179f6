#pragma once
// Small tools for calling Java safely from the game.
//
// Every JNI call that can throw is followed by Failed(): a pending Java
// exception (a missing class or method is one too) is cleared and logged,
// and the caller answers its "no SDK" default instead. Nothing here throws
// and no Java exception is ever left pending.
//
// Local references: the game thread never returns to Java, so the JVM never
// frees its local references for it. Every operation opens a LocalFrame.
#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace Velmora::Android::Jni {

// True (after clearing and logging it as "what: the exception") when a Java
// exception is pending. Safe on any thread: the line reaches the log from
// the game thread.
bool Failed(JNIEnv* env, std::string_view what);

// UTF-16 from Java to UTF-8 and back (see Common::Utf16): neither side
// ever sees malformed text.
std::string ToUtf8(JNIEnv* env, jstring text);
jstring ToJava(JNIEnv* env, std::string_view utf8);
// Object.toString() of any object; "" for null or when it throws (logged).
std::string ToStringOf(JNIEnv* env, jobject object, std::string_view what);

// Pushes a frame for local references on construction, pops it on exit.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 32);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

// A class by its JNI name as a global reference, or null (logged).
jclass GlobalClass(JNIEnv* env, const char* name);
void DeleteGlobal(JNIEnv* env, jobject ref);

// One argument of a call: an object, a text (already a jstring) or an int.
struct Arg {
    enum class Kind : std::uint8_t { Object, Text, Int };
    Kind kind;
    jvalue value;
    static Arg Object(jobject o) { return {Kind::Object, jvalue{.l = o}}; }
    static Arg Text(jstring s) { return {Kind::Text, jvalue{.l = s}}; }
    static Arg Int(jint i) { return {Kind::Int, jvalue{.i = i}}; }
};

enum class Returns : std::uint8_t { Void, Text, Boolean, Object, ObjectArray };

// The static methods of one Java class, found by name, by the arguments
// they are given and by what they must return, as a bridge that calls by
// name does: a parameter declared as any supertype of the argument's class
// (Context for an Activity, CharSequence for a String) matches. Found
// methods are remembered per name and arity.
class StaticMethods {
public:
    // cls must stay alive (a global reference) as long as this does.
    explicit StaticMethods(jclass cls) : cls_(cls) {}

    // The result of one call; ok is false when the method is missing or
    // threw (both logged as "Class.name: ...").
    struct Result {
        bool ok = false;
        jvalue value{};
    };
    Result Call(JNIEnv* env, const char* name, std::initializer_list<Arg> args, Returns returns);

    std::string className;  // for log lines

private:
    jmethodID Find(JNIEnv* env, const char* name, std::initializer_list<Arg> args, Returns returns);
    jclass cls_;
    std::map<std::string, jmethodID, std::less<>> found_;
};

}  // namespace Velmora::Android::Jni
