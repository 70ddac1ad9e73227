#include "script_interop/delegates/dynamic_delegate_factory.h"

#include "core/log/diagnostic.h"
#include "core/stages/stage_step.h"
#include "core/utils/files/file_stream.h"
#include "host/screen.h"
#include "lua/lua_exception.h"
#include "lua_host/behaviour/i_script_behaviour_proxy.h"
#include "math/color.h"
#include "math/shapes.h"
#include "math/vector.h"
#include "media/audio/zq_audio_play_manager_type.h"
#include "physics/physics.h"
#include "physics/raycast_hit_2d.h"
#include "render/render_events.h"
#include "render/sprite.h"
#include "runtime/byte_stream.h"
#include "runtime/date_time.h"
#include "runtime/gc_mode.h"
#include "runtime/main_thread.h"
#include "runtime/native_pointer.h"
#include "scene/component.h"
#include "script_interop/delegates/callback_types.h"
#include "ui/popups/pop_layout.h"
#include "ui/popups/pop_manager.h"
#include "web/ssl_policy_errors.h"

#include <unordered_map>

using namespace Engine;

namespace ZqLua {

void DynamicLuaDelegate::Invoke(void** arguments, void* result) {
    const std::span<const Parameter> signature = GetType().Shape().signature;
    if (!result || !MainThread::IsCurrent()) {
        return LuaDelegate::Invoke(arguments, result);
    }
    Params<Value> values;
    for (const Parameter& parameter : signature.subspan(1)) {
        values.push_back(Value::Load(*parameter.type, *arguments++));
    }
    const std::vector<Value> results = func->Invoke(values);
    ConvertResult(results.empty() ? Value() : results.front(), *signature[0].type, result);
}

void DynamicLuaDelegate::ConvertResult(const Value& value, const Type& resultType, void* result) {
    value.Store(resultType, result, NumberRule::Round);
}

Ref<Callable> DynamicDelegateCreator::Create(const Ref<LuaFunction>& func, const Type& wantedType) const {
    try {
        return New<DynamicLuaDelegate>(wantedType, func);
    } catch (const std::exception& exception) {
        ZqFrame::Diagnostic::Error(exception, true);
        ZqFrame::Diagnostic::Error("StackTrace:" + ExceptionInfo(exception).StackTrace(), true);
        return nullptr;
    }
}

} // namespace ZqLua

namespace {

using ZqLua::DynamicDelegateCreator;
using Obj = Ref<Object>;

/// The registered callback type of a signature: the platform's families up to four parameters, the
/// system's own beyond.
template <class Result, class... Parameters>
const Type& Signature() {
    if constexpr (sizeof...(Parameters) <= 4) {
        return TypeOf<Delegate<Result(Parameters...)>>();
    } else if constexpr (std::is_void_v<Result>) {
        return TypeOf<ZqLua::ZqAction<Parameters...>>();
    } else {
        return TypeOf<ZqLua::ZqFunc<Result, Parameters...>>();
    }
}

template <class... Parameters>
const Type& RegAction() {
    return Signature<void, Parameters...>();
}

template <class Result, class... Parameters>
const Type& RegFunc() {
    return Signature<Result, Parameters...>();
}

/// The registered signatures, in the order of registration. Every reference-type parameter is the object
/// type; results are exact.
std::vector<const Type*> MakeSignatures() {
    using ComponentRef = Ref<Component>;
    return {
        &RegAction<>(),
        &RegAction<Obj>(),
        &RegFunc<bool, Obj, Obj>(),
        &RegAction<Obj, bool, Obj>(),
        &RegAction<Obj, Obj, LogType>(),
        &RegAction<bool>(),
        &RegFunc<bool>(),
        &RegAction<CullingGroupEvent>(),
        &RegAction<Obj, ReflectionProbeEvent>(),
        &RegAction<Obj, int>(),
        &RegAction<Obj, Obj>(),
        &RegFunc<bool, Obj>(),
        &RegAction<Obj, bool>(),
        &RegAction<Obj, bool, DebugScreenCapture>(),
        &RegAction<int, int>(),
        &RegFunc<int, Resolution>(),
        &RegFunc<float, float>(),
        &RegAction<Obj, Obj, Obj>(),
        &RegAction<Obj, Obj, Obj, Obj>(),
        &RegAction<GCMode>(),
        &RegAction<Scene, LoadSceneMode>(),
        &RegAction<Scene>(),
        &RegAction<Scene, Scene>(),
        &RegAction<int>(),
        &RegAction<AsyncGPUReadbackRequest>(),
        &RegAction<RenderContext, Obj>(),
        &RegAction<bool, Obj>(),
        &RegFunc<char16_t, Obj, int, char16_t>(),
        &RegFunc<float, Obj>(),
        &RegFunc<bool, Ray, Obj, float, int>(),
        &RegFunc<std::vector<RaycastHit>, Ray, float, int>(),
        &RegFunc<int, Ray, Obj, float, int>(),
        &RegFunc<RaycastHit2D, Vector2, Vector2, float, int>(),
        &RegFunc<std::vector<RaycastHit2D>, Ray, float, int>(),
        &RegFunc<int, Obj, Obj>(),
        &RegAction<Color>(),
        &RegAction<float>(),
        &RegAction<Vector2>(),
        &RegFunc<Vector2>(),
        &RegFunc<Vector3>(),
        &RegAction<Vector3>(),
        &RegFunc<Vector4>(),
        &RegAction<Vector4>(),
        &RegFunc<Ref<Sprite>, Obj>(),
        &RegFunc<int, NativePointer>(),
        &RegAction<NativePointer, Obj>(),
        &RegAction<Obj, ZqPlugins::ZqAudioPlayManagerType>(),
        &RegFunc<std::uint32_t, Obj, ZqPlugins::ZqAudioPlayManagerType, bool, Obj>(),
        &RegAction<std::uint32_t>(),
        &RegAction<int, bool, Obj>(),
        &RegFunc<Ref<ByteStream>>(),
        &RegFunc<Ref<ZqPlugins::ScriptBinding::IScriptBehaviourProxy>, Obj>(),
        &RegAction<ZqFrame::STAGE_STEP>(),
        &RegFunc<Ref<ZqFrame::PopLayout>>(),
        &RegAction<int, int, Obj>(),
        &RegAction<int, int, int>(),
        &RegAction<std::int64_t, std::uint16_t, Obj>(),
        &RegAction<std::int64_t, std::int64_t>(),
        &RegFunc<ComponentRef, Obj, Obj>(),
        &RegAction<int, Obj>(),
        &RegFunc<ComponentRef, Obj>(),
        &RegFunc<std::string>(),
        &RegFunc<float>(),
        &RegAction<int, Obj, Obj>(),
        &RegAction<Obj, int, int>(),
        &RegFunc<std::string, Obj>(),
        &RegFunc<bool, Obj, Obj, Obj, SslPolicyErrors>(),
        &RegFunc<DateTime, Obj>(),
        // The system's own members besides: a tween's value with its key, the pop-up stack that a layout
        // is shown in, and the file that a patch is written to.
        &RegAction<float, std::string>(),
        &RegFunc<Ref<ZqFrame::PopManager>, bool>(),
        &RegFunc<Ref<ZqFrame::FileStream>>(),
    };
}

bool IsGeneric(const Type& type) {
    return type.Kind() == TypeKind::Optional || type.Kind() == TypeKind::Map;
}

struct Registry {
    std::vector<const Type*> signatures = MakeSignatures();
    std::unordered_map<const Type*, Ref<DynamicDelegateCreator>> creatorDict;
    std::unordered_map<std::string, const Type*> namedCache;

