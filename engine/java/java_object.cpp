/*
 * Calls Java methods and constructors and reads and writes Java fields by name, through JNI. A
 * call turns the wanted C++ type into a type code, finds the member's descriptor directly or
 * through the Java helper `Lookup`, packs the arguments into `jvalue`s, makes the JNI call that
 * fits the descriptor and reads the result back as the C++ type. A `JavaObject` owns one global
 * reference, which its destructor frees, while the functions in between work mostly with local
 * ones. The public templates exist only for the types listed at the end.
 */
#include "java/java_object.h"

#include "java/java_proxy.h"
#include "java/jni_scope.h"
#include "runtime/format.h"

#include <mutex>

namespace Engine {
namespace {

using Jni::Scope;

constexpr const char* LookupClass = "com/pelindra/engine/Lookup";
constexpr const char* StringDescriptor = "Ljava/lang/String;";
/// Room for the references that one call makes beside those of its arguments.
constexpr jint LocalReferencesPerCall = 16;

/// What a call asks for: a JNI type code, 'T' for text and 'L' for any reference.
template <class T>
constexpr char CodeOf() {
    // The letters other than 'T' are JNI's own. 'T' is known only here, so it has to pass through
    // `WantedDescriptor` before it reaches Java.
    if constexpr (std::is_void_v<T>) {
        return 'V';
    } else if constexpr (std::is_same_v<T, bool>) {
        return 'Z';
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return 'S';
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return 'I';
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return 'J';
    } else if constexpr (std::is_same_v<T, float>) {
        return 'F';
    } else if constexpr (std::is_same_v<T, double>) {
        return 'D';
    } else if constexpr (std::is_same_v<T, std::string>) {
        return 'T';
    } else {
        // Any other type fails to compile instead of passing for a reference.
        static_assert(std::is_same_v<T, Ref<JavaObject>>, "not a Java result type");
        return 'L';
    }
}

/// The wanted result as `Lookup` reads it.
std::string WantedDescriptor(char code) {
    // 'L' comes out as the bare letter, which is no full JNI descriptor: it only tells `Lookup`
    // that some reference is wanted.
    if (code == 'T') {
        return StringDescriptor;
    }
    return std::string(1, code);
}

/// The lookup helper's class, held for the process.
jclass Lookup(const Scope& scope) {
    static std::mutex lock;
    static jclass cached = nullptr;
    // Calls may come from several threads, and the first one fills the cache. A failed search
    // leaves it empty, so the next call tries again.
    const std::scoped_lock guard(lock);
    if (!cached) {
        jclass local = scope->FindClass(LookupClass);
        if (!local) {
            // The failed search leaves a Java exception pending, and few JNI functions may be
            // called until it is cleared.
            scope->ExceptionClear();
            throw JavaError("the engine's Java classes are missing: pelindra.jar is not beside the program");
        }
        // A local reference is good only in its own thread and until its native frame ends, so the
        // cache needs a global one.
        cached = static_cast<jclass>(scope->NewGlobalRef(local));
    }
    return cached;
}

// Gives the Java reference for a text, object or proxy argument; null stands for a null argument
// or an empty `Ref`. Text and proxies come as new local references, but an object comes as its own
// global handle, which belongs to the `JavaObject` and must not be deleted by the caller. Both
// callers deal with primitives before they come here.
jobject ArgumentObject(const Scope& scope, const JavaArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument)) {
        return Jni::NewString(scope.Env(), *text);
    }
    if (const auto* object = std::get_if<Ref<JavaObject>>(&argument)) {
        return *object ? static_cast<jobject>((*object)->Handle()) : nullptr;
    }
    if (const auto* proxy = std::get_if<Ref<JavaProxy>>(&argument)) {
        if (!*proxy) {
            return nullptr;
        }
        // A local reference, since the handle that `Instance` answers goes with this statement.
        return scope->NewLocalRef(static_cast<jobject>((*proxy)->Instance()->Handle()));
    }
    return nullptr;
}

