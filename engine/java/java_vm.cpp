/*
 * Loads a Java runtime, starts one VM in the process on first need, and gives the JNI layer its
 * access to that VM. RunningVm is the way in for Scope and for attaching and detaching threads: it
 * starts the VM if nobody has yet, and turns a failed start into a JavaError. A Scope then finds
 * or makes the thread's attachment, opens a frame for local references, and undoes both at its
 * end. Java failures are taken off the thread by TakeFailure and thrown on by Scope::Check.
 * Options have to be added before the first start, since the command line is built once.
 */
#include "java/java_vm.h"

#include "java/jni_scope.h"
#include "runtime/console.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

namespace Engine {
namespace {

using CreateVm = jint (*)(JavaVM**, void**, void*);

constexpr jint Version = JNI_VERSION_1_8;
constexpr int LocalReferencesPerCall = 32;
/// Attaching a thread shrinks its stack to the VM's thread size unless that is as large as ours.
constexpr const char* StackOption = "-Xss8m";

// Guards the start state and extraOptions. StartLocked runs at most once, so vm and startFailure
// no longer change after Start has returned and are then read without the lock.
std::mutex startLock;
JavaVM* vm = nullptr;
bool startTried = false;
std::string startFailure;
std::vector<std::string> extraOptions;

std::mutex printLock;
std::string printed;
std::atomic<bool> ending = false;

/// What the VM prints goes to the console a line at a time, so that warnings such as those of -Xcheck:jni
/// are seen where the engine's own are. The VM's own threads print while the process ends too, when the
/// console and the line being gathered may be gone already: then the text goes straight to the standard
/// error stream.
jint JNICALL Print(FILE*, const char* format, va_list arguments) {
    char buffer[1024];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length <= 0) {
        return length;
    }
    if (ending) {
        std::fputs(buffer, stderr);
        return length;
    }
    const std::scoped_lock lock(printLock);
    // vsnprintf returns the length the whole text would have, not what it stored: for a 2000-byte
    // message, the 1023 bytes that fit are appended.
    printed.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    // A call may carry part of a line or several. "a\nb" logs "Java: a" and keeps "b" until a
    // later call brings its newline.
    for (auto end = printed.find('\n'); end != std::string::npos; end = printed.find('\n')) {
        Console::LogWarning("Java: " + printed.substr(0, end));
        printed.erase(0, end + 1);
    }
    return length;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // A failed read gives an empty path, which makes the jar's name relative to the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

/// JAVA_HOME first, then the system's default runtime, then the `java` on the search path.
std::vector<std::filesystem::path> JvmCandidates() {
    const std::filesystem::path library = "lib/server/libjvm.so";
    std::vector<std::filesystem::path> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        candidates.push_back(std::filesystem::path(home) / library);
    }
    candidates.push_back(std::filesystem::path("/usr/lib/jvm/default-java") / library);
    if (const char* path = std::getenv("PATH")) {
        std::stringstream folders(path);
        for (std::string folder; std::getline(folders, folder, ':');) {
            std::error_code error;
            // Resolving links leads from a launcher to its real runtime: /usr/bin/java pointing to
            // /opt/jdk/bin/java gives /opt/jdk after two parent steps.
            const auto java = std::filesystem::canonical(std::filesystem::path(folder) / "java", error);
            if (!error) {
                candidates.push_back(java.parent_path().parent_path() / library);
            }
        }
    }
    return candidates;
}

// Takes the first candidate that exists, loads and exports the entry point; one that fails a step
// just passes the turn to the next.
CreateVm OpenLibjvm() {
    for (const auto& candidate : JvmCandidates()) {
        if (!std::filesystem::exists(candidate)) {
            continue;
        }
        void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            continue;
        }
        if (auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"))) {
            return create;
        }
    }
    return nullptr;
}

void StartLocked() {
    // Set before the attempt, so a failure is final too: later calls report the same startFailure
    // instead of searching and loading again.
    startTried = true;
    const CreateVm create = OpenLibjvm();
    if (!create) {
        startFailure = "no Java runtime found: set JAVA_HOME or install one";
        return;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + (ExecutableFolder() / "pelindra.jar").string(),
                                      StackOption, "-Xrs"};
    texts.insert(texts.end(), extraOptions.begin(), extraOptions.end());
    // The options point into the strings of texts, so texts must be complete by here and stay
    // unchanged until create returns.
    std::vector<JavaVMOption> options(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        options[i].optionString = texts[i].data();
    }
    char printOption[] = "vfprintf";
    // The "vfprintf" option hands the VM the function through which it prints.
    options.push_back({printOption, reinterpret_cast<void*>(&Print)});
    JavaVMInitArgs arguments{};
    arguments.version = Version;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    // An option the VM doesn't know makes the start fail, including one passed to AddOption.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (const jint result = create(&vm, reinterpret_cast<void**>(&env), &arguments); result != JNI_OK) {
        // Start reports success by vm being non-null, so a failed creation must leave it null.
        vm = nullptr;
        startFailure = "the Java VM did not start (error " + std::to_string(result) + ")";
        return;
    }
    Jni::WatchProcessEnd();
    // Creating the VM attached this thread; only the main thread stays attached without a call.
    if (!MainThread::IsCurrent()) {
        vm->DetachCurrentThread();
    }
}

