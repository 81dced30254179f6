/*
 * Gives tests static helpers to script the Java double and read back what it recorded. The helpers
 * end in a few private functions that look up a static Java method by name and signature, call it
 * on the current thread and turn a Java exception into a test failure. Start has to succeed before
 * anything else is called; a test then resets the double, scripts it, lets the game act, joins the
 * callbacks and reads the records. Nothing is kept on the C++ side: the state lives in Java
 * classes shared by the whole process, which is why tests begin with a reset.
 */
#pragma once
// The test's side of the Java SDK double (tests/java): starts the process's
// JVM on the doubles' class path with JNI checking on, and tells
// com.velmora.sdkproxy.DoubleScript what to do. A Java exception here fails
// the test; it is the double that broke, not the game.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "services/jni/JavaVm.h"
#include "services/jni/Jni.h"

class JavaDouble {
public:
    static bool Start() {
        std::string error;
        const bool ok = Velmora::Android::JavaVm::Start(BL_JAVA_TEST_CLASSPATH, {"-Xcheck:jni"}, &error);
        // The failure is recorded here, so a fixture may ignore the returned flag and the reason
        // still shows in the test output.
        if (!ok) ADD_FAILURE() << error;
        return ok;
    }

    static void Reset() {
        Frame f;
        Call("reset", "()V");
    }
    static void Answer(const std::string& key, const std::string& value) {
        // Needed although CallIn has a frame of its own: the two strings are created as arguments,
        // before that inner frame is pushed, and would outlive it.
        Frame f;
        Call("answer", "(Ljava/lang/String;Ljava/lang/String;)V", Text(key), Text(value));
    }
    static void AnswerNull(const std::string& key) { TextCall("answerNull", key); }
    static void ThrowOn(const std::string& method) { TextCall("throwOn", method); }
    static void PayResult(const std::string& r) { TextCall("payResult", r); }
    static void ExitResult(const std::string& r) { TextCall("exitResult", r); }
    static void ExcodeResult(const std::string& r) { TextCall("excodeResult", r); }
    static void CallbackFromOwnThread(bool own) {
        // The arguments travel through C varargs, which check nothing, so each one is cast to the
        // type its signature letter names, here Z for a boolean.
        Call("callbackFromOwnThread", "(Z)V", static_cast<jboolean>(own ? JNI_TRUE : JNI_FALSE));
    }
    static void AddPayPoint(int id, const std::string& code, const std::string& name, int price, float localized,
                            const std::string& priceText, const std::string& currency) {
        Frame f;
        // The letters must match the arguments in number and order: I, two strings, I, F, two
        // strings. The F is passed as a double because varargs promote float to double, and JNI
        // reads it back that way.
        Call("addPayPoint", "(ILjava/lang/String;Ljava/lang/String;IFLjava/lang/String;Ljava/lang/String;)V",
             static_cast<jint>(id), Text(code), Text(name), static_cast<jint>(price), static_cast<jdouble>(localized),
             Text(priceText), Text(currency));
    }
    static void NullPayPointInList() { Call("nullPayPointInList", "()V"); }
    static void AnswerHeld(int index, const std::string& r) {
        Frame f;
        Call("answerHeld", "(ILjava/lang/String;)V", static_cast<jint>(index), Text(r));
    }
    // The double's ads (AdDouble): formats "banner", "interstitial",
    // "fullScreen", "rewardVideo"; scripts of listener calls such as
    // "onAdOpened,onAdRewarded:coins:10,onAdClosed".
    static void AdLoaded(const std::string& format, bool loaded) {
        Frame f;
        CallIn(kAds, "loaded", "(Ljava/lang/String;Z)V", Text(format), static_cast<jboolean>(loaded ? JNI_TRUE : JNI_FALSE));
    }
    static void AdOnShow(const std::string& format, const std::string& script) { AdScript("onShow", format, script); }
    static void AdOnLoad(const std::string& format, const std::string& script) { AdScript("onLoad", format, script); }
    static void AdPlay(const std::string& format, const std::string& script) { AdScript("play", format, script); }

    // Joins every thread the double answered from, and its UI thread.
    static void AwaitCallbacks() { Call("awaitCallbacks", "()V"); }

    static std::string Calls() { return TextOf("calls"); }
    static std::string ListenerThreads() { return TextOf("listenerThreads"); }
    static int HeldCount() { return IntOf("heldCount"); }
    static int Instances() { return IntOf("instances"); }
    static std::string Toasts() { return TextOf("shown", "android/widget/Toast"); }