/// The JNI code of a primitive argument, or 0 for a reference.
char PrimitiveCode(const JavaArgument& argument) {
    return std::visit(
        []<class T>(const T&) -> char {
            // A new reference type in `JavaArgument` has to be added to this list; otherwise it
            // reaches `CodeOf`, which refuses to compile it.
            if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::string> ||
                          std::is_same_v<T, Ref<JavaObject>> || std::is_same_v<T, Ref<JavaProxy>>) {
                return 0;
            } else {
                return CodeOf<T>();
            }
        },
        argument);
}

/// The descriptor that the arguments spell when every one has a known type: primitives and text.
std::optional<std::string> ExactParameters(const JavaArguments& arguments) {
    // An int and a text spell "(ILjava/lang/String;)", and no arguments spell "()". A null, object
    // or proxy gives no answer, since the parameter it is meant for may be declared as a
    // superclass or an interface.
    std::string descriptor = "(";
    for (const auto& argument : arguments) {
        if (const char code = PrimitiveCode(argument)) {
            descriptor += code;
        } else if (std::holds_alternative<std::string>(argument)) {
            descriptor += StringDescriptor;
        } else {
            return std::nullopt;
        }
    }
    return descriptor + ")";
}

/// The kinds that `Lookup` matches: a primitive's descriptor, a reference's class, or null.
jobjectArray Kinds(const Scope& scope, const JavaArguments& arguments) {
    jclass objectClass = Jni::FindClass(scope, "java/lang/Object");
    // An array of `Object`, because it mixes strings, classes and nulls.
    jobjectArray kinds = scope->NewObjectArray(static_cast<jsize>(arguments.size()), objectClass, nullptr);
    scope.Check();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        jobject kind = nullptr;
        if (const char code = PrimitiveCode(arguments[i])) {
            // An int gives the string "I", whereas a text argument gives the class `String`
            // itself, so the two cannot be confused.
            kind = Jni::NewString(scope.Env(), std::string(1, code));
        } else if (jobject object = ArgumentObject(scope, arguments[i])) {
            kind = scope->GetObjectClass(object);
        }
        scope->SetObjectArrayElement(kinds, static_cast<jsize>(i), kind);
        if (kind) {
            // The array keeps its own reference. Dropping this one at once stops long argument
            // lists from filling the local reference table.
            scope->DeleteLocalRef(kind);
        }
    }
    return kinds;
}

// Asks the `Class` object for its name, which has dots, as in "java.lang.String".
std::string ClassNameOf(const Scope& scope, jclass type) {
    jclass classClass = Jni::FindClass(scope, "java/lang/Class");
    jmethodID getName = scope->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(scope->CallObjectMethod(type, getName));
    scope.Check();
    return Jni::ReadString(scope.Env(), name);
}

// Lists the arguments' kinds for an error message, such as "int, null, String".
std::string Describe(const JavaArguments& arguments) {
    std::string text;
    for (const auto& argument : arguments) {
        if (!text.empty()) {
            text += ", ";
        }
        // Indexed by the variant's position, so the names must stay in the order of the
        // alternatives in `JavaArgument`.
        static constexpr const char* names[] = {"null",  "boolean", "short",  "int",    "long",
                                                "float", "double",  "String", "object", "proxy"};
        text += names[argument.index()];
    }
    return text;
}

// The descriptor is kept beside the id because an id alone does not tell which of JNI's typed call
// functions fits it.
struct FoundMethod {
    jmethodID id;
    std::string descriptor;

    // The letter after the parameters: "(I)V" gives 'V', and an array result gives '['.
    char Result() const { return descriptor[descriptor.find(')') + 1]; }
};

