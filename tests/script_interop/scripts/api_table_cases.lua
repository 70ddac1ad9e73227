-- The whole script API as a fresh VM must hold it: every entry in registration order, and the members of the
-- framework's own classes. `Registered` holds what the binder registered, in order, from the first entry on.
local cases = {}

-- Kinds: C a class table, N one with a constructor, L a static library, E an enumeration, F a callback
-- constructor. Member lists: functions, then variables, each name marked :r read-only, :w write-only or
-- :e an event variable (both sides, for + and -).
local api = {
    { "Runtime.Convert", "L" },
    { "Runtime.Action_ZqFrame_Item_NetImageView_bool", "F" },
    { "Runtime.Action_Engine_EngineObject_string", "F" },
    { "Runtime.Action_bool", "F" },
    { "Runtime.Action_string", "F" },
    { "Runtime.Func_bool", "F" },
    { "Runtime.Action", "F" },
    { "Runtime.Action_string_string", "F" },
    { "Runtime.Action_Engine_LuaTable", "F" },
    { "Runtime.Action_float", "F" },
    { "Runtime.Action_Runtime_Exception", "F" },
    { "Runtime.Action_ZqPlugins_ScriptBinding_ScriptBehaviourBinder", "F" },
    { "Runtime.Collections.Hashtable", "N" },
    { "Runtime.Collections.ArrayList", "N" },

    { "Engine.Component", "C" },
    { "Engine.Behaviour", "C" },
    { "Engine.ScriptBehaviour", "C" },
    { "Engine.SceneObject", "N" },
    { "Engine.Transform", "C" },
    { "Engine.Application", "L" },
    { "Engine.Texture", "C" },
    { "Engine.Texture2D", "N" },
    { "Engine.Screen", "L" },
    { "Engine.WaitSeconds", "N" },
    { "Engine.Console", "L" },
    { "Engine.RectTransform", "C" },
    { "Engine.JavaObject", "C" },
    { "Engine.JavaClass", "C" },
    { "Engine.Time", "L" },
    { "Engine.Animator", "C" },
    { "Engine.Animation", "C" },
    { "Engine.AnimationClip", "N" },
    { "Engine.AnimationState", "C" },
    { "Engine.AnimationEvent", "N" },
    { "Engine.AnimationCurve", "N" },
    { "Engine.AnimatorOverrideController", "N" },
    { "Engine.Keyframe", "N" },
    { "Engine.StateMachineBehaviour", "N" },
    { "Engine.AnimatorStateInfo", "N" },
    { "Engine.AnimatorClipInfo", "N" },
    { "Engine.AnimatorController", "N" },
    { "Engine.Random", "L" },
    { "Engine.Rect", "N" },
    { "Engine.RectTransformUtility", "L" },
    { "Engine.YieldInstruction", "N" },
    { "Engine.TrackedReference", "N" },
    { "Engine.DataAsset", "N" },
    { "Engine.JavaProxy", "N" },
    { "Engine.Texture2D.HdrExportFlags", "E" },
    { "Engine.RectTransform.Edge", "E" },
    { "Engine.RectTransform.Axis", "E" },
    { "Engine.RectTransform.ReapplyDrivenProperties", "F" },
    { "Engine.Random.State", "N" },
    { "Engine.LayoutRebuilder", "L" },
    { "Engine.MaskableGraphic", "C" },
    { "Engine.Graphic", "C" },
    { "Engine.PointerEventData", "N" },
    { "Engine.EventSystem", "C" },
    { "Engine.BaseEventData", "N" },
    { "Engine.AbstractEventData", "N" },
    { "Engine.UIBehaviour", "C" },
    { "Engine.PointerEventData.InputButton", "E" },
    { "Engine.PointerEventData.FramePressState", "E" },
    { "Engine.SceneManager", "L" },

    { "ZqFrame.Diagnostic", "N",
        "Level_Log Level_ColorLog Level_Warn Level_Error Level_Fatal Level_Assert Log ColorLog ColorSizeLog Warn "
        .. "Error FormatColorLog FormatColorSizeLog FormatSizeLog CloseLogFile CloseAndResetLogFile Shutdown "
        .. "SearchAndDeleteOutDateLogFile SearchNewestDateLogFile LogFilesToZipStream GetNewestLogFolders "
        .. "FileNewestOrder SearchNewestLogFilePath ReportError TruncateString",
        "hasClearOutDateLog MAX_LOG_FOLDER_COUNT LogFileName CurrentFilePath:r NotifyErrorReport:e" },
    { "ZqFrame.Log", "L", "Debug Info ColorInfo ColorSizeInfo LogFile Warning Error Msg" },
    { "ZqFrame.LogColor", "E", "IntToEnum",
        "None:r Red:r Orange:r Yellow:r Green:r Cyan:r Blue:r Purple:r Black:r White:r Fuchsia:r" },
    { "ZqFrame.Services", "L",
        "AddService GetService GetAssetService UnloadAllAssetService GetSceneRanner getCameraManager "
        .. "getStageRunner GetClassService" },
    { "ZqFrame.ZqUtil", "L",
        "ToBase64String FromBase64String LoadFileToLuaString ConvertTextAssetToLuaString getCrcFromTextAsset "
        .. "ReadAllBytes Encrypt Decrypt DecryptDESStr getSupportUrl DecryptMD5Str toHashCode AddComplete "
        .. "SubComplete" },
    { "ZqFrame.LoadedAsset", "N", "ToString Reset GetInfo Dispose GetAssetObject",
        "assetWeakRef AssetName BundlePath isAlive:r cacheable visitTime MemorySize:r Asset:w IsLoaded:r "
        .. "AssetDesc:r LoadRequest" },
    { "ZqFrame.AssetService", "C",
        "LoadAssetBundle UnloadAssetBundle UnLoadBundleAllAsset loadLevel RequestUnloadOvaneUnusedAsset "
        .. "UnloadUnusedLoadedAsset UnloadUnusedAssetOrBundle UnLoadAssetBundle GetLoadedAsset UnloadAll "
        .. "UnloadAssetService UnloadAssetBundleManager ClearCacheAssets LoadObjectAssetSync "
        .. "LoadGameObjectAssetSync LoadTexture2DAssetSync LoadTextAssetSync LoadSpriteAssetSync LoadMeshAssetSync "
        .. "LoadAudioAssetSync LoadSpriteAtlasAssetSync LoadTypedAssetObject LoadAssetObject LoadAssetGameObject "
        .. "LoadTexture2DAsset LoadTextAsset LoadSpriteAsset LoadMeshAsset LoadAudioAsset LoadSpriteAtlasAsset "
        .. "LoadAssetObjectBackGround LoadAssetObjectsImpl LoadAssetObjects CheckAssetBundleExist ToStructString",
        "LoadConcurrency:w LoadingChannelNumber:w Loading:r AssetUnloading:r" },
    { "ZqFrame.ZqCallback", "N",
        "CreateActionVoid CreateAction CreateClosures Call CreateClosuresForOneCall CallActionWithTryCatch FunVoid "
        .. "FunObject FunInt FunFloat FunString FunTwoInt FunTwoLong" },
    { "ZqFrame.ClientGameSystem", "C", "SetExceptionCallbackLog Restart OnFocusChanged OnPauseChanged",
        "funcExceptionCallbackLog OnApplicationFocusCallback OnApplicationPauseCallback Instance:r poolManager:r "
        .. "gameContext:r" },
    { "ZqFrame.StringUtil", "N",
        "Subsring ToIntArray ToIntDict ArrayToString DictToString StringToDict CheckIsChinese IsChinese "
        .. "GetCharLength Concat BytesToString NumberToString Format FilterString IsNumberic Split Replace "
        .. "Contaions EqualString" },
    { "ZqFrame.ZqObject", "N", "Dispose ToString ToStructString",
        "RefCount RefName Id:r IsDisposed:r InstanceCount:r" },
    { "ZqFrame.BaseLoader", "C", "GetRelativePath Load LoadLevel" },
    { "ZqFrame.ServiceBehaviour", "C", "Initialize" },
    { "ZqFrame.ZqBehaviour", "C",
        "RunAction RunActionRGBA LoadObjectAssetToBehaviour LoadSpriteAssetToBehaviour "
        .. "LoadGameObjectAssetToBehaviour LoadTexture2DAssetToBehaviour LoadTextAssetAssetToBehaviour "
        .. "LoadMeshAssetToBehaviour ToString",
        "AutoReleaseList Destroyed:r" },
    { "ZqFrame.SystemManager", "C",
        "AddTaskInMainThread RemoveTaskInMainThread EnterGame Tick LateTick GetStage GetStageName PostExpensiveTask "
        .. "EnterFirstStage OnLowMemory StartDelayAction StageShownNotify NotifyGC UnloadUnusedAsset SyncServerTime "
        .. "getLastSyncServerTime CurrentTimeMillis GetCurrentClientTime GetCurrentServerTime SetRawResolution "
        .. "SetResolution EnableProfiler getInstance showStage",
        "PopManager OnLowMemoryAction KeyEvent_Esc_Action KeyEvent_F1_Action KeyEvent_F2_Action "
        .. "IntervalTimeKeyEvent TaskInMainThread:e" },
    { "ZqFrame.AssetBundleLoadCallback", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_EngineObject", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_SceneObject", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_Texture2D", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_TextAsset", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_Sprite", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_Mesh", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_AudioClip", "F" },
    { "ZqFrame.AssetLoadCallback_Engine_SpriteAtlas", "F" },

    { "ZqAction.ZqActionBehaviour", "C",
        "GetActionManagerInstance GetSchedulerInstance Clear AddLateCall AddNextCall Tick LateTick" },
    { "ZqAction.CCNode", "N",
        "Init ForceTransformRefresh Update GetChildByTag ReorderChild Compare Draw SetTransform "
        .. "RunAction StopAllActions StopAction StopActionByTag GetActionByTag NumberOfRunningActions ScheduleUpdate "
        .. "ScheduleUpdateWithPriority UnscheduleUpdate Schedule ScheduleOnce Unschedule UnscheduleAllSelectors "
        .. "ResumeSchedulerAndActions PauseSchedulerAndActions Cleanup RemoveFromParent RemoveFromParentAndCleanup "
        .. "Dispose",
        "kCCNodeTagInvalid:r m_sTransform HasFocus CanReceiveFocus:r UserData UserObject LocalMaxZForChildren:r "
        .. "LocalMInZForChildren:r ZOrder VertexZ Camera AnchorPointInPoints:r IsRunning:r OrderOfArrival:r "
        .. "AdditionalTransform Name ActionManager Scheduler" },
    { "ZqAction.CCNodeRGBA", "N", "Init",
        "Color DisplayedColor:r Opacity DisplayedOpacity:r IsOpacityModifyRGB CascadeColorEnabled "
        .. "CascadeOpacityEnabled" },
    { "ZqAction.CCScheduler", "N",
        "ScheduleSelector ScheduleUpdateForTarget "
        .. "UnscheduleSelector UnscheduleAllForTarget UnscheduleUpdateForTarget UnscheduleAll "
        .. "UnscheduleAllWithMinPriority PauseAllTargets PauseAllTargetsWithMinPriority ResumeTargets PauseTarget "
        .. "ResumeTarget IsTargetPaused",
        "kCCRepeatForever:r kCCPrioritySystem:r kCCPriorityNonSystemMin:r TimeScale OnUnhandledException:e" },
    { "ZqAction.CCSequence", "N", "Copy Stop Step Update Reverse", "IsDone:r" },
    { "ZqAction.CCSpawn", "N", "Copy Stop Update Reverse" },
    { "ZqAction.TargetObject", "N",
        "CombineGameObject GetPosition SetPosition SetRotation NotifyPosition NotifyPosition3D NotifyScale "
        .. "NotifyScale3D NotifyAlpha NotifyRotation NotifySkew NotifyVisible NotifyTint",
        "transform:r gameObject:r Position Position3D PositionX PositionY Rotation RotationX RotationY RotationZ "
        .. "Scale ScaleX ScaleY ScaleX3D ScaleY3D ScaleZ3D SkewX SkewY Visible" },
    { "ZqAction.CCActionInterval", "N", "Copy Step Reverse", "Elapsed:r IsDone:r AmplitudeRate" },
    { "ZqAction.CCFiniteTimeAction", "C", "Reverse", "Duration" },
    { "ZqAction.CCAction", "N", "Copy Stop Step Update", "kInvalidTag:r Target OriginalTarget:r Tag IsDone:r" },
    { "ZqAction.CCNode.CCTouchMode", "E", "IntToEnum", "AllAtOnce:r OneByOne:r" },

    { "ZqPlugins.ScriptBinding.ScriptBehaviourBinder", "C",
        "OnPooledAlloc OnPooledGet OnPooledRelease ToString ProxyCreator",
        "proxyCreator scriptName scriptAssets bindItems proxy:r ReleaseFrame:r" },
    { "ZqPlugins.ScriptBinding.DestroyListener", "C",
        "ListenerDestroy AddDestroyListener RemoveDestroyListener ClearDelegateByTargetType" },
    { "ZqPlugins.ScriptBinding.DestroyListener.ListenerObj", "C", "Dispose" },

    { "LuaFramework.LuaBehaviourProxy", "C",
        "listenEvent listen trigger RemoveEventObserver GetScriptHandle IsAssetObject ToString StartRoutine "
        .. "StopRoutine GetBindObject UpdateInEditor GetBindName",
        "binder:r gameObject:r transform:r luaName luaClass:r luaInstance:r WeakAssetEnabled:r" },
    { "LuaFramework.GameObjectUtils", "L",
        "IsDestroyed SetLayerWithChildren GetObjectLuaObject GetObjectLuaProxy FindChildLuaObject GetGameObject "
        .. "FindChildObject ResetTransform CopyTransform FillRectTransform MeasureSimulatTransform FindChildRecu "
        .. "TrimChildObject GetScriptBehaviourBinderInParent getDestroyListener ScreenPointToLocalPointInRectangle "
        .. "PhysicsRaycast createCCBezierTo FindChildByName" },
    { "LuaFramework.LuaClassFunc", "E", "IntToEnum" },
    { "LuaFramework.LuaBehaviourAdd", "C", "BinderLoad", "LuafileName" },
    { "LuaFramework.LuaBehaviourClassTool", "N",
        "GetComponentRoutPath InitBindItems UpdateBinding GetBindOvaneObject SetBindOvaneObject ExitLuaBehaviour "
        .. "SuperLuaBehaviour AddLuaBehaviourUIPanel resetNotifierComponents LuaFileIsExit" },

    { "ZqLua.LuaEnumerator", "C", "ToString Clear Execute AppendCallback printStack Wrap", "YieldFinished:r" },
    { "ZqLua.AssetsLoader", "C", "AddLoadedAsset LoadAsset LoadBundle WaitForComplete ClearReleaseList ReleaseAsset" },
    { "ZqLua.LuaJavaProxy", "N", "Invoke" },
    { "ZqLua.LuaJavaInvoker", "L",
        "LuaCall LuaCallImpl LuaCallStatic LuaGet LuaSet LuaGetStatic LuaSetStatic getLastException "
        .. "getLastExceptionString" },
    { "ZqLua.TypedNumber", "N", "getVal", "T_INT:r T_LONG:r T_FLOAT:r T_DOUBLE:r T_SHORT:r" },
    { "ZqLua.PBCHolder", "C", "", "pbc_files" },
    { "ZqLua.ByteArrayUtils", "L", "toByteBuffer getLuaBytes" },
    { "ZqLua.ZqLuaTools", "L", "CloneValue DebugRef EqualsLuaFunction" },
    { "ZqLua.EventCenter", "N", "listen trigger ExistObserver RemoveObserver ClearAllObserver DisplayToString",
        "instance:r" },
    { "ZqLua.EventListArgs", "N", "NewInstance get_Item Push", "this:r Length:r" },
    { "ZqLua.LuaGameSystem", "C",
        "EnterFirstStage Tick ShowLuaStage RequestUnloadUnusedAsset UnloadUnusedAsset NotifyGC RequestRestartLuaVM",
        "firstStage CollectLua Instance:r" },
    { "ZqLua.TextUtil", "N",
        "FilterRichText GetLength SetNickName CutNickName CutSubstring splitToSingleWorld RemoveEmoji GetShortName "
        .. "ExtractChineseTxt stringToChineseList strContains cutStringWithN getSubString "
        .. "CutStringByTextWidthAndLineCount CutStringByTextWidth setStringColorFromBrackets filterUtf8AndEmoji "
        .. "GetTextVerts" },
    { "ZqLua.SequenceFrameAnim", "C", "OnActivate Play", "spritesList stepInterval" },
    { "ZqLua.EventNotifyCallback", "F" },
    { "ZqLua.LuaJavaInvoker.Invok", "C", "getReturnType invok getInvok" },

    { "Skeletal.AnimationState", "N" },
    { "Skeletal.AnimationStateData", "N" },
    { "Skeletal.SkeletonData", "N" },
    { "Skeletal.Animation", "N" },
    { "Skeletal.Bone", "C" },
    { "Skeletal.AnimationStateData.AnimationPair", "N" },
    { "Skeletal.AnimationStateData.AnimationPairComparer", "N" },
    { "Skeletal.Ui.SkeletonGraphic", "C" },
    { "Skeletal.Ui.BoneUpdateDelegate", "F" },
    { "Skeletal.Ui.MeshGeneratorDelegate", "F" },

    { "kp.NativeTool", "N",
        "Update getAppVersion getUUID getChannelId getSystemLanguage getTimeZone getMacAddress checkAppInstall "
        .. "getPushData getDeeplinkData halfwayLink openStore openStoreFB openStoreMessenger netStateChange copyText "
        .. "vibrator notchScreenData getDeviceInfos inappReview openFansURL createAlarm alertGoogleApiTips "
        .. "GotoSettingAction GotoSetting test notificationEnable goSetNotification checkIDAF getATTStatus "
        .. "alertAttPermission getKeyboardHeight getVirtualKeyboardHeight checkNetworkAccessiblity "
        .. "alertNotificationsPermission Log",
        "isDebug getInstance:r" },
    { "kp.AIHelpTool", "N",
        "getAihelpInterface updateLanguage updateUserInfo showConversation showFAQSection showAllFAQSections "
        .. "showOperation isInAIHelp",
        "getInstance:r" },
    { "kp.FacebookTool", "N",
        "login share logout getRequestId messagerShare systemShareTypeFB systemShare track isFacebookLogined "
        .. "fbAdsDeepLink",
        "getInstance:r" },
    { "kp.ProxySDK", "N",
        "AddEvent RemoveEvent RemoveAllEvents DispatchEvent getParam getBool AddTaskInMainThread "
        .. "RemoveTaskInMainThread Update initAPI GetString GetBoolean GetInt AddEventExt listenerEvent Log",
        "isDebug events getInstance:r TaskInMainThread:e" },
    { "kp.AppleTool", "N", "appleLogin", "getInstance:r" },
}

-- The registered base of each of the framework's class tables; the rest have the root object type.
local root = "Runtime.Object"
local bases = {
    ["ZqFrame.LoadedAsset"] = "ZqFrame.ZqObject",
    ["ZqFrame.AssetService"] = "ZqFrame.BaseLoader",
    ["ZqFrame.ClientGameSystem"] = "ZqLua.LuaGameSystem",
    ["ZqFrame.BaseLoader"] = "ZqFrame.ServiceBehaviour",
    ["ZqFrame.ServiceBehaviour"] = "ZqFrame.ZqBehaviour",
    ["ZqFrame.ZqBehaviour"] = "Engine.ScriptBehaviour",
    ["ZqFrame.SystemManager"] = "ZqFrame.ZqBehaviour",
    ["ZqAction.ZqActionBehaviour"] = "Engine.ScriptBehaviour",
    ["ZqAction.CCNode"] = "ZqAction.TargetObject",
    ["ZqAction.CCNodeRGBA"] = "ZqAction.CCNode",
    ["ZqAction.CCSequence"] = "ZqAction.CCActionInterval",
    ["ZqAction.CCSpawn"] = "ZqAction.CCActionInterval",
    ["ZqAction.TargetObject"] = "ZqFrame.ZqObject",
    ["ZqAction.CCActionInterval"] = "ZqAction.CCFiniteTimeAction",
    ["ZqAction.CCFiniteTimeAction"] = "ZqAction.CCAction",
    ["ZqPlugins.ScriptBinding.ScriptBehaviourBinder"] = "ZqFrame.ZqBehaviour",
    ["ZqPlugins.ScriptBinding.DestroyListener"] = "Engine.ScriptBehaviour",
    ["LuaFramework.LuaBehaviourAdd"] = "Engine.ScriptBehaviour",
    ["ZqLua.AssetsLoader"] = "ZqFrame.ZqBehaviour",
    ["ZqLua.LuaJavaProxy"] = "Engine.JavaProxy",
    ["ZqLua.PBCHolder"] = "Engine.ScriptBehaviour",
    ["ZqLua.LuaGameSystem"] = "ZqFrame.SystemManager",
    ["ZqLua.SequenceFrameAnim"] = "Engine.ScriptBehaviour",
}

-- Callback constructors that class tables register beside their members.
local nested = {
    ["ZqFrame.ZqCallback.FunVoid"] = true,
    ["ZqFrame.ZqCallback.FunObject"] = true,
    ["ZqFrame.ZqCallback.FunInt"] = true,
    ["ZqFrame.ZqCallback.FunFloat"] = true,
    ["ZqFrame.ZqCallback.FunString"] = true,
    ["ZqFrame.ZqCallback.FunTwoInt"] = true,
    ["ZqFrame.ZqCallback.FunTwoLong"] = true,
    ["ZqPlugins.ScriptBinding.ScriptBehaviourBinder.ProxyCreator"] = true,
}

-- The value at a dotted path, read past every metatable, so that nothing is bound on the way.
local function at(path)
    local value = _G
    for part in path:gmatch("[^.]+") do
        if type(value) ~= "table" then
            return nil
        end
        value = rawget(value, part)
    end
    return value
end

local function words(list)
    local found = {}
    for word in (list or ""):gmatch("%S+") do
        local name, mark = word:match("^([^:]+):?(.*)$")
        found[#found + 1] = { name = name, mark = mark }
    end
    return found
end

local function has(members, name)
    return rawget(members, name) ~= nil or members[".get"][name] ~= nil or members[".set"][name] ~= nil
end

-- The member table along the chain of bases that answers a name, binding it from the registry if need be.
local function ownerOf(members, name)
    while members do
        local resolve = rawget(members, ".resolve")
        if resolve and not has(members, name) then
            resolve(name)
        end
        if has(members, name) then
            return members
        end
        members = name ~= "New" and rawget(members, ".base") or nil
    end
end

-- Each check notes what is wrong, so that one run names every fault.
local function checkFunction(faults, path, members, name)
    local owner = ownerOf(members, name)
    if not (owner and rawget(owner, name) ~= nil) then
        faults[#faults + 1] = path .. " lacks the function " .. name
    end
end

local function checkVariable(faults, path, members, name, mark)
    local owner = ownerOf(members, name)
    local reads = owner and owner[".get"][name] ~= nil
    local writes = owner and owner[".set"][name] ~= nil
    local wanted = ({ r = "read-only", w = "write-only" })[mark] or "read-write"
    local got = reads and writes and "read-write" or reads and "read-only" or writes and "write-only" or "missing"
    if got ~= wanted then
        faults[#faults + 1] = path .. "." .. name .. " is " .. got .. ", not " .. wanted
    end
end

local function noFaults(faults)
    assert(#faults == 0, table.concat(faults, "\n"))
end

function cases.AFreshVmHoldsEveryEntryInItsOrder()
    local order = {}
    for _, path in ipairs(Registered) do
        if not nested[path] then
            order[#order + 1] = path
        end
    end
    assert(#api == 137, #api)
    for index, entry in ipairs(api) do
        assert(order[index] == entry[1], "entry " .. index .. " is " .. tostring(order[index]) .. ", not " .. entry[1])
    end
    assert(#order == #api, "and " .. tostring(order[#api + 1]) .. " after the last")
end

function cases.EachEntryIsOfItsKind()
    local faults = {}
    for _, entry in ipairs(api) do
        local path, kind = entry[1], entry[2]
        local value = at(path)
        if kind == "F" then
            if type(value) ~= "function" then
                faults[#faults + 1] = path .. " is no callback constructor"
            end
        elseif type(value) ~= "table" or typeof(value) == nil then
            faults[#faults + 1] = path .. " is no class table"
        else
            local members = getmetatable(value)
            local constructs = ownerOf(members, "New") ~= nil
            if constructs ~= (kind == "N") then
                faults[#faults + 1] = path .. (constructs and " has" or " lacks") .. " a constructor"
            end
            if kind == "E" and not rawget(members, "IntToEnum") then
                faults[#faults + 1] = path .. " has no IntToEnum"
            end
        end
    end
    noFaults(faults)
end

function cases.EachFrameworkClassHasItsBase()
    local faults = {}
    for _, entry in ipairs(api) do
        local path, kind = entry[1], entry[2]
        local framework = not (path:find("^Runtime%.") or path:find("^Engine%.") or path:find("^Skeletal%."))
        if framework and (kind == "C" or kind == "N") then
            local base = rawget(getmetatable(at(path)), ".base")
            local got = base and base[".name"] or "none"
            local wanted = bases[path] or root
            if got ~= wanted then
                faults[#faults + 1] = path .. " has the base " .. got .. ", not " .. wanted
            end
        end
    end
    noFaults(faults)
end

function cases.TheFrameworksClassesHoldTheirMembers()
    local faults = {}
    for _, entry in ipairs(api) do
        local path = entry[1]
        if entry[3] then
            local members = getmetatable(at(path))
            for _, word in ipairs(words(entry[3])) do
                checkFunction(faults, path, members, word.name)
            end
            for _, word in ipairs(words(entry[4])) do
                checkVariable(faults, path, members, word.name, word.mark)
            end
        end
    end
    noFaults(faults)
    local kinds = 0
    for _ in pairs(getmetatable(LuaFramework.LuaClassFunc)[".get"]) do
        kinds = kinds + 1
    end
    assert(kinds == 81, kinds)
end

return cases
