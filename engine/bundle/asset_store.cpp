/*
 * Owns loaded assets in groups, one for each file, and frees a group when nothing outside it holds
 * any of its objects. `UsageCheck` decides this by adding up the owners of the group's objects and
 * taking away the references that the objects hold to one another. `Keep` adds groups,
 * `UnloadUnused` removes the idle ones, and `Clear` empties everything at shutdown.
 */
#include "bundle/asset_store.h"

#include "reflect/member.h"
#include "reflect/storage.h"
#include "runtime/lifetime.h"
#include "runtime/main_thread.h"
#include "scene/frame_loop.h"

#include <unordered_set>

namespace Engine {
namespace {

/// Finds out whether anything outside one file's assets holds one of them, or a member of its template.
class UsageCheck {
public:
    explicit UsageCheck(const std::vector<Ref<EngineObject>>& assets) {
        for (const Ref<EngineObject>& asset : assets) {
            if (asset) {
                AddWithMembers(*asset);
            }
        }
    }

    bool IsUsed() {
        // Each object has one owner by right: the store, its parent or its scene object.
        for (const Object* object : _objects) {
            // A template root held by the store and by a field of its own component has two
            // owners, which adds 1 here. Discounting that field brings the sum back to 0, so the
            // template is unused. One more holder elsewhere would leave 1.
            _outsideOwners += object->OwnerCount() - 1;
        }
        for (Object* object : _objects) {
            // Once the sum reaches 0, the remaining objects' fields need no look.
            if (_outsideOwners > 0) {
                DiscountFields(*object);
            }
        }
        return _outsideOwners > 0;
    }

private:
    void AddWithMembers(EngineObject& asset) {
        _objects.insert(&asset);
        const auto* object = dynamic_cast<const SceneObject*>(&asset);
        if (!object) {
            return;
        }
        for (const Ref<Component>& component : object->Components()) {
            _objects.insert(component.Stored());
        }
        for (const Ref<SceneObject>& child : object->Children()) {
            AddWithMembers(*child);
        }
    }

    void DiscountFields(Object& object) {
        for (const Member* field : object.GetType().SavedFields()) {
            // A field's address is reckoned from the class that declares it, so the object pointer
            // is first converted to that class.
            Discount(field->ValueType(),
                     field->AddressIn(field->DeclaringType().Shape().fromObject(&object)));
        }
    }

    void Discount(const Type& type, void* address) {
        const TypeShape& shape = type.Shape();
        if (shape.isTrivial || (shape.element && shape.element->Shape().isTrivial)) {
            return;
        }
        if (shape.kind == TypeKind::Ref) {
            Object* target = LoadReference(type, address);
            if (_objects.contains(target)) {
                --_outsideOwners;
            } else if (target && type.Element().Shape().isData && target->OwnerCount() == 1) {
                // A data object whose only owner is this field belongs to the group in effect, so
                // references inside it are discounted too. With a second owner it may be held from
                // outside, and its references go on counting.
                DiscountFields(*target);
            }
        } else if (shape.kind == TypeKind::Record) {
            for (const Member* field : type.SavedFields()) {
                Discount(field->ValueType(), field->AddressIn(address));
            }
        } else if (shape.list) {
            for (std::size_t i = 0; i < shape.list->count(address); ++i) {
                Discount(type.Element(), shape.list->at(address, i));
            }
        } else if (shape.map) {
            shape.map->forEach(address, [&](const void*, void* value) { Discount(type.Element(), value); });
        }
    }

    std::unordered_set<Object*> _objects;
    int _outsideOwners = 0;
};

void DestroyAll(const std::vector<Ref<EngineObject>>& assets) {
    for (const Ref<EngineObject>& asset : assets) {
        DestroyImmediate(asset);
    }
}

} // namespace

AssetStore::AssetStore() {
    FrameLoop::On(FramePhase::Shutdown) += [this] { Clear(); };
}

AssetStore& AssetStore::Get() {
    return Immortal<AssetStore>();
}

void AssetStore::Keep(std::vector<Ref<EngineObject>> assets) {
    if (!assets.empty()) {
        _files.push_back(std::move(assets));
    }
}

void AssetStore::UnloadUnused() {
    // Freeing an asset lets go of those that it referred to.
    for (std::size_t before = 0; before != _files.size();) {
        before = _files.size();
        MainThread::ReleaseNow();
        std::erase_if(_files, [](const std::vector<Ref<EngineObject>>& assets) {
            const bool isUsed = UsageCheck(assets).IsUsed();
            if (!isUsed) {
                DestroyAll(assets);
            }
            return !isUsed;
        });
    }
}

int AssetStore::AssetCount() const {
    int count = 0;
    for (const auto& assets : _files) {
        count += static_cast<int>(std::ranges::count_if(assets, &RefBase::operator bool));
    }
    return count;
}

void AssetStore::Clear() {
    // The list is emptied before anything is destroyed, so code that runs during destruction meets
    // an empty store.
    for (const auto& assets : std::exchange(_files, {})) {
        DestroyAll(assets);
    }
    // Walks a copy, because `Bundle::DestroyNow` removes the bundle from `openBundles`.
    for (const Ref<Bundle>& bundle : std::vector(openBundles)) {
        DestroyImmediate(bundle);
    }
}

} // namespace Engine
