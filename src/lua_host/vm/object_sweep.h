#pragma once

#include "lua/object_translator.h"
#include "runtime/boxes.h"

#include <functional>

namespace LuaFramework {

/// Sweeps over the host objects that a VM holds.
class ObjectSweep {
public:
    /// Calls `action` with every held object of the type or a type derived from it.
    static void DisposeType(const Engine::ObjectTranslator& translator, const Engine::Type& type,
                            const std::function<void(Engine::Object&)>& action);

    /// Lets go of the held engine objects that are already destroyed, so that scripts see dead references.
    static void CheckCollectAllOvaneObject(Engine::ObjectTranslator& translator);

    /// An array of components is alive when it is empty or one of them is not destroyed.
    static bool isComponentArrrayAlive(const Engine::List& array);
};

} // namespace LuaFramework
