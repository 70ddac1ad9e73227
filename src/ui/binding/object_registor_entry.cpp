#include "ui/binding/object_registor_entry.h"

#include "runtime/console.h"
#include "runtime/format.h"

namespace ZqPlugins {

ObjectRegistorEntry::ObjectRegistorEntry(const Engine::Type& type) : _type(&type) {}

bool ObjectRegistorEntry::Accepts(const Engine::Ref<Engine::Object>& obj) const {
    return obj && obj->GetType().IsA(*_type);
}

void ObjectRegistorEntry::AddInstance(const Engine::Ref<Engine::Object>& obj) {
    if (!Accepts(obj)) {
        return;
    }
    const std::string key = obj->GetType().Name();
    const auto [entry, added] = _objects.try_emplace(key, obj);
    if (!added) {
        Engine::Console::LogWarning(Engine::Format("has exist same key in dictionay {0}", key));
        entry->second = obj;
    }
}

void ObjectRegistorEntry::RemoveInstance(const Engine::Ref<Engine::Object>& obj) {
    if (!Accepts(obj)) {
        return;
    }
    _objects.erase(obj->GetType().Name());
}

Engine::Ref<Engine::Object> ObjectRegistorEntry::GetInstance(const std::string& clsName) {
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
