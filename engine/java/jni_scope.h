#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace Engine::Jni {

/// Attaches the calling thread for the length of one Java call when it is not attached (the main thread then
/// stays attached), and frees every local reference that the call makes.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    JNIEnv* operator->() const { return _env; }
    JNIEnv* Env() const { return _env; }

    /// Throws the pending Java exception, if any, as a `JavaError`, and clears it.
    void Check() const;

private:
    JNIEnv* _env = nullptr;
    bool _detach = false;
};

/// Text in and out of Java goes through UTF-16, so that characters beyond the first plane survive.
jstring NewString(JNIEnv* env, std::string_view text);
std::string ReadString(JNIEnv* env, jstring text);

/// A class by its name with dots or slashes, as a local reference. Throws when it is missing.
jclass FindClass(const Scope& scope, std::string_view name);

/// Whether the process has begun to end. Java's threads outlive our statics, so from then on nothing that
/// Java starts on its own threads may reach them.
bool ProcessEnding();
/// Makes `ProcessEnding` true before the statics made so far are destroyed. Called again once the statics
/// that a new entry from Java reaches have been made.
void WatchProcessEnd();

/// The thrown object's type, message and stack trace; it clears the exception.
std::string TakeFailure(JNIEnv* env, std::string* stackTrace);

} // namespace Engine::Jni