    Registry() {
        for (const Type* type : signatures) {
            RegNormCreator(*type);
        }
    }

    void RegNormCreator(const Type& type) {
        const std::optional<std::string> key = DynamicDelegateFactory::GenerateDelegateKey(type);
        if (!creatorDict.emplace(&type, New<DynamicDelegateCreator>(type)).second ||
            !namedCache.emplace(key.value(), &type).second) {
            throw InvalidOperationError("The callback template " + type.FullName() + " is registered twice.");
        }
    }
};

/// Made once for the process, at the first conversion that needs a template.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Ref<Callable> DynamicDelegateFactory::CreateDynamicDelegate(const Type& wantedType,
                                                            const Ref<LuaFunction>& func) {
    Registry& registry = TheRegistry();
    if (const auto known = registry.creatorDict.find(&wantedType); known != registry.creatorDict.end()) {
        return known->second->Create(func, wantedType);
    }
    const std::optional<std::string> key = GenerateDelegateKey(wantedType);
    if (!key) {
        throw LuaException("无法生成 delegate 模板类型 Key type:" + wantedType.ToString());
    }
    const auto named = registry.namedCache.find(*key);
    if (named == registry.namedCache.end()) {
        throw LuaException("未找到 delegate 模板类型 :" + wantedType.ToString());
    }
    const auto creator = registry.creatorDict.find(named->second);
    if (creator == registry.creatorDict.end()) {
        throw LuaException("未找到 delegate 模板实现:" + wantedType.ToString());
    }
    registry.creatorDict.emplace(&wantedType, creator->second);
    return creator->second->Create(func, wantedType);
}

std::optional<std::string> DynamicDelegateFactory::GenerateDelegateKey(const Type& callbackType) {
    if (callbackType.Kind() != TypeKind::Delegate) {
        return std::nullopt;
    }
    const std::span<const Parameter> signature = callbackType.Shape().signature;
    const Type& result = *signature[0].type;
    if (IsGeneric(result)) {
        return std::nullopt;
    }
    for (const Parameter& parameter : signature.subspan(1)) {
        const Type& type = *parameter.type;
        if (type.Kind() == TypeKind::Optional && type.Element().IsValueType()) {
            return std::nullopt;
        }
    }
    std::string key = result.FullName() + ":";
    for (const Parameter& parameter : signature.subspan(1)) {
        key += GetJustifyType(*parameter.type).FullName() + ",";
    }
    return key;
}

const Type& DynamicDelegateFactory::GetJustifyType(const Type& type) {
    if (type.IsValueType() || type.Kind() == TypeKind::Void) {
        return type;
    }
    return TypeOf<Object>();
}

std::vector<TypeRef> DynamicDelegateFactory::RegisteredTypes() {
    std::vector<TypeRef> types;
    for (const Type* type : TheRegistry().signatures) {
        types.emplace_back(type);
    }
    return types;
}
