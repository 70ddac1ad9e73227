#pragma once

#include "reflect/type_of.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// The assets of a template by name (sprites, materials, templates, clips), authored with it.
class ZQ_CLASS ObjectList : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::EngineObject>> ObjectLst;

    /// The first entry of that exact name. A missing name is logged as an error.
    Engine::Ref<Engine::EngineObject> Find(const std::string& name) const;
    /// The found asset when it is of the type. One of another type is logged as an error.
    Engine::Ref<Engine::EngineObject> Get(const std::string& name, const Engine::Type& type) const;
    /// Every entry in order.
    std::vector<Engine::Ref<Engine::EngineObject>> toArrayList() const { return ObjectLst; }

    template <class T>
    Engine::Ref<T> Get(const std::string& name) const {
        return Get(name, Engine::TypeOf<T>()).template As<T>();
    }
};

} // namespace ZqFrame
