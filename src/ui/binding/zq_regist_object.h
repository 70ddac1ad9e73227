#pragma once

#include "core/objects/zq_object.h"

namespace ZqFrame {

/// A framework object that enters the command-provider registry once it is made, when its class carries the
/// `ObjectRegist` mark and the registry exists. It never leaves it: the registry holds it weakly. Only the
/// finished object knows its class, so objects of these classes are made through `New`.
class ZQ_CLASS ZqRegistObject : public ZqObject {
public:
    template <class T, class... Arguments>
    static Engine::Ref<T> New(Arguments&&... arguments) {
        const Engine::Ref<T> made = Engine::New<T>(std::forward<Arguments>(arguments)...);
        made->RegisterToObjectRegistor();
        return made;
    }

    /// Nothing unless the class is marked and the registry exists.
    void RegisterToObjectRegistor();

protected:
    ZqRegistObject() = default;
};

} // namespace ZqFrame
