#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace Velmora::Android {

// The process's Java virtual machine. On the phone the host hands over the
// one it runs (Adopt); on the desktop a tool or a test starts one (Start),
// loading the JDK's libjvm when it is asked to, so the game itself runs
// where no JDK is installed. A process can hold only one JVM in its life:
// Start() after the first answers the one already running.
class JavaVm {
public:
    // Starts the JVM with that class path and extra options (-Xcheck:jni in
    // tests). False, with `error`, when no libjvm can be loaded or it will
    // not start.
    static bool Start(const std::string& classPath, const std::vector<std::string>& options = {},
                      std::string* error = nullptr);
    static void Adopt(JavaVM* vm);
    static bool Running();
    static const std::string& ClassPath();

    // The calling thread's JNI environment. A thread the JVM does not know
    // yet is attached (as a daemon, detached when the thread ends). Null
    // without a JVM.
    static JNIEnv* Env();
};

}  // namespace Velmora::Android
