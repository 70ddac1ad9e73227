#include "actions/composite/cc_sequence.h"
#include "actions/driver/zq_action_behaviour.h"
#include "actions/nodes/cc_node_rgba.h"
#include "actions/scheduling/cc_scheduler.h"
#include "animation/animation.h"
#include "animation/animation_clip.h"
#include "animation/animation_event.h"
#include "animation/animator.h"
#include "animation/animator_controller.h"
#include "animation/animator_state_info.h"
#include "animation/skeletal/animation_state.h"
#include "animation/skeletal/animation_state_data.h"
#include "animation/skeletal/bone.h"
#include "animation/skeletal/skeletal_animation.h"
#include "animation/skeletal/skeleton_data.h"
#include "animation/skeletal/skeleton_graphic.h"
#include "animation/state_machine_behaviour.h"
#include "assets/service/asset_service.h"
#include "audio/audio_clip.h"
#include "bundle/asset.h"
#include "canvas/graphic.h"
#include "canvas/layout_element.h"
#include "canvas/rect_transform.h"
#include "canvas/rect_transform_utility.h"
#include "canvas/ui_behaviour.h"
#include "core/callbacks/zq_callback.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/objects/zq_behaviour.h"
#include "core/objects/zq_object.h"
#include "core/services/service_behaviour.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "core/utils/cipher/zq_util.h"
#include "core/utils/text/string_util.h"
#include "host/application.h"
#include "host/screen.h"
#include "input/event_system.h"
#include "input/pointer_event_data.h"
#include "java/java_object.h"
#include "java/java_proxy.h"
#include "lua/lua_members.h"
#include "lua/lua_stack.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "lua_host/behaviour/lua_class_func.h"
#include "lua_host/components/assets_loader.h"
#include "lua_host/components/destroy_listener.h"
#include "lua_host/components/pbc_holder.h"
#include "lua_host/components/sequence_frame_anim.h"
#include "lua_host/events/event_center.h"
#include "lua_host/events/event_list_args.h"
#include "lua_host/game/lua_enumerator.h"
#include "lua_host/helpers/byte_array_utils.h"
#include "lua_host/helpers/game_object_utils.h"
#include "lua_host/helpers/text_util.h"
#include "lua_host/helpers/zq_lua_tools.h"
#include "math/animation_curve.h"
#include "math/random.h"
#include "math/shapes.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/tools/aihelp_tool.h"
#include "platform_bridge/tools/apple_tool.h"
#include "platform_bridge/tools/facebook_tool.h"
#include "platform_bridge/tools/native_tool.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "runtime/boxes.h"
#include "runtime/convert.h"
#include "runtime/numbers.h"
#include "runtime/tracked_reference.h"
#include "scene/behaviour.h"
#include "scene/routine.h"
#include "scene/scene_manager.h"
#include "scene/time.h"
#include "scene/transform.h"
#include "script_interop/binding/api_entry.h"
#include "script_interop/delegates/callback_types.h"
#include "script_interop/java/lua_java_invoker.h"
#include "script_interop/java/lua_java_proxy.h"
#include "script_interop/java/typed_number.h"
#include "shell/game/lua_game_system.h"
#include "ui/images/net_image_view.h"

