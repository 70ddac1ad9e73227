/*
 * Turns a behaviour class's declared bindings into a binder's list of named objects, starts
 * behaviours on scene objects, and matches an object's notifier components to the events its class
 * handles. A LuaClassPlugin reads the class cache once into binding descriptions. InitBindItems
 * then rebuilds the bind list from them, and UpdateBinding fills one slot. The position of a
 * description and that of its bind item are the same index, so both lists must keep the order of
 * the class's table. Behaviours are attached through StartBinder, which names the binder, runs the
 * proxy's OnCreate and then resets the notifiers.
 */
#include "lua_host/behaviour/lua_behaviour_class_tool.h"

#include "host/application.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "lua_host/loaders/lua_file_utils.h"
#include "lua_host/notifiers/notifiers.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/console.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

using namespace Engine;
using ZqPlugins::ScriptBinding::EventNotifier;
using ZqPlugins::ScriptBinding::ObjectArray;
using ZqPlugins::ScriptBinding::ScriptBehaviourBinder;
using ZqPlugins::ScriptBinding::ScriptBindItem;

namespace {

std::string TextOr(const Value& value) {
    return value.IsString() ? value.AsString() : "";
}

/// A direct child or path first, then the first of that name anywhere below.
Ref<Transform> FindChildRecu(Transform& root, const std::string& name) {
    if (const Ref<Transform> direct = root.Find(name)) {
        return direct;
    }
    // The search goes depth first: one child's whole subtree is searched before the next child, so
    // a deep match under child 0 wins over a shallower one under child 1.
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (const Ref<Transform> found = FindChildRecu(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

/// The object that a binding names; a name that matches nothing is said once, as the binding stays empty.
Ref<Transform> RootOf(const Ref<ScriptBehaviourBinder>& binder, const LuaBindingDesc& desc) {
    Transform& own = binder->transform();
    if (desc.self()) {
        return Ref<Transform>(&own);
    }
    Ref<Transform> found = FindChildRecu(own, desc.name);
    if (!found) {
        Console::LogWarning("The binding " + desc.attrName + " of " + binder->scriptName +
                            " finds no child named \"" + desc.name + "\" under " + own.Name() + ".");
    }
    return found;
}

/// A type object, or the class table of one.
TypeRef TypeIn(const Value& value) {
    if (const TypeRef type = value.AsObject<Type>()) {
        return type;
    }
    if (!value.AsObject<LuaTable>()) {
        return nullptr;
    }
    // A table that does not stand for a type makes the conversion throw. Here that only means "not
    // a type", so the caller can go on to try the other forms of a binding.
    try {
        return value.As<TypeRef>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// An empty reference fits every type, so an unfilled slot is not taken for a mismatch, which would
// make UpdateBinding force a new lookup of a list.
bool Fits(const Ref<EngineObject>& object, const Type& type) {
    return !object || object->GetType().IsA(type);
}

} // namespace

LuaBindingDesc::LuaBindingDesc(const Ref<LuaTable>& entry) {
    if (!entry) {
        throw InvalidCastError("A binding must be a table.");
    }
    // The attribute name is read before the kind so that the error below can say which binding is
    // wrong.
    attrName = TextOr(entry->Get(1));
    const Value kind = entry->Get(2);
    if (const TypeRef type = TypeIn(kind)) {
        csType = type;
    } else if (kind.IsString()) {
        // A string kind names a behaviour class. The object bound is then a binder component, so
        // lookups and type checks go by the binder type, while the string is kept in luaType.
        csType = &TypeOf<ScriptBehaviourBinder>();
        luaType = kind.AsString();
    } else {
        throw InvalidCastError("The binding " + attrName + " names neither a type nor a behaviour class.");
    }
    name = TextOr(entry->Get("name"));
    notesText = TextOr(entry->Get("noteText"));
    headText = TextOr(entry->Get("headText"));
    const Value isList = entry->Get("list");
    // Only a boolean true makes a list; a missing field, the number 1 or the string "true" leaves
    // a single binding.
    list = isList.IsBool() && isList.AsBool();
}

namespace LuaFramework {

LuaClassPlugin::LuaClassPlugin(const Ref<LuaBehaviourClassCache>& cache) : _cache(cache) {
    // Without a usable class the plugin stays empty, with no bindings and no notifiers, instead of
    // throwing. Only a loaded class that lacks its table is an error.
    if (!cache || cache->hasError()) {
        return;
    }
    const Ref<LuaTable> bindings = cache->desc() ? cache->desc()->GetTable("bindings") : nullptr;
    if (!bindings) {
        throw ArgumentError("未找到类型[" + cache->className() + "]的bindings表！");
    }
    for (const LuaClassFunc kind : cache->functions()) {
        if (const TypeRef notifier = GetEventNotifierType(kind)) {
            // The set holds a notifier type once, even when several declared functions map to the
            // same type. Kinds that have no notifier are left out.
            _eventNotifiers.insert(notifier.Get());
        }
    }
    for (const Value& entry : bindings->ToArray()) {
        const auto desc = New<LuaBindingDesc>(entry.AsObject<LuaTable>());
        // Bindings named title and icon, in that order, give "title,icon,". A changed order or
        // name therefore changes the fingerprint as well.
        _attributeFingerprint += desc->attrName + ",";
        _bindDescItems.push_back(desc);
    }
    bindings->Dispose();
}

Ref<LuaBindingDesc> LuaClassPlugin::GetBindingDesc(int index) const {
    return _bindDescItems.at(CheckIndex(index, _bindDescItems.size()));
}

bool LuaClassPlugin::IsCacheValid(const Ref<LuaBehaviourClassCache>& cache) {
    return cache && !cache->IsDisposed();
}

TypeRef LuaClassPlugin::GetEventNotifierType(LuaClassFunc kind) {
    return ZqPlugins::ScriptBinding::NotifierTypeOf(kind);
}

Ref<Component> LuaClassPlugin::GetEventNotifier(const Ref<SceneObject>& object, LuaClassFunc kind,
                                                bool createIfNull) {
    const TypeRef type = GetEventNotifierType(kind);
    // A kind without a notifier type and a null object both answer null, even when createIfNull is
    // set.
    if (!type || !object) {
        return nullptr;
    }
    const Ref<Component> found = object->GetComponent(*type);
    return found || !createIfNull ? found : object->AddComponent(*type);
}

LuaClassFunc LuaClassPlugin::toFuncEnum(const std::string& name) {
    const std::optional<std::int64_t> number = TypeOf<LuaClassFunc>().FindEnumNumber(name);
    return number ? static_cast<LuaClassFunc>(*number) : LuaClassFunc::nil;
}

void LuaBehaviourClassTool::InitBindItems(const Ref<Binder>& binder,
                                          const Ref<LuaBehaviourClassCache>& classCache,
                                          Ref<LuaClassPlugin> luaClass, bool force, bool updateBinding,
                                          bool checkLargZero) {
    if (!binder) {
        Console::LogError("ScriptBehaviourBinder为空:=>LuaBehaviourClassTool");
        return;
    }
    if (!classCache || classCache->hasError()) {
        Console::LogError("LuaBehaviourClassCache为空:=>LuaBehaviourClassTool---->" +
                          binder->sceneObject().ToString());
        Console::LogError("LuaBehaviourClassCache为空:=> " + GetComponentRoutPath(&binder->transform(), "/"));
        return;
    }
    std::vector<ScriptBindItem>& items = binder->bindItems;
    // A list that already has items is left alone unless checkLargZero is set.
    // LuaBehaviourProxy::OnCreate passes false, so at start-up saved bindings are kept and only an
    // empty list is built.
    if (!items.empty() && !checkLargZero) {
        return;
    }
    if (!luaClass) {
        luaClass = New<LuaClassPlugin>(classCache);
    }

    // Objects already bound are carried over by name, not by position. With items a=X and b=Y and
    // a class that now declares b and c, the new list is b=Y and c empty, and a is dropped. If a
    // name occurs twice, the later item wins.
    OrderedMap<std::string, Ref<EngineObject>> byName;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name.empty()) {
            Console::LogError("restoreBindings bindItem name error! index:" + std::to_string(i));
            continue;
        }
        byName[items[i].name] = items[i].obj;
    }
    items.clear();
    for (int index = 0; index < luaClass->GetBindingsCount(); ++index) {
        const std::string& attrName = luaClass->GetBindingDesc(index)->attrName;
        const auto known = byName.find(attrName);
        // The item has to be in the list before UpdateBinding runs, because that method finds it
        // in the binder by this same index.
        items.push_back({attrName, known == byName.end() ? nullptr : known->second});
        if (updateBinding) {
            UpdateBinding(binder, luaClass, index, force);
        }
    }
}

// Brings one slot into line with its description: objects of the wrong type are dropped, and a
// binding with a child name is looked up again when force is set. The bind list must already hold
// an item at this index.
void LuaBehaviourClassTool::UpdateBinding(const Ref<Binder>& binder,
                                          const Ref<LuaClassPlugin>& luaClassPlugin, int index, bool force) {
    ScriptBindItem& item = binder->bindItems.at(CheckIndex(index, binder->bindItems.size()));
    const Ref<LuaBindingDesc> desc = luaClassPlugin->GetBindingDesc(index);
    if (desc->list) {
        Ref<ObjectArray> holder = item.obj.As<ObjectArray>();
        // A list lives in an ObjectArray component on the binder's own object, and the slot refers
        // to that component. A newly added holder has nothing in it, so force is turned on to fill
        // it at once.
        if (!holder) {
            holder = binder->sceneObject().AddComponent<ObjectArray>();
            item.obj = holder;
            force = true;
        }
        for (Ref<EngineObject>& entry : holder->array) {
            // One entry of the wrong type is enough to have an auto-bound list collected anew.
            // Without a child name the entry is just emptied and the other entries stay where they
            // are.
            if (!Fits(entry, *desc->csType)) {
                entry = nullptr;
                force = true;
            }
        }
        if (!desc->autoBinding() || !force) {
            return;
        }
        // Clearing comes before the search for the root, so a child that cannot be found leaves an
        // empty list and not the old entries.
        holder->array.clear();
        if (const Ref<Transform> root = RootOf(binder, *desc)) {
            for (const Ref<Component>& found : root->GetComponentsInChildren(*desc->csType, true)) {
                holder->array.emplace_back(found);
            }
        }
        return;
    }
    if (!Fits(item.obj, *desc->csType)) {
        item.obj = nullptr;
    }
    if (desc->autoBinding() && force) {
        // A forced lookup replaces the slot even when it finds nothing, so the old object is then
        // lost. Without force, a slot emptied by the type check above stays empty.
        item.obj = lookupObject(binder, desc);
    }
}

Ref<EngineObject> LuaBehaviourClassTool::lookupObject(const Ref<Binder>& binder,
                                                      const Ref<LuaBindingDesc>& desc) {
    const Ref<Transform> found = RootOf(binder, *desc);
    if (!found) {
        return nullptr;
    }
    // A scene object is not one of its own components, so it is returned directly; any other type
    // is asked of the found object itself, not of its children.
    if (desc->csType.Get() == &TypeOf<SceneObject>()) {
        return Ref<EngineObject>(&found->sceneObject());
    }
    return found->GetComponent(*desc->csType);
}

Ref<EngineObject> LuaBehaviourClassTool::GetBindOvaneObject(const Ref<Binder>& binder, int index) {
    // A bad index is logged and answered with null, unlike UpdateBinding, which throws. Callers
    // such as registObjectEvent can therefore simply skip the slot.
    if (index < 0 || index >= static_cast<int>(binder->bindItems.size())) {
        Console::LogError("get ovane object out of bound! index:" + std::to_string(index));
        return nullptr;
    }
    return binder->bindItems[index].obj;
}

void LuaBehaviourClassTool::SetBindOvaneObject(const Ref<Binder>& binder, int index,
                                               const Ref<EngineObject>& obj) {
    if (index < 0 || index >= static_cast<int>(binder->bindItems.size())) {
        Console::LogError("set ovane object out of bound! index:" + std::to_string(index));
        return;
    }
    binder->bindItems[index].obj = obj;
}

Ref<SceneObject> LuaBehaviourClassTool::GetGameObject(const Ref<EngineObject>& obj) {
    // A component gives the object it sits on. Anything else is tried as a scene object, so an
    // object that is neither gives null.
    if (const Ref<Component> component = obj.As<Component>()) {
        return Ref<SceneObject>(&component->sceneObject());
    }
    return obj.As<SceneObject>();
}

std::string LuaBehaviourClassTool::formLuaName(const std::string& name) {
    std::string plain = Replace(name, "(Clone)", "");
    const std::size_t dot = plain.rfind('.');
    // "ui.Shop(Clone)" first becomes "ui.Shop" and then "Shop". In ".Shop" the dot is at position
    // 0, so the name stays whole, and "ui." gives an empty string.
    return dot != std::string::npos && dot > 0 ? plain.substr(dot + 1) : plain;
}

bool LuaBehaviourClassTool::LuaFileIsExit(const std::string& name) {
    const Ref<LuaFileUtils> loader = ULuaManager::instance()->Loader();
    return loader && loader->FindFile(name, true).has_value();
}

std::string LuaBehaviourClassTool::GetComponentRoutPath(const Ref<Transform>& transform,
                                                        const std::string& splitter) {
    std::vector<std::string> names;
    // Walks from the transform up to its root and puts each name in front, so the path reads from
    // the root down, as in "Canvas/Shop/Title" with "/" as splitter.
    for (const Transform* at = transform.Get(); at; at = at->Parent().Get()) {
        names.insert(names.begin(), at->sceneObject().Name());
    }
    return Join(names, splitter);
}

// The order matters: the name must be set before OnCreate, which does nothing for an empty name,
// and OnCreate must load the class before the plugin is built from it. On a proxy that is already
// awake OnCreate returns at once, and the notifiers are still reset.
void LuaBehaviourClassTool::StartBinder(const Ref<Binder>& binder, const std::string& name) {
    binder->scriptName = name;
    const Ref<LuaBehaviourProxy> proxy = binder->proxy().As<LuaBehaviourProxy>();
    if (!proxy) {
        return;
    }
    proxy->SetluaName(name);
    proxy->OnCreate();
    resetNotifierComponents(binder, New<LuaClassPlugin>(proxy->luaClass()));
}

Ref<ScriptBehaviourBinder> LuaBehaviourClassTool::AddLuaBehaviourUIPanel(const Ref<SceneObject>& obj) {
    // An object named "Shop(Clone)" asks for "Shop(Clone)Behaviour", which formLuaName turns into
    // "ShopBehaviour".
    return AddLuaBehaviourUIPanel(obj, obj->Name() + "Behaviour");
}

Ref<ScriptBehaviourBinder> LuaBehaviourClassTool::AddLuaBehaviourUIPanel(const Ref<SceneObject>& obj,
                                                                         const std::string& name) {
    const std::string luaName = formLuaName(name);
    if (!LuaFileIsExit(luaName)) {
        return nullptr;
    }
    Ref<Binder> binder = obj->GetComponent<Binder>();
    // A binder that already carries this class is returned as it is, without being started again.
    // SuperLuaBehaviour, in contrast, calls StartBinder on it once more.
    if (binder && binder->scriptName == luaName) {
        return binder;
    }
    binder = obj->AddComponent<Binder>();
    StartBinder(binder, luaName);
    return binder;
}

Ref<ScriptBehaviourBinder> LuaBehaviourClassTool::SuperLuaBehaviour(const Ref<SceneObject>& obj,
                                                                    const std::string& name) {
    const std::string luaName = formLuaName(name);
    if (!LuaFileIsExit(luaName)) {
        Console::LogWarning("lua文件不存在:" + luaName);
        return nullptr;
    }
    Ref<Binder> binder = obj->GetComponent<Binder>();
    if (!binder || binder->scriptName != luaName) {
        binder = obj->AddComponent<Binder>();
    }
    StartBinder(binder, luaName);
    return binder;
}

// The callback is not called on every path. An empty name, or an absent behaviour that is not to
// be added, returns false without a call, while a missing script file calls it with null.
bool LuaBehaviourClassTool::ExitLuaBehaviour(const Ref<SceneObject>& obj, const std::string& name,
                                             bool addLuaBehaviourNotExit,
                                             const Delegate<void(const Ref<Binder>&)>& callBack) {
    const std::string luaName = formLuaName(name);
    if (luaName.empty()) {
        return false;
    }
    if (!LuaFileIsExit(luaName)) {
        Console::LogWarning("lua文件不存在:" + luaName);
        callBack.CallIfSet(nullptr);
        return false;
    }
    Ref<Binder> unnamed;
    for (const Ref<Binder>& binder : obj->GetComponentsInChildren<Binder>(false)) {
        if (binder->scriptName.empty()) {
            // The last binder without a class name is remembered, and it may sit on a child. It is
            // used only after the loop finds no binder of the class, which saves adding another
            // component.
            unnamed = binder;
        } else if (binder->scriptName == luaName) {
            callBack.CallIfSet(binder);
            return true;
        }
    }
    if (!addLuaBehaviourNotExit) {
        return false;
    }
    const Ref<Binder> binder = unnamed ? unnamed : obj->AddComponent<Binder>();
    StartBinder(binder, luaName);
    callBack.CallIfSet(binder);
    return true;
}

void LuaBehaviourAdd::BinderLoad() {
    if (!LuafileName.empty()) {
        // A script file that does not exist makes SuperLuaBehaviour return null, and that null is
        // appended too, so readers of binderList must expect empty entries.
        binderList.push_back(
            LuaBehaviourClassTool::SuperLuaBehaviour(Ref<SceneObject>(&sceneObject()), LuafileName));
    }
}

void LuaBehaviourClassTool::resetNotifierComponents(const Ref<Binder>& binder,
                                                    const Ref<LuaClassPlugin>& plugin) {
    // A class that failed to load does not tell which notifiers it needs, so the present ones are
    // kept. A null plugin, or one without a class, needs none, and then all of them are removed.
    if (plugin && plugin->cache() && plugin->cache()->hasError()) {
        return;
    }
    SceneObject& object = binder->sceneObject();
    std::vector<Ref<EventNotifier>> unused = object.GetComponents<EventNotifier>();
    if (plugin) {
        for (const Type* type : plugin->eventNotifiers()) {
            Ref<EventNotifier> notifier = object.GetComponent(*type).As<EventNotifier>();
            if (!notifier) {
                notifier = object.AddComponent(*type).As<EventNotifier>();
            } else {
                // Only the component that is kept leaves the list. A second notifier of the same
                // type stays in it and is destroyed below with the rest.
                std::erase(unused, notifier);
            }
            notifier->binder = binder;
        }
    }
    for (const Ref<EventNotifier>& notifier : unused) {
        if (Application::IsPlaying()) {
            Console::Log("Destroy no used item:" + notifier->ToString());
            EngineObject::Destroy(notifier);
        } else {
            EngineObject::DestroyImmediate(notifier);
        }
    }
}

} // namespace LuaFramework
