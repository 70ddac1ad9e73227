#pragma once

#include "ui/binding/object_registor_entry.h"

namespace ZqPlugins {

/// The process-wide tables through which binders find the current command provider or model of a class
/// without holding it. Each is made at first use and can be replaced, or dropped.
class ZQ_CLASS ObjectRegistor {
public:
    /// Takes `ICammandProvider` objects.
    ZQ_PROPERTY static const Engine::Ref<ObjectRegistorEntry>& CmdObjsResistor();
    ZQ_PROPERTY static void SetCmdObjsResistor(Engine::Ref<ObjectRegistorEntry> entry);
    /// Takes `ObservableObject` models.
    ZQ_PROPERTY static const Engine::Ref<ObjectRegistorEntry>& ModelObjsResistor();
    ZQ_PROPERTY static void SetModelObjsResistor(Engine::Ref<ObjectRegistorEntry> entry);

    /// Whether the object's class carries the `ObjectRegist` mark.
    ZQ_NATIVE static bool IsMarked(const Engine::Object& obj);
};

} // namespace ZqPlugins