namespace ZqPlugins {

using namespace Api;

namespace {

using enum Engine::LuaBinder::Access;

constexpr MemberAccess LoadedAssetMembers[] = {
    {"Asset", WriteOnly},   {"isAlive", ReadOnly},   {"MemorySize", ReadOnly},
    {"IsLoaded", ReadOnly}, {"AssetDesc", ReadOnly},
};

/// The reader of an event variable kept in a list of its own: a fresh event object, for `+` and `-`.
int ReadEventVariable(lua_State* lua) {
    Engine::Lua::PushValue(lua, Engine::New<Engine::LuaEvent>());
    return 1;
}

/// What a script assigns to an event variable, which must come from `+` or `-` on the variable.
Engine::Ref<Engine::LuaEvent> EventChange(lua_State* lua, std::string_view owner, std::string_view event) {
    const Engine::Ref<Engine::LuaEvent> change =
        Engine::Lua::ToValue(lua, lua_gettop(lua)).AsObject<Engine::LuaEvent>();
    if (!change) {
        throw Engine::InvalidOperationError(Engine::Format(
            "The event '{0}.{1}' can only appear on the left hand side of += or -= when used outside of the "
            "type '{0}'",
            owner, event));
    }
    return change;
}

/// `Diagnostic.NotifyErrorReport`: over the diagnostic's own listener list.
int WriteErrorReportEvent(lua_State* lua) {
    using ZqFrame::Diagnostic;
    const auto change = EventChange(lua, "ZqFrame.Diagnostic", "NotifyErrorReport");
    Diagnostic::ErrorReportListener listener;
    change->Listener().Store(Engine::TypeOf<Diagnostic::ErrorReportListener>(), &listener);
    if (change->Adds()) {
        Diagnostic::AddErrorReportListener(listener);
    } else {
        Diagnostic::RemoveErrorReportListener(listener);
    }
    return 0;
}

/// `-` on an event takes the first listener that calls the function.
void RemoveFirstTask(ZqFrame::SystemManager& owner, const Engine::Action& task) {
    owner.RemoveTaskInMainThread(task);
}

void RemoveFirstTask(kp::ProxySDK& owner, const Engine::Action& task) {
    owner.RemoveTaskInMainThread(task, Engine::Occurrence::First);
}

/// The event `TaskInMainThread` of the bridge and of the system manager: over the owner's own task queue.
template <class Owner>
int WriteTaskEvent(lua_State* lua) {
    auto& owner = *static_cast<Owner*>(Engine::Lua::ReadObject(lua, 1, Engine::TypeOf<Owner>()));
    const auto change = EventChange(lua, Engine::TypeOf<Owner>().FullName(), "TaskInMainThread");
    Engine::Action task;
    change->Listener().Store(Engine::TypeOf<Engine::Action>(), &task);
    if (change->Adds()) {
        owner.AddTaskInMainThread(task);
    } else {
        RemoveFirstTask(owner, task);
    }
    return 0;
}

/// An element of the proxy that `this` gives: (proxy, index), with the object as the upvalue.
int ReadIndexedElement(lua_State* lua) {
    return Engine::Lua::Protect(lua, [lua] {
        const auto& args = *static_cast<const ZqLua::EventListArgs*>(
            Engine::Lua::ReadObject(lua, lua_upvalueindex(1), Engine::TypeOf<ZqLua::EventListArgs>()));
        if (!lua_isnumber(lua, 2)) {
            Engine::Lua::ThrowTypeError(lua, 2, Engine::TypeOf<int>());
        }
        Engine::Lua::PushValue(lua, args.GetItem(Engine::TruncateTo(lua_tonumber(lua, 2))));
        return 1;
    });
}

/// `this`: a proxy of the object whose elements are read through its indexer.
int ReadIndexer(lua_State* lua) {
    Engine::Lua::ReadObject(lua, 1, Engine::TypeOf<ZqLua::EventListArgs>());
    lua_settop(lua, 1);
    lua_newtable(lua);
    lua_newtable(lua);
    lua_pushvalue(lua, 1);
    lua_pushcclosure(lua, ReadIndexedElement, 1);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    return 1;
}

constexpr ScriptVariable EventListArgsVariables[] = {
    {"this", ReadIndexer, nullptr},
};

constexpr ScriptVariable DiagnosticVariables[] = {
    {"NotifyErrorReport", ReadEventVariable, WriteErrorReportEvent},
};

constexpr ScriptVariable ProxySDKVariables[] = {
    {"TaskInMainThread", ReadEventVariable, WriteTaskEvent<kp::ProxySDK>},
};

constexpr ScriptVariable SystemManagerVariables[] = {
    {"TaskInMainThread", ReadEventVariable, WriteTaskEvent<ZqFrame::SystemManager>},
};

constexpr NestedCallback ZqCallbackConstructors[] = {
    Nested<ZqFrame::ZqCallback::FunVoid>("FunVoid"),
    Nested<ZqFrame::ZqCallback::FunObject>("FunObject"),
    Nested<ZqFrame::ZqCallback::FunInt>("FunInt"),
    Nested<ZqFrame::ZqCallback::FunFloat>("FunFloat"),
    Nested<ZqFrame::ZqCallback::FunString>("FunString"),
    Nested<ZqFrame::ZqCallback::FunTwoInt>("FunTwoInt"),
    Nested<ZqFrame::ZqCallback::FunTwoLong>("FunTwoLong"),
};

constexpr NestedCallback BinderConstructors[] = {
    Nested<ScriptBinding::ScriptBehaviourBinder::ProxyCreator>("ProxyCreator"),
};

} // namespace

std::span<const ApiEntry> ScriptApi() {
    using namespace Engine;
    using namespace ZqLua;
    using ZqFrame::ZqCallback;
    static const ApiEntry entries[] = {
        Module("Runtime"),
        Library<Convert>(),
        Callback<ZqFrame::Item::NetImageLoadedCallback>("Action_ZqFrame_Item_NetImageView_bool"),
        Callback<ActionObjectString>("Action_Engine_EngineObject_string"),
        Callback<ActionBool>("Action_bool"),
        Callback<ActionString>("Action_string"),
        Callback<FuncBool>("Func_bool"),
        Callback<Engine::Action>("Action"),
        Callback<ActionTwoStrings>("Action_string_string"),
        Callback<ActionLuaTable>("Action_Engine_LuaTable"),
        Callback<ActionFloat>("Action_float"),
        Callback<ActionException>("Action_Runtime_Exception"),
        Callback<ActionBinder>("Action_ZqPlugins_ScriptBinding_ScriptBehaviourBinder"),
        Module("Collections"),
        Class<Map>(),
        Class<List>(),
        End(),
        End(),

        Module("Engine"),
        Class<Component>(),
        Class<Behaviour>(),
        Class<ScriptBehaviour>(),
        Class<SceneObject>(),
        Class<Transform>(),
        Library<Application>(),
        Class<Texture>(),
        Class<Texture2D>(),
        Library<Screen>(),
        Class<WaitSeconds>(),
        Library<Console>(),
        Class<RectTransform>(),
        Class<JavaObject>(),
        Class<JavaClass>(),
        Library<Time>(),
        Class<Animator>(),
        Class<Animation>(),
        Class<AnimationClip>(),
        Class<AnimationState>(),
        Class<AnimationEvent>(),
        Class<AnimationCurve>(),
        Class<AnimatorOverrideController>(),
        Class<Keyframe>(),
        Class<StateMachineBehaviour>(),
        Class<AnimatorStateInfo>(),
        Class<AnimatorClipInfo>(),
        Class<AnimatorController>(),
        Library<Random>(),
        Class<Rect>(),
        Library<RectTransformUtility>(),
        Class<YieldInstruction>(),
        Class<TrackedReference>(),
        Class<DataAsset>(),
        Class<JavaProxy>(),
        Module("Texture2D"),
        Enumeration<Texture2D::HdrExportFlags>(),
        End(),
        Module("RectTransform"),
        Enumeration<RectTransform::Edge>(),
        Enumeration<RectTransform::Axis>(),
        Callback<RectTransform::ReapplyDrivenProperties>("ReapplyDrivenProperties"),
        End(),
        Module("Random"),
        Class<Random::State>(),
        End(),
        Library<LayoutRebuilder>(),
        Class<MaskableGraphic>(),
        Class<Graphic>(),
        Class<PointerEventData>(),
        Class<EventSystem>(),
        Class<BaseEventData>(),
        Class<AbstractEventData>(),
        Class<UIBehaviour>(),
        Module("PointerEventData"),
        Enumeration<PointerEventData::InputButton>(),
        Enumeration<PointerEventData::FramePressState>(),
        End(),
        Library<SceneManager>(),
        End(),

        Module("ZqFrame"),
        Library<ZqFrame::Diagnostic>(DiagnosticVariables),
        Library<ZqFrame::Log>(),
        Enumeration<ZqFrame::LogColor>(),
        Library<ZqFrame::Services>(),
        Library<ZqFrame::ZqUtil>(),
        Class<ZqFrame::LoadedAsset>(LoadedAssetMembers),
        Class<ZqFrame::AssetService>(),
        Library<ZqCallback>(ZqCallbackConstructors),
        GameClasses(),
        Library<ZqFrame::StringUtil>(),
        Class<ZqFrame::ZqObject>(),
        Class<ZqFrame::BaseLoader>(),
        Class<ZqFrame::ServiceBehaviour>(),
        Class<ZqFrame::ZqBehaviour>(),
        Class<ZqFrame::SystemManager>(SystemManagerVariables),
        Callback<ZqFrame::AssetBundleLoadCallback>("AssetBundleLoadCallback"),
        Callback<ZqFrame::AssetLoadCallback>("AssetLoadCallback_Engine_EngineObject"),
        Callback<AssetLoadCallbackOf<SceneObject>>("AssetLoadCallback_Engine_SceneObject"),
        Callback<AssetLoadCallbackOf<Texture2D>>("AssetLoadCallback_Engine_Texture2D"),
        Callback<AssetLoadCallbackOf<TextAsset>>("AssetLoadCallback_Engine_TextAsset"),
        Callback<AssetLoadCallbackOf<Sprite>>("AssetLoadCallback_Engine_Sprite"),
        Callback<AssetLoadCallbackOf<Mesh>>("AssetLoadCallback_Engine_Mesh"),
        Callback<AssetLoadCallbackOf<AudioClip>>("AssetLoadCallback_Engine_AudioClip"),
        Callback<AssetLoadCallbackOf<SpriteAtlas>>("AssetLoadCallback_Engine_SpriteAtlas"),
        End(),

        Module("ZqAction"),
        Class<::ZqAction::ZqActionBehaviour>(),
        Class<::ZqAction::CCNode>(),
        Class<::ZqAction::CCNodeRGBA>(),
        Class<::ZqAction::CCScheduler>(),
        Class<::ZqAction::CCSequence>(),
        Class<::ZqAction::CCSpawn>(),
        Class<::ZqAction::TargetObject>(),
        Class<::ZqAction::CCActionInterval>(),
        Class<::ZqAction::CCFiniteTimeAction>(),
        Class<::ZqAction::CCAction>(),
        Module("CCNode"),
        Enumeration<::ZqAction::CCNode::CCTouchMode>(),
        End(),
        End(),

        Module("ZqPlugins"),
        Module("ScriptBinding"),
        Class<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>(BinderConstructors),
        Class<ZqPlugins::ScriptBinding::DestroyListener>(),
        Module("DestroyListener"),
        Class<ZqPlugins::ScriptBinding::DestroyListener::ListenerObj>(),
        End(),
        End(),
        End(),

        Module("LuaFramework"),
        Class<LuaFramework::LuaBehaviourProxy>(),
        Library<LuaFramework::GameObjectUtils>(),
        Enumeration<LuaFramework::LuaClassFunc>(),
        Class<LuaFramework::LuaBehaviourAdd>(),
        Library<LuaFramework::LuaBehaviourClassTool>(),
        End(),

        Module("ZqLua"),
        Class<ZqLua::LuaEnumerator>(),
        Class<ZqLua::AssetsLoader>(),
        Class<ZqLua::LuaJavaProxy>(),
        Library<ZqLua::LuaJavaInvoker>(),
        Class<ZqLua::TypedNumber>(),
        Class<ZqLua::PBCHolder>(),
        Library<ZqLua::ByteArrayUtils>(),
        Library<ZqLua::ZqLuaTools>(),
        Class<ZqLua::EventCenter>(),
        Class<ZqLua::EventListArgs>(EventListArgsVariables),
        Class<ZqLua::LuaGameSystem>(),
        Library<ZqLua::TextUtil>(),
        Class<ZqLua::SequenceFrameAnim>(),
        Callback<ZqLua::EventNotifyCallback>("EventNotifyCallback"),
        Module("LuaJavaInvoker"),
        Class<ZqLua::LuaJavaInvoker::Invok>(),
        End(),
        End(),

        Module("Skeletal"),
        Class<Engine::Skeletal::AnimationState>(),
        Class<Engine::Skeletal::AnimationStateData>(),
        Class<Engine::Skeletal::SkeletonData>(),
        Class<Engine::Skeletal::Animation>(),
        Class<Engine::Skeletal::Bone>(),
        Module("AnimationStateData"),
        Class<Engine::Skeletal::AnimationStateData::AnimationPair>(),
        Class<Engine::Skeletal::AnimationStateData::AnimationPairComparer>(),
        End(),
        Module("Ui"),
        Class<Engine::Skeletal::SkeletonGraphic>(),
        Callback<Engine::Skeletal::BoneUpdateDelegate>("BoneUpdateDelegate"),
        Callback<Engine::Skeletal::MeshGeneratorDelegate>("MeshGeneratorDelegate"),
        End(),
        End(),

        Module("kp"),
        Class<kp::NativeTool>(),
        Class<kp::AIHelpTool>(),
        Class<kp::FacebookTool>(),
        Class<kp::ProxySDK>(ProxySDKVariables),
        Class<kp::AppleTool>(),
        End(),
    };
    return entries;
}

} // namespace ZqPlugins
