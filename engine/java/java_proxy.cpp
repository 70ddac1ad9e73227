#include "java/java_proxy.h"

#include "java/jni_scope.h"
#include "runtime/main_thread.h"

#include <mutex>

namespace Engine {
namespace {

using Jni::Scope;

constexpr const char* HandlerClass = "com/pelindra/engine/NativeInvocationHandler";

/// What the Java handler holds: one owner of the proxy.
using Holder = Ref<JavaProxy>;

jobject JNICALL InvokeFromJava(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray arguments) {
    if (Jni::ProcessEnding()) {
        return nullptr;
    }
    // Nothing may unwind into Java: every failure, a script's error included, becomes a Java exception.
    try {
        const Holder& proxy = *reinterpret_cast<Holder*>(handle);
        std::vector<Ref<JavaObject>> values;
        const jsize count = arguments ? env->GetArrayLength(arguments) : 0;
        for (jsize i = 0; i < count; ++i) {
            jobject argument = env->GetObjectArrayElement(arguments, i);
            values.push_back(JavaObject::Adopt(argument));
            env->DeleteLocalRef(argument);
        }
        const Ref<JavaObject> result = proxy->Invoke(Jni::ReadString(env, method), values);
        return result ? env->NewLocalRef(static_cast<jobject>(result->Handle())) : nullptr;
    } catch (const std::exception& error) {
        env->ThrowNew(env->FindClass("java/lang/RuntimeException"), error.what());
    } catch (...) {
        env->ThrowNew(env->FindClass("java/lang/RuntimeException"), "the native side of a Java proxy failed");
    }
    return nullptr;
}

void JNICALL ReleaseFromJava(JNIEnv*, jclass, jlong handle) {
    // Once the process ends, a collected proxy's owner is left alone.
    if (Jni::ProcessEnding()) {
        return;
    }
    // The collector's thread lets go of nothing: the owner goes to the main thread.
    auto* holder = reinterpret_cast<Holder*>(handle);
    MainThread::Post([holder] { delete holder; });
}

/// The handler's class, with its native methods bound; held for the process.
jclass Handler(const Scope& scope) {
    static std::mutex lock;
    static jclass cached = nullptr;
    const std::scoped_lock guard(lock);
    if (cached) {
        return cached;
    }
    jclass local = Jni::FindClass(scope, HandlerClass);
    const JNINativeMethod methods[] = {
        {const_cast<char*>("invoke"),
         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&InvokeFromJava)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&ReleaseFromJava)},
    };
    scope->RegisterNatives(local, methods, 2);
    scope.Check();
    Jni::WatchProcessEnd();
    cached = static_cast<jclass>(scope->NewGlobalRef(local));
    return cached;
}

} // namespace

JavaProxy::JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}

JavaProxy::~JavaProxy() {
    if (!_instance) {
        return;
    }
    try {
        const Scope scope;
        scope->DeleteWeakGlobalRef(static_cast<jweak>(_instance));
    } catch (const std::exception&) {
        // The thread could not attach; a weak reference holds nothing alive.
    }
}

Ref<JavaObject> JavaProxy::Instance() {
    const Scope scope;
    const std::scoped_lock lock(_instanceLock);
    if (_instance) {
        jobject instance = scope->NewLocalRef(static_cast<jobject>(_instance));
        if (instance) {
            return JavaObject::Adopt(instance);
        }
        scope->DeleteWeakGlobalRef(static_cast<jweak>(_instance));
        _instance = nullptr;
    }
    jclass handler = Handler(scope);
    jmethodID create = scope->GetStaticMethodID(handler, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    std::string dotted = _interfaceName;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    auto* holder = new Holder(this);
    jobject instance = scope->CallStaticObjectMethod(handler, create, Jni::NewString(scope.Env(), dotted),
                                                     reinterpret_cast<jlong>(holder));
    if (scope->ExceptionCheck()) {
        delete holder;
        scope.Check();
    }
    _instance = scope->NewWeakGlobalRef(instance);
    return JavaObject::Adopt(instance);
}

Ref<JavaObject> JavaProxy::Invoke(const std::string&, const std::vector<Ref<JavaObject>>&) {
    return nullptr;
}

} // namespace Engine