/// Finds a method or constructor by name: through the exact descriptor where the arguments spell one,
/// otherwise through `Lookup`, which also takes null and objects of subclasses.
FoundMethod FindMethod(const Scope& scope, jclass type, const std::string& name, bool isStatic,
                       const JavaArguments& arguments, char wanted) {
    // JNI treats a constructor as a method of this name that returns void.
    const bool isConstructor = name == "<init>";
    const auto exact = ExactParameters(arguments);
    // A wanted object is left to `Lookup`, because the method's declared return class is not known
    // here. For text it is: `Call<std::string>("toString")` tries "()Ljava/lang/String;" straight
    // away.
    if (exact && wanted != 'L') {
        std::string descriptor = *exact + (isConstructor ? "V" : WantedDescriptor(wanted));
        jmethodID id = isStatic ? scope->GetStaticMethodID(type, name.c_str(), descriptor.c_str())
                                : scope->GetMethodID(type, name.c_str(), descriptor.c_str());
        if (id) {
            return {id, std::move(descriptor)};
        }
        // A miss is no error yet, but its pending exception must go before `Lookup` can be called.
        scope->ExceptionClear();
    }
    jclass lookup = Lookup(scope);
    jobjectArray kinds = Kinds(scope, arguments);
    jstring found;
    // The helper for constructors takes neither a name nor a wanted result, only the class and the
    // kinds.
    if (isConstructor) {
        jmethodID find = scope->GetStaticMethodID(lookup, "constructor",
                                                  "(Ljava/lang/Class;[Ljava/lang/Object;)Ljava/lang/String;");
        found = static_cast<jstring>(scope->CallStaticObjectMethod(lookup, find, type, kinds));
    } else {
        jmethodID find = scope->GetStaticMethodID(
            lookup, "method",
            "(Ljava/lang/Class;Ljava/lang/String;Z[Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String;");
        jstring methodName = Jni::NewString(scope.Env(), name);
        jstring wantedText = Jni::NewString(scope.Env(), WantedDescriptor(wanted));
        found = static_cast<jstring>(scope->CallStaticObjectMethod(
            lookup, find, type, methodName, static_cast<jboolean>(isStatic), kinds, wantedText));
        scope->DeleteLocalRef(methodName);
        scope->DeleteLocalRef(wantedText);
    }
    // It can wait until here because `DeleteLocalRef` is one of the few JNI functions allowed
    // while an exception is pending. The calls after it are not.
    scope.Check();
    scope->DeleteLocalRef(kinds);
    // Null from the helper means that nothing matched. The message names the class, the method and
    // the argument kinds.
    if (!found) {
        throw JavaError(Engine::Format("no {0} {1}.{2}({3}) in Java", isStatic ? "static method" : "method",
                                       ClassNameOf(scope, type), name, Describe(arguments)));
    }
    std::string descriptor = Jni::ReadString(scope.Env(), found);
    scope->DeleteLocalRef(found);
    // The helper's answer is the descriptor as declared, so its parameters may be superclasses of
    // the arguments' classes. JNI finds a method only by that exact text.
    jmethodID id = isStatic ? scope->GetStaticMethodID(type, name.c_str(), descriptor.c_str())
                            : scope->GetMethodID(type, name.c_str(), descriptor.c_str());
    scope.Check();
    return {id, std::move(descriptor)};
}

/// The values in the order of the method's parameters; the arguments' kinds already match them.
std::vector<jvalue> Values(const Scope& scope, const JavaArguments& arguments) {
    // Text and proxy arguments take a local reference each, so room grows with the count: 3
    // arguments ask for 19. A failure leaves an exception pending for `Check`.
    if (scope->EnsureLocalCapacity(static_cast<jint>(arguments.size()) + LocalReferencesPerCall) != JNI_OK) {
        scope.Check();
    }
    // JNI gets no count with this array and reads one value for each parameter, so there must be
    // exactly one entry for each argument, in order.
    std::vector<jvalue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        jvalue& value = values[i];
        std::visit(
            [&]<class T>(const T& argument) {
                // `jvalue` is a union: each branch fills the member that belongs to its own type,
                // and the call reads back that same member.
                if constexpr (std::is_same_v<T, bool>) {
                    value.z = argument ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, std::int16_t>) {
                    value.s = argument;
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    value.i = argument;
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    value.j = argument;
                } else if constexpr (std::is_same_v<T, float>) {
                    value.f = argument;
                } else if constexpr (std::is_same_v<T, double>) {
                    value.d = argument;
                } else {
                    value.l = ArgumentObject(scope, arguments[i]);
                }
            },
            arguments[i]);
    }
    return values;
}

