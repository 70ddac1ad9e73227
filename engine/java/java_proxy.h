#pragma once

#include "java/java_object.h"

#include <mutex>
#include <string>
#include <vector>

namespace Engine {

/// Implements a Java interface on our side: each call that Java makes on the interface comes to `Invoke`,
/// on the thread that Java calls from. `equals`, `hashCode` and `toString` are answered by Java itself.
///
/// The Java object keeps this alive until Java has collected it, and then lets go on the main thread.
class ZQ_CLASS ZQ_NAME("Engine.JavaProxy") JavaProxy : public Object {
public:
    explicit JavaProxy(std::string interfaceName);
    ~JavaProxy() override;

    /// The interface's full name.
    const std::string& InterfaceName() const { return _interfaceName; }

    /// The Java object that implements the interface. It is made at the first use, from any thread.
    Ref<JavaObject> Instance();

    /// Answers one call. Numbers arrive boxed; a null argument is null. Null answers null, or zero to a
    /// method with a primitive result.
    virtual Ref<JavaObject> Invoke(const std::string& method, const std::vector<Ref<JavaObject>>& arguments);

private:
    std::string _interfaceName;
    std::mutex _instanceLock;
    /// A weak global reference, since the Java object holds this alive.
    void* _instance = nullptr;
};

} // namespace Engine
