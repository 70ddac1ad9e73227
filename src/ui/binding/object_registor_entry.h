#pragma once

#include "reflect/type.h"
#include "runtime/ref.h"

#include <map>
#include <string>
#include <vector>

namespace ZqPlugins {

/// A table of live objects of one kind, one a class name, held weakly: it never keeps an object alive, and
/// an object that has gone leaves the table the next time its name is asked for.
class ZQ_CLASS ObjectRegistorEntry final : public Engine::Object {
public:
    explicit ObjectRegistorEntry(const Engine::Type& type);

    /// The kind of object that the table takes.
    ZQ_PROPERTY const Engine::Type& Type() const { return *_type; }
    /// Class name to object; gone objects read as empty.
    ZQ_PROPERTY const std::map<std::string, Engine::Weak<Engine::Object>>& ObjectDict() const {
        Settle();
        return _objects;
    }

    /// Files an object that is still being made once its class is complete: at the table's next use, when
    /// its class carries the `ObjectRegist` mark.
    ZQ_NATIVE void AddPending(Engine::Object& obj);

    /// Files the object under its class name, in place of an earlier one of that name, which gets a warning.
    /// An object of another kind is left out.
    void AddInstance(const Engine::Ref<Engine::Object>& obj);
    /// Removes the entry under the object's class name, whichever object it holds.
    void RemoveInstance(const Engine::Ref<Engine::Object>& obj);
    /// The live object filed under the class name. Empty when there is none.
    Engine::Ref<Engine::Object> GetInstance(const std::string& clsName);

    template <class T>
    Engine::Ref<T> GetInstance(const std::string& clsName) {
        return GetInstance(clsName).template As<T>();
    }

private:
    bool Accepts(const Engine::Ref<Engine::Object>& obj) const;
    void File(const Engine::Ref<Engine::Object>& obj) const;
    void Settle() const;

    const Engine::Type* _type;
    /// Filled on reading too, by the objects that were pending.
    mutable std::map<std::string, Engine::Weak<Engine::Object>> _objects;
    mutable std::vector<Engine::Weak<Engine::Object>> _pending;
};

} // namespace ZqPlugins