// Makes the JNI call that matches the method's declared return type and stores the result in the
// union member of that type. For a static method `target` goes unused, and for an instance method
// `type` does.
jvalue CallMethod(const Scope& scope, jobject target, jclass type, bool isStatic, const FoundMethod& method,
                  const jvalue* values) {
    // Zeroed, so a void method leaves a defined value behind.
    jvalue result{};
    switch (method.Result()) {
    case 'V':
        isStatic ? scope->CallStaticVoidMethodA(type, method.id, values)
                 : scope->CallVoidMethodA(target, method.id, values);
        break;
    case 'Z':
        result.z = isStatic ? scope->CallStaticBooleanMethodA(type, method.id, values)
                            : scope->CallBooleanMethodA(target, method.id, values);
        break;
    // `CodeOf` has no byte or char, so this case and the next are reached only when the descriptor
    // that `Lookup` answered returns one.
    case 'B':
        result.b = isStatic ? scope->CallStaticByteMethodA(type, method.id, values)
                            : scope->CallByteMethodA(target, method.id, values);
        break;
    case 'C':
        result.c = isStatic ? scope->CallStaticCharMethodA(type, method.id, values)
                            : scope->CallCharMethodA(target, method.id, values);
        break;
    case 'S':
        result.s = isStatic ? scope->CallStaticShortMethodA(type, method.id, values)
                            : scope->CallShortMethodA(target, method.id, values);
        break;
    case 'I':
        result.i = isStatic ? scope->CallStaticIntMethodA(type, method.id, values)
                            : scope->CallIntMethodA(target, method.id, values);
        break;
    case 'J':
        result.j = isStatic ? scope->CallStaticLongMethodA(type, method.id, values)
                            : scope->CallLongMethodA(target, method.id, values);
        break;
    case 'F':
        result.f = isStatic ? scope->CallStaticFloatMethodA(type, method.id, values)
                            : scope->CallFloatMethodA(target, method.id, values);
        break;
    case 'D':
        result.d = isStatic ? scope->CallStaticDoubleMethodA(type, method.id, values)
                            : scope->CallDoubleMethodA(target, method.id, values);
        break;
    // Objects and arrays, whose descriptors begin with 'L' and '[', are both plain references to
    // JNI.
    default:
        result.l = isStatic ? scope->CallStaticObjectMethodA(type, method.id, values)
                            : scope->CallObjectMethodA(target, method.id, values);
        break;
    }
    // An exception thrown by the Java method has to be noticed before the result is used, since
    // the result means nothing then.
    scope.Check();
    return result;
}

/// Reads a result of the JNI type `code` as T; the lookup made sure that they fit.
template <class T>
T Read(const Scope& scope, jvalue value) {
    if constexpr (std::is_void_v<T>) {
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.z == JNI_TRUE;
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return value.s;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value.i;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return value.j;
    } else if constexpr (std::is_same_v<T, float>) {
        return value.f;
    } else if constexpr (std::is_same_v<T, double>) {
        return value.d;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Java null becomes an empty string, so the caller cannot tell it from "".
        if (!value.l) {
            return {};
        }
        jclass stringClass = Jni::FindClass(scope, "java/lang/String");
        // A text may be asked of a field declared as, say, `Object`. If that holds an `Integer`,
        // the call ends in an error instead of reading it as characters.
        if (!scope->IsInstanceOf(value.l, stringClass)) {
            throw JavaError("the Java value is a " + ClassNameOf(scope, scope->GetObjectClass(value.l)) +
                            ", not a String");
        }
        return Jni::ReadString(scope.Env(), static_cast<jstring>(value.l));
    } else {
        // `Adopt` takes its own global reference, so the answer outlives the local one.
        return JavaObject::Adopt(value.l);
    }
}

// Chooses the class to search. A static member of a class wrapper is sought in the class it stands
// for, and one of an ordinary object in that object's class. Without `isStatic`, a class wrapper
// counts as an instance of `java.lang.Class`, so methods such as `getName` can be called on it.
jclass TypeOf(const Scope& scope, const JavaObject& self, bool isStatic) {
    auto target = static_cast<jobject>(self.Handle());
    if (isStatic && self.IsClass()) {
        return static_cast<jclass>(target);
    }
    return scope->GetObjectClass(target);
}