    // The calls the double saw, one per line.
    static std::vector<std::string> CallList() {
        // Splits at line breaks. "a\nb" and "a\nb\n" both give two entries, an empty text gives
        // none, and an empty line in the middle stays as an empty entry.
        std::vector<std::string> lines;
        std::string all = Calls(), line;
        for (char c : all) {
            // Cleared after the move, because a moved-from string has no guaranteed content.
            if (c == '\n') lines.push_back(std::move(line)), line.clear();
            else line += c;
        }
        // Picks up a last line that has no line break after it.
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

private:
    // Local references of one helper call, freed when it returns: the test
    // thread never returns to Java, so nothing else would free them.
    struct Frame {
        // Makes room for at least 32 references, well above the few strings a helper creates.
        Frame() { Env()->PushLocalFrame(32); }
        ~Frame() { Env()->PopLocalFrame(nullptr); }
    };
    static constexpr const char* kAds = "com/velmora/sdkproxy/AdDouble";
    static void AdScript(const char* name, const std::string& format, const std::string& script) {
        Frame f;
        CallIn(kAds, name, "(Ljava/lang/String;Ljava/lang/String;)V", Text(format), Text(script));
    }
    static void TextCall(const char* name, const std::string& text) {
        Frame f;
        Call(name, "(Ljava/lang/String;)V", Text(text));
    }
    // Asked for anew each time and not stored, because a JNIEnv is valid only on the thread it
    // belongs to.
    static JNIEnv* Env() { return Velmora::Android::JavaVm::Env(); }
    static jclass Script(const char* cls = "com/velmora/sdkproxy/DoubleScript") {
        // JNI wants the class name with slashes, not dots.
        jclass c = Env()->FindClass(cls);
        Check(cls);
        return c;
    }
    // The result is a local reference in the frame current at the call, so the caller must hold a
    // Frame.
    static jstring Text(const std::string& s) { return Velmora::Android::Jni::ToJava(Env(), s); }
    // Called after each JNI step that can throw. The exception is printed and cleared before
    // anything else, because hardly any JNI function may be called while one is pending; the test
    // is marked as failed but carries on.
    static void Check(const std::string& what) {
        if (Env()->ExceptionCheck()) {
            Env()->ExceptionDescribe();
            Env()->ExceptionClear();
            ADD_FAILURE() << "the Java double threw in " << what;
        }
    }
    template <class... Args>
    static void Call(const char* name, const char* signature, Args... args) {
        CallIn("com/velmora/sdkproxy/DoubleScript", name, signature, args...);
    }
    // The signature must describe a static method returning void. The inner frame frees the class
    // reference, and the lookup and the call are checked separately because either can throw.
    template <class... Args>
    static void CallIn(const char* cls, const char* name, const char* signature, Args... args) {
        JNIEnv* env = Env();
        env->PushLocalFrame(16);
        jclass c = Script(cls);
        jmethodID m = env->GetStaticMethodID(c, name, signature);
        Check(name);
        // A failed lookup gives a null method and has already been reported, so the call is
        // skipped.
        if (m) env->CallStaticVoidMethod(c, m, args...);
        Check(name);
        env->PopLocalFrame(nullptr);
    }
    static std::string TextOf(const char* name, const char* cls = "com/velmora/sdkproxy/DoubleScript") {
        JNIEnv* env = Env();
        env->PushLocalFrame(16);
        jclass c = Script(cls);
        jmethodID m = env->GetStaticMethodID(c, name, "()Ljava/lang/String;");
        Check(name);
        std::string out;
        if (m) {
            auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
            Check(name);
            // Copied into a C++ string before the frame is popped, since s is no longer valid
            // after that.
            out = Velmora::Android::Jni::ToUtf8(env, s);
        }
        env->PopLocalFrame(nullptr);
        return out;
    }
    static int IntOf(const char* name) {
        JNIEnv* env = Env();
        env->PushLocalFrame(16);
        jclass c = Script();
        jmethodID m = env->GetStaticMethodID(c, name, "()I");
        Check(name);
        // A missing method yields -1, which can't be mistaken for a real count such as 0.
        const int n = m ? env->CallStaticIntMethod(c, m) : -1;
        Check(name);
        env->PopLocalFrame(nullptr);
        return n;
    }
};
