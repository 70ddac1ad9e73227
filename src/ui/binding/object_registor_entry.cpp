/*
 * Files objects weakly under their class name, one for each name. Objects still being built wait
 * in `_pending`, and the public calls that read or change the table run `Settle` first to file
 * them. An object is found only by the name of its own class, not by that of a base.
 */
#include "ui/binding/object_registor_entry.h"

#include "runtime/console.h"
#include "runtime/format.h"
#include "ui/binding/object_registor.h"

#include <utility>

namespace ZqPlugins {

ObjectRegistorEntry::ObjectRegistorEntry(const Engine::Type& type) : _type(&type) {}

bool ObjectRegistorEntry::Accepts(const Engine::Ref<Engine::Object>& obj) const {
    return obj && obj->GetType().IsA(*_type);
}

void ObjectRegistorEntry::AddPending(Engine::Object& obj) {
    _pending.emplace_back(&obj);
}

void ObjectRegistorEntry::Settle() const {
    if (_pending.empty()) {
        return;
    }
    // The queue is emptied before the loop, so an `AddPending` made meanwhile goes to the new list
    // and cannot disturb this one.
    for (const Engine::Weak<Engine::Object>& pending : std::exchange(_pending, {})) {
        const Engine::Ref<Engine::Object> object = pending.Lock();
        if (object && ObjectRegistor::IsMarked(*object)) {
            const auto filed = _objects.find(object->GetType().Name());
            // An object queued twice is filed once, which avoids a warning about it replacing
            // itself.
            if (filed == _objects.end() || filed->second.Lock() != object) {
                File(object);
            }
        }
    }
}

void ObjectRegistorEntry::AddInstance(const Engine::Ref<Engine::Object>& obj) {
    Settle();
    File(obj);
}

void ObjectRegistorEntry::File(const Engine::Ref<Engine::Object>& obj) const {
    if (!Accepts(obj)) {
        return;
    }
    const std::string key = obj->GetType().Name();
    const auto [entry, added] = _objects.try_emplace(key, obj);
    if (!added) {
        // The key alone decides, so the warning also comes when the earlier object is already
        // gone.
        Engine::Console::LogWarning(Engine::Format("has exist same key in dictionay {0}", key));
        entry->second = obj;
    }
}

void ObjectRegistorEntry::RemoveInstance(const Engine::Ref<Engine::Object>& obj) {
    // Settling first files a pending object so that it can be removed here; otherwise it would
    // enter the table after its removal.
    Settle();
    if (!Accepts(obj)) {
        return;
    }
    _objects.erase(obj->GetType().Name());
}

Engine::Ref<Engine::Object> ObjectRegistorEntry::GetInstance(const std::string& clsName) {
    Settle();
    const auto entry = _objects.find(clsName);
    if (entry == _objects.end()) {
        return nullptr;
    }
    Engine::Ref<Engine::Object> object = entry->second.Lock();
    if (!object) {
        _objects.erase(entry);
    }
    return object;
}

} // namespace ZqPlugins