// The path of every method call. For `Call<std::int32_t>("hashCode")` the code is 'I', the
// descriptor "()I", the JNI call `CallIntMethodA`, and `Read` takes `value.i`. The scope is made
// before the first JNI call and lasts until the result has been read.
template <class T>
T Invoke(const JavaObject& self, std::string_view name, const JavaArguments& arguments, bool isStatic) {
    const Scope scope;
    auto target = static_cast<jobject>(self.Handle());
    jclass type = TypeOf(scope, self, isStatic);
    const FoundMethod method = FindMethod(scope, type, std::string(name), isStatic, arguments, CodeOf<T>());
    const std::vector<jvalue> values = Values(scope, arguments);
    const jvalue result = CallMethod(scope, target, type, isStatic, method, values.data());
    return Read<T>(scope, result);
}

// The code is 'L' for arrays too, so it picks the accessor but cannot replace the full descriptor.
struct Field {
    jfieldID id;
    char code;
};

// Unlike a method, a field is always sought through `Lookup`: the name alone tells nothing of the
// declared type, which is compared with the wanted one only afterwards.
Field FindField(const Scope& scope, jclass type, std::string_view name, bool isStatic, char wanted) {
    jclass lookup = Lookup(scope);
    jmethodID find =
        scope->GetStaticMethodID(lookup, "field", "(Ljava/lang/Class;Ljava/lang/String;Z)Ljava/lang/String;");
    jstring fieldName = Jni::NewString(scope.Env(), name);
    auto found = static_cast<jstring>(
        scope->CallStaticObjectMethod(lookup, find, type, fieldName, static_cast<jboolean>(isStatic)));
    scope.Check();
    if (!found) {
        throw JavaError(Engine::Format("no {0} {1}.{2} in Java", isStatic ? "static field" : "field",
                                       ClassNameOf(scope, type), std::string(name)));
    }
    const std::string descriptor = Jni::ReadString(scope.Env(), found);
    // An int array, "[I", is handled as a reference.
    const char code = descriptor[0] == '[' ? 'L' : descriptor[0];
    // Primitives must match exactly, so asking a long field for an int is an error, not a
    // conversion. Text and objects accept any reference field; `Read` checks later that a text
    // really is one.
    const bool fits = (wanted == 'T' || wanted == 'L') ? code == 'L' : code == wanted;
    if (!fits) {
        throw JavaError(Engine::Format("the Java field {0}.{1} is of type {2}", ClassNameOf(scope, type),
                                       std::string(name), descriptor));
    }
    // JNI needs a terminated string, which a `string_view` does not promise.
    const std::string key(name);
    jfieldID id = isStatic ? scope->GetStaticFieldID(type, key.c_str(), descriptor.c_str())
                           : scope->GetFieldID(type, key.c_str(), descriptor.c_str());
    scope.Check();
    return {id, code};
}

// Reads a field in two stages: the declared type picks the JNI getter, then `Read` converts for
// the caller. Bytes and chars need no case, because `FindField` refuses a primitive field whose
// code differs from the wanted one.
template <class T>
T ReadField(const JavaObject& self, std::string_view name, bool isStatic) {
    const Scope scope;
    auto target = static_cast<jobject>(self.Handle());
    jclass type = TypeOf(scope, self, isStatic);
    const Field field = FindField(scope, type, name, isStatic, CodeOf<T>());
    jvalue value{};
    switch (field.code) {
    case 'Z':
        value.z = isStatic ? scope->GetStaticBooleanField(type, field.id)
                           : scope->GetBooleanField(target, field.id);
        break;
    case 'S':
        value.s =
            isStatic ? scope->GetStaticShortField(type, field.id) : scope->GetShortField(target, field.id);
        break;
    case 'I':
        value.i = isStatic ? scope->GetStaticIntField(type, field.id) : scope->GetIntField(target, field.id);
        break;
    case 'J':
        value.j =
            isStatic ? scope->GetStaticLongField(type, field.id) : scope->GetLongField(target, field.id);
        break;
    case 'F':
        value.f =
            isStatic ? scope->GetStaticFloatField(type, field.id) : scope->GetFloatField(target, field.id);
        break;
    case 'D':
        value.d =
            isStatic ? scope->GetStaticDoubleField(type, field.id) : scope->GetDoubleField(target, field.id);
        break;
    default:
        value.l =
            isStatic ? scope->GetStaticObjectField(type, field.id) : scope->GetObjectField(target, field.id);
        break;
    }
    scope.Check();
    return Read<T>(scope, value);
}

