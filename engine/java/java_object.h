#pragma once

#include "java/java_vm.h"
#include "runtime/object.h"
#include "runtime/ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class JavaObject;
class JavaProxy;

/// One argument of a Java call. Its kind picks the Java parameter type: `bool` boolean, `std::int16_t` short,
/// `std::int32_t` int, `std::int64_t` long, `float`, `double`, text a String, an object its class, a proxy
/// its interface, and `nullptr` any reference type.
using JavaArgument = std::variant<std::nullptr_t, bool, std::int16_t, std::int32_t, std::int64_t, float,
                                  double, std::string, Ref<JavaObject>, Ref<JavaProxy>>;
using JavaArguments = std::vector<JavaArgument>;

/// A Java object, or a Java class, held for as long as this handle lives. Methods and fields are found by
/// name, with the signature taken from the arguments and the result type asked for. The calls work from any
/// thread, and a Java exception comes back as a `JavaError`.
///
/// Results: `void`, `bool`, `std::int16_t`, `std::int32_t`, `std::int64_t`, `float`, `double`,
/// `std::string` (a null String reads as empty) and `Ref<JavaObject>` (null for a null reference).
class ZQ_CLASS ZQ_NAME("Engine.JavaObject") JavaObject : public Object {
public:
    /// Makes a new object of the class with the constructor that takes the arguments.
    ZQ_NATIVE static Ref<JavaObject> Create(const std::string& className, const JavaArguments& arguments);
    /// With the constructor that takes no arguments.
    static Ref<JavaObject> Create(const std::string& className) { return Create(className, {}); }

    /// The class itself, for static calls and fields. The name takes dots or slashes.
    static Ref<JavaObject> ForClass(const std::string& className);

    ~JavaObject() override;

    /// Instance calls and fields.
    template <class T = void>
    ZQ_NATIVE T Call(std::string_view method, const JavaArguments& arguments = {}) const;
    template <class T>
    ZQ_NATIVE T Get(std::string_view field) const;
    template <class T>
    ZQ_NATIVE void Set(std::string_view field, const T& value) const;

    /// Static calls and fields of the class, or of the object's class.
    template <class T = void>
    ZQ_NATIVE T CallStatic(std::string_view method, const JavaArguments& arguments = {}) const;
    template <class T>
    ZQ_NATIVE T GetStatic(std::string_view field) const;
    template <class T>
    ZQ_NATIVE void SetStatic(std::string_view field, const T& value) const;

    /// True when this handle stands for a class.
    bool IsClass() const { return _isClass; }
    /// The full dotted name of the class, or of the object's class.
    std::string ClassName() const;

    /// Java's `toString`.
    std::string ToString() const override;
    /// Java's `equals` and `hashCode`.
    ZQ_NATIVE bool SameAs(const Object& other) const override;
    ZQ_NATIVE std::size_t Hash() const override;

    /// A global reference to the object, for the layer's own use.
    ZQ_NATIVE void* Handle() const { return _handle; }
    /// Takes a new global reference to a local or global one; null gives null.
    ZQ_NATIVE static Ref<JavaObject> Adopt(void* reference);

    ZQ_NATIVE JavaObject(void* globalReference, bool isClass);

private:
    void* _handle;
    bool _isClass;
};

/// A handle that stands for a Java class: its static calls and fields reach the class itself.
class ZQ_CLASS ZQ_NAME("Engine.JavaClass") JavaClass final : public JavaObject {
public:
    ZQ_NATIVE explicit JavaClass(void* globalReference) : JavaObject(globalReference, true) {}
};

} // namespace Engine