JavaVM* RunningVm() {
    if (!JavaVm::Start()) {
        throw JavaError("Java is not available: " + startFailure);
    }
    return vm;
}

// Null means that the thread isn't attached; nothing is attached here.
JNIEnv* CurrentEnv(JavaVM* machine) {
    JNIEnv* env = nullptr;
    if (machine->GetEnv(reinterpret_cast<void**>(&env), Version) != JNI_OK) {
        return nullptr;
    }
    return env;
}

JNIEnv* Attach(JavaVM* machine) {
    JNIEnv* env = nullptr;
    if (machine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        throw JavaError("could not attach the thread to the Java VM");
    }
    return env;
}

} // namespace

namespace JavaVm {

void AddOption(std::string option) {
    const std::scoped_lock lock(startLock);
    extraOptions.push_back(std::move(option));
}

bool Start() {
    const std::scoped_lock lock(startLock);
    if (!startTried) {
        StartLocked();
    }
    return vm != nullptr;
}

const std::string& StartFailure() {
    return startFailure;
}

// Keeps a thread attached across many calls: each Scope then finds the environment and leaves the
// attachment in place, until DetachCurrentThread ends it.
void AttachCurrentThread() {
    JavaVM* machine = RunningVm();
    if (!CurrentEnv(machine)) {
        Attach(machine);
    }
}

void DetachCurrentThread() {
    JavaVM* machine = RunningVm();
    if (CurrentEnv(machine)) {
        machine->DetachCurrentThread();
    }
}

bool IsCurrentThreadAttached() {
    // Start comes first because vm is null until then; without Java the answer is false, not an
    // exception.
    return Start() && CurrentEnv(vm) != nullptr;
}

} // namespace JavaVm

namespace Jni {

Scope::Scope() {
    JavaVM* machine = RunningVm();
    _env = CurrentEnv(machine);
    if (!_env) {
        _env = Attach(machine);
        // Only the scope that attached the thread detaches it. On a worker thread an outer scope
        // attaches, and a nested one finds the environment and at its end pops just its own frame.
        _detach = !MainThread::IsCurrent();
    }
    if (_env->PushLocalFrame(LocalReferencesPerCall) != JNI_OK) {
        _env->ExceptionClear();
        // The destructor doesn't run when a constructor throws, so the attachment made above is
        // undone here.
        if (_detach) {
            machine->DetachCurrentThread();
        }
        throw JavaError("out of Java local references");
    }
}

Scope::~Scope() {
    // Frees the local references made in the scope, so an object that must outlive it needs a
    // global reference first. The pop comes before the detach because _env is valid only while the
    // thread is attached.
    _env->PopLocalFrame(nullptr);
    if (_detach) {
        vm->DetachCurrentThread();
    }
}

void Scope::Check() const {
    if (!_env->ExceptionCheck()) {
        return;
    }
    std::string stackTrace;
    std::string message = TakeFailure(_env, &stackTrace);
    throw JavaError(std::move(message), std::move(stackTrace));
}

jstring NewString(JNIEnv* env, std::string_view text) {
    // Goes through UTF-16 because JNI's own UTF-8 calls use a modified form that encodes zero
    // characters and those beyond U+FFFF differently.
    const std::u16string units = Utf16::FromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ReadString(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies the units into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16::ToUtf8(units);
}

jclass FindClass(const Scope& scope, std::string_view name) {
    std::string path(name);
    // JNI wants slashes: "java.lang.String" is looked up as "java/lang/String". The class returned
    // is a local reference that ends with the scope's frame.
    std::replace(path.begin(), path.end(), '.', '/');
    jclass type = scope->FindClass(path.c_str());
    scope.Check();
    return type;
}

bool ProcessEnding() {
    return ending;
}

void WatchProcessEnd() {
    // Exit handlers and the destructors of static objects run in reverse order of registration. A
    // later call therefore sets the flag earlier, ahead of the destruction of statics that were
    // finished before that call.
    std::atexit([] { ending = true; });
}

// Needs a pending exception, and leaves none pending. The throwable is fetched before the clear,
// which would drop it, and the clear precedes the lookups, which JNI doesn't allow while an
// exception is pending.
std::string TakeFailure(JNIEnv* env, std::string* stackTrace) {
    jthrowable failure = env->ExceptionOccurred();
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(failure, toString));
    // toString is Java code and can throw as well; a fixed text then stands in for the message.
    std::string message =
        env->ExceptionCheck() ? "a Java exception that cannot be described" : ReadString(env, text);
    env->ExceptionClear();
    // The trace is an extra: if the class isn't found or describe throws, stackTrace stays as it
    // was and the message is still returned.
    if (jclass lookup = env->FindClass("com/pelindra/engine/Lookup")) {
        jmethodID describe =
            env->GetStaticMethodID(lookup, "describe", "(Ljava/lang/Throwable;)Ljava/lang/String;");
        auto full = static_cast<jstring>(env->CallStaticObjectMethod(lookup, describe, failure));
        if (!env->ExceptionCheck() && stackTrace) {
            *stackTrace = ReadString(env, full);
        }
    }
    // Drops what a failed lookup or describe left behind, so that the caller's next JNI call
    // doesn't meet it.
    env->ExceptionClear();
    return message;
}

} // namespace Jni
} // namespace Engine