// Writes a field through the same search and type check as `ReadField`, so a mismatch throws
// before anything is stored.
template <class T>
void WriteField(const JavaObject& self, std::string_view name, bool isStatic, const T& input) {
    const Scope scope;
    auto target = static_cast<jobject>(self.Handle());
    jclass type = TypeOf(scope, self, isStatic);
    const Field field = FindField(scope, type, name, isStatic, CodeOf<T>());
    // A list of one argument lets `Values` do the conversion, so text becomes a Java string as it
    // does for a call. There is exactly one entry to take.
    const std::vector<jvalue> values = Values(scope, {JavaArgument(input)});
    const jvalue value = values[0];
    switch (field.code) {
    case 'Z':
        isStatic ? scope->SetStaticBooleanField(type, field.id, value.z)
                 : scope->SetBooleanField(target, field.id, value.z);
        break;
    case 'S':
        isStatic ? scope->SetStaticShortField(type, field.id, value.s)
                 : scope->SetShortField(target, field.id, value.s);
        break;
    case 'I':
        isStatic ? scope->SetStaticIntField(type, field.id, value.i)
                 : scope->SetIntField(target, field.id, value.i);
        break;
    case 'J':
        isStatic ? scope->SetStaticLongField(type, field.id, value.j)
                 : scope->SetLongField(target, field.id, value.j);
        break;
    case 'F':
        isStatic ? scope->SetStaticFloatField(type, field.id, value.f)
                 : scope->SetFloatField(target, field.id, value.f);
        break;
    case 'D':
        isStatic ? scope->SetStaticDoubleField(type, field.id, value.d)
                 : scope->SetDoubleField(target, field.id, value.d);
        break;
    // An empty `Ref` arrives here as null and clears the field.
    default:
        isStatic ? scope->SetStaticObjectField(type, field.id, value.l)
                 : scope->SetObjectField(target, field.id, value.l);
        break;
    }
    scope.Check();
}

} // namespace

// Takes over the global reference, which the destructor deletes. Two objects must therefore not be
// given the same one.
JavaObject::JavaObject(void* globalReference, bool isClass) : _handle(globalReference), _isClass(isClass) {}

JavaObject::~JavaObject() {
    // An exception that leaves a destructor ends the program, so a failure here is swallowed.
    try {
        const Scope scope;
        scope->DeleteGlobalRef(static_cast<jobject>(_handle));
    } catch (const std::exception&) {
        // The thread could not attach: the reference stays, which only keeps the Java object alive.
    }
}

// Wraps any reference in a new global one and leaves the given reference to its owner. Java null
// becomes an empty `Ref`.
Ref<JavaObject> JavaObject::Adopt(void* reference) {
    if (!reference) {
        return nullptr;
    }
    const Scope scope;
    auto local = static_cast<jobject>(reference);
    jclass classClass = Jni::FindClass(scope, "java/lang/Class");
    // A `java.lang.Class` gets a `JavaClass` wrapper, which is what later lets `TypeOf` find
    // static members in the class it stands for.
    const bool isClass = scope->IsInstanceOf(local, classClass);
    if (isClass) {
        return New<JavaClass>(scope->NewGlobalRef(local));
    }
    return New<JavaObject>(scope->NewGlobalRef(local), false);
}

Ref<JavaObject> JavaObject::ForClass(const std::string& className) {
    const Scope scope;
    return Adopt(Jni::FindClass(scope, className));
}

Ref<JavaObject> JavaObject::Create(const std::string& className, const JavaArguments& arguments) {
    const Scope scope;
    jclass type = Jni::FindClass(scope, className);
    // 'V' as the wanted result, since constructors return void in JNI; the object itself comes
    // from `NewObjectA`.
    const FoundMethod constructor = FindMethod(scope, type, "<init>", false, arguments, 'V');
    const std::vector<jvalue> values = Values(scope, arguments);
    jobject object = scope->NewObjectA(type, constructor.id, values.data());
    // Before `Adopt`, so that an exception from the constructor is not mistaken for a null object.
    scope.Check();
    return Adopt(object);
}

