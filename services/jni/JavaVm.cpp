/*
 * Keeps the process's one JavaVM pointer and gives threads their JNI environment from it. The
 * pointer comes from Start, which loads libjvm at run time and then finds or creates a JVM, or
 * from Adopt, which takes one from the host; until then Env answers null. Env attaches a thread
 * the JVM does not know and leaves a thread-local object behind that detaches it when the thread
 * ends.
 */
#include "services/jni/JavaVm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace Velmora::Android {
namespace {

struct VmState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    std::string classPath;
};
VmState& V() {
    static VmState v;
    return v;
}

using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);

// $BL_LIBJVM, then the JDK of $JAVA_HOME, then the one the build found.
std::vector<std::string> LibjvmCandidates() {
    std::vector<std::string> paths;
    if (const char* p = std::getenv("BL_LIBJVM"); p && *p) paths.emplace_back(p);
    // An empty variable counts as unset. A JAVA_HOME of /opt/jdk gives
    // /opt/jdk/lib/server/libjvm.so.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        paths.push_back(std::string(home) + "/lib/server/libjvm.so");
#ifdef BL_LIBJVM_PATH
    paths.emplace_back(BL_LIBJVM_PATH);
#endif
    return paths;
}

void* OpenLibjvm(std::string* error) {
    std::string tried;
    for (const std::string& path : LibjvmCandidates()) {
        // The first library that opens wins and stays loaded; the paths that failed are collected
        // for the error text.
        if (void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return lib;
        tried += (tried.empty() ? "" : ", ") + path;
    }
    if (error) *error = tried.empty() ? "no libjvm to load (set JAVA_HOME)" : "cannot load libjvm from " + tried;
    return nullptr;
}

// Detaches a thread this code attached when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

bool JavaVm::Start(const std::string& classPath, const std::vector<std::string>& options, std::string* error) {
    VmState& v = V();
    // Held for the whole start, so two callers cannot both try to create a JVM.
    std::lock_guard lock(v.mutex);
    if (v.vm) return true;
    void* lib = OpenLibjvm(error);
    if (!lib) return false;
    // Looked up by name, so the program does not have to be linked against libjvm.
    auto created = reinterpret_cast<CreatedVms>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVm>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!create || !created) {
        if (error) *error = "libjvm has no JNI_CreateJavaVM";
        return false;
    }
    // Someone in this process may have started one already.
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        v.vm = existing;
        // The running JVM keeps the class path and options it was started with; this path is only
        // remembered for ClassPath.
        v.classPath = classPath;
        return true;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                      // The game keeps its own signals (Ctrl+C, termination).
                                      "-Xrs"};
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> opts(texts.size());
    // The options point into the strings of texts, so texts must not grow or change from here
    // until the JVM is created.
    for (std::size_t i = 0; i < texts.size(); ++i) opts[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(opts.size());
    args.options = opts.data();
    // An option the JVM does not know makes the start fail instead of passing unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (const jint rc = create(&vm, reinterpret_cast<void**>(&env), &args); rc != JNI_OK) {
        if (error) *error = "the JVM did not start (JNI error " + std::to_string(rc) + ")";
        return false;
    }
    v.vm = vm;
    v.classPath = classPath;
    return true;
}

void JavaVm::Adopt(JavaVM* vm) {
    std::lock_guard lock(V().mutex);
    V().vm = vm;
}

bool JavaVm::Running() {
    std::lock_guard lock(V().mutex);
    return V().vm != nullptr;
}

const std::string& JavaVm::ClassPath() { return V().classPath; }

JNIEnv* JavaVm::Env() {
    JavaVM* vm = nullptr;
    {
        std::lock_guard lock(V().mutex);
        vm = V().vm;
    }
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching it; another error, such as an unsupported
    // JNI version, ends here.
    if (rc != JNI_EDETACHED) return nullptr;
    // As a daemon, the thread does not hold up the JVM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Constructed only on a thread that was attached just above, so a thread attached by someone
    // else is not detached here.
    thread_local Attachment attachment;
    attachment.vm = vm;
    return env;
}

}  // namespace Velmora::Android
