#include "script_interop/delegates/delegate_factory.h"

#include "animation/skeletal/animation_state.h"
#include "animation/skeletal/skeleton_graphic.h"
#include "assets/requests/asset_bundle_load_request.h"
#include "audio/audio_clip.h"
#include "canvas/rect_transform.h"
#include "canvas/ui_event.h"
#include "core/callbacks/zq_callback.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/events/event_list_args.h"
#include "lua_host/helpers/object_event_handlers.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "script_interop/delegates/callback_types.h"
#include "script_interop/delegates/dynamic_delegate_factory.h"
#include "script_interop/delegates/lua_callback.h"
#include "ui/images/net_image_view.h"

#include <algorithm>
#include <unordered_map>

using namespace Engine;
using ZqLua::ResultRead;

namespace {

/// One listed callback type, with the way its function's result is read and its shared do-nothing callback.
struct Row {
    const Type* type;
    ResultRead read;
    Ref<Callable> doNothing;
};

template <class Callback>
Row Listed(ResultRead read = ResultRead::Converted) {
    return {&TypeOf<Callback>(), read, New<ZqLua::DoNothingCallback>(TypeOf<Callback>())};
}

/// The listed types, in the order in which they are registered.
std::vector<Row> MakeRows() {
    using namespace ZqLua;
    using ZqFrame::ZqCallback;
    return {
        Listed<ZqFrame::Item::NetImageLoadedCallback>(),
        Listed<ActionObjectString>(),
        Listed<Application::AdvertisingIdentifierCallback>(),
        Listed<LowMemoryCallback>(),
        Listed<LogCallback>(),
        Listed<UIAction>(),
        Listed<ActionBool>(),
        Listed<ActionString>(),
        Listed<FuncBool>(ResultRead::Boolean),
        Listed<Engine::Action>(),
        Listed<RectTransform::ReapplyDrivenProperties>(),
        Listed<ActionSceneMode>(),
        Listed<ActionScene>(),
        Listed<ActionTwoScenes>(),
        Listed<ActionTwoStrings>(),
        Listed<Engine::Skeletal::TrackEntryDelegate>(),
        Listed<ZqFrame::AssetBundleLoadCallback>(),
        Listed<ZqFrame::AssetLoadCallback>(),
        Listed<AssetLoadCallbackOf<SceneObject>>(),
        Listed<AssetLoadCallbackOf<Texture2D>>(),
        Listed<AssetLoadCallbackOf<TextAsset>>(),
        Listed<AssetLoadCallbackOf<Sprite>>(),
        Listed<AssetLoadCallbackOf<Mesh>>(),
        Listed<AssetLoadCallbackOf<AudioClip>>(),
        Listed<AssetLoadCallbackOf<SpriteAtlas>>(),
        Listed<ActionLuaTable>(),
        Listed<ZqCallback::FunVoid>(),
        Listed<ZqCallback::FunObject>(),
        Listed<ZqCallback::FunInt>(),
        Listed<ZqCallback::FunFloat>(),
        Listed<ZqCallback::FunString>(),
        Listed<ZqCallback::FunTwoInt>(),
        Listed<ZqCallback::FunTwoLong>(),
        Listed<ActionFloat>(),
        Listed<ActionException>(),
        Listed<ZqPlugins::ScriptBinding::ScriptBehaviourBinder::ProxyCreator>(ResultRead::Object),
        Listed<ZqLua::EventNotifyCallback>(),
        Listed<ActionBinder>(),
        Listed<Engine::Skeletal::TrackEntryEventDelegate>(),
        Listed<Engine::Skeletal::BoneUpdateDelegate>(),
        Listed<Engine::Skeletal::MeshGeneratorDelegate>(),
    };
}

struct Table {
    std::vector<Row> rows = MakeRows();
    std::unordered_map<const Type*, const Row*> byType;

    Table() {
        for (const Row& row : rows) {
            byType.emplace(row.type, &row);
        }
    }
};

/// Made on first use, once for the process; it holds no Lua state, so it outlives every VM.
const Table& TheTable() {
    static const Table table;
    return table;
}

using DynamicFactory = Ref<Callable> (*)(const Ref<LuaFunction>&, const Type&);

/// The factories of types bound at run time. Nothing registers one.
const std::unordered_map<const Type*, DynamicFactory>& DynamicFactories() {
    static const std::unordered_map<const Type*, DynamicFactory> factories;
    return factories;
}

/// The objects' events that scripts hook by name get their listeners here too.
[[maybe_unused]] const bool hooksObjectEvents =
    (LuaFramework::ObjectEventHandlers::createListener = &DelegateFactory::CreateEventListener, true);

} // namespace

Ref<Callable> DelegateFactory::CreateDelegate(const Type& callbackType, const Ref<LuaFunction>& func) {
    if (Ref<Callable> listed = CreateWrappedDelegate(callbackType, func)) {
        return listed;
    }
    return DynamicDelegateFactory::CreateDynamicDelegate(callbackType, func);
}

Ref<Callable> DelegateFactory::CreateWrappedDelegate(const Type& callbackType, const Ref<LuaFunction>& func) {
    const Table& table = TheTable();
    const auto found = table.byType.find(&callbackType);
    if (found == table.byType.end()) {
        return nullptr;
    }
    const Row& row = *found->second;
    if (ZqLua::IsNoFunction(func)) {
        return row.doNothing;
    }
    return New<ZqLua::LuaCallback>(callbackType, func, row.read);
}

Ref<Callable> DelegateFactory::CreateEventListener(const Type& eventType, const Ref<LuaFunction>& func,
                                                   const Ref<LuaTable>& instance,
                                                   const Weak<Object>& sender) {
    return New<ZqLua::LuaEventListener>(eventType, func, instance, sender);
}

Ref<Callable> DelegateFactory::CreateDynamicDelegate(const Type& callbackType, const Ref<LuaFunction>& func) {
    const auto found = DynamicFactories().find(&callbackType);
    return found == DynamicFactories().end() ? nullptr : found->second(func, callbackType);
}

Ref<Callable> DelegateFactory::CreateWrappedDelegate(const Value&, const Value&) {
    throw InvalidOperationError("没有生成Delegate 绑定");
}

Ref<Callable> DelegateFactory::CreateDynamicDelegate(const Value&, const Value&) {
    throw InvalidOperationError("没有生成Dynamic Delegate 绑定");
}

bool DelegateFactory::RemoveDelegate(EventBase& event, const Ref<LuaFunction>& func) {
    const std::span<const Ref<Callable>> listeners = event.Callables();
    const auto found = std::ranges::find_if(listeners, [&func](const Ref<Callable>& listener) {
        const Ref<LuaDelegate> adapter = listener.As<LuaDelegate>();
        return adapter && func && adapter->func && adapter->func->SameAs(*func);
    });
    if (found == listeners.end()) {
        return false;
    }
    const Ref<LuaDelegate> adapter = found->As<LuaDelegate>();
    event.RemoveCallable(Ref(*found));
    adapter->func->Dispose();
    return true;
}

bool DelegateFactory::IsListed(const Type& callbackType) {
    return TheTable().byType.contains(&callbackType);
}

std::vector<TypeRef> DelegateFactory::ListedTypes() {
    std::vector<TypeRef> types;
    for (const Row& row : TheTable().rows) {
        types.emplace_back(row.type);
    }
    return types;
}