std::string JavaObject::ClassName() const {
    const Scope scope;
    // A class wrapper answers the name of the class it stands for, not "java.lang.Class".
    return ClassNameOf(scope, _isClass ? static_cast<jclass>(_handle)
                                       : scope->GetObjectClass(static_cast<jobject>(_handle)));
}

std::string JavaObject::ToString() const {
    try {
        return Call<std::string>("toString");
    } catch (const std::exception& error) {
        // Text for logs should not fail, so the error becomes part of the answer.
        return "Java object (" + std::string(error.what()) + ")";
    }
}

bool JavaObject::SameAs(const Object& other) const {
    const auto* java = dynamic_cast<const JavaObject*>(&other);
    if (!java) {
        return false;
    }
    try {
        // Java's own `equals` decides, so two different strings with the same characters are the
        // same. If the call throws, only two references to one object count as the same.
        return Call<bool>("equals", {Ref<JavaObject>(const_cast<JavaObject*>(java))});
    } catch (const std::exception&) {
        const Scope scope;
        return scope->IsSameObject(static_cast<jobject>(_handle), static_cast<jobject>(java->_handle));
    }
}

std::size_t JavaObject::Hash() const {
    try {
        // Goes with `SameAs`: objects that `equals` calls equal have equal hash codes in Java. A
        // negative code wraps to a large value.
        return static_cast<std::size_t>(Call<std::int32_t>("hashCode"));
    } catch (const std::exception&) {
        // An allowed hash for any object; it only makes collisions likelier.
        return 0;
    }
}

// This and the templates below are defined here and not in the header, so other files can link
// only to the instantiations at the end.
template <class T>
T JavaObject::Call(std::string_view method, const JavaArguments& arguments) const {
    return Invoke<T>(*this, method, arguments, false);
}

template <class T>
T JavaObject::CallStatic(std::string_view method, const JavaArguments& arguments) const {
    return Invoke<T>(*this, method, arguments, true);
}

template <class T>
T JavaObject::Get(std::string_view field) const {
    return ReadField<T>(*this, field, false);
}

template <class T>
T JavaObject::GetStatic(std::string_view field) const {
    return ReadField<T>(*this, field, true);
}

template <class T>
void JavaObject::Set(std::string_view field, const T& value) const {
    WriteField<T>(*this, field, false, value);
}

template <class T>
void JavaObject::SetStatic(std::string_view field, const T& value) const {
    WriteField<T>(*this, field, true, value);
}

// A new result type needs a line below as well as branches in `CodeOf` and `Read`; for fields it
// also needs a case in both field switches if it is a new primitive.
#define ZQ_JAVA_RESULT(T)                                                                                    \
    template T JavaObject::Call<T>(std::string_view, const JavaArguments&) const;                            \
    template T JavaObject::CallStatic<T>(std::string_view, const JavaArguments&) const;
#define ZQ_JAVA_VALUE(T)                                                                                     \
    ZQ_JAVA_RESULT(T)                                                                                        \
    template T JavaObject::Get<T>(std::string_view) const;                                                   \
    template T JavaObject::GetStatic<T>(std::string_view) const;                                             \
    template void JavaObject::Set<T>(std::string_view, const T&) const;                                      \
    template void JavaObject::SetStatic<T>(std::string_view, const T&) const;

// Void has calls but no field access, since no field can be void.
ZQ_JAVA_RESULT(void)
ZQ_JAVA_VALUE(bool)
ZQ_JAVA_VALUE(std::int16_t)
ZQ_JAVA_VALUE(std::int32_t)
ZQ_JAVA_VALUE(std::int64_t)
ZQ_JAVA_VALUE(float)
ZQ_JAVA_VALUE(double)
ZQ_JAVA_VALUE(std::string)
ZQ_JAVA_VALUE(Ref<JavaObject>)

#undef ZQ_JAVA_VALUE
#undef ZQ_JAVA_RESULT

} // namespace Engine
