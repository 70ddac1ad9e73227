/*
 * Runs the asset service and the bundle manager beneath it through real frames, checking what
 * callers get back, when their callbacks come and what stays loaded afterwards. The usual course
 * is to pack a few bundles, start the service so that it reads their manifests, ask for assets and
 * run frames until the answers are in. Packing therefore comes before the start. The registry of
 * handles, the table of loaded bundles and the list of open bundles are reached through static
 * calls, so several tests look past the service at that shared state. Callbacks write to locals by
 * reference, which is why a test waits for them before it ends.
 */
#include "assets/asset_test.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/additional_bundles.h"
#include "assets/database/zq_asset_database.h"
#include "bundle/resources.h"
#include "core/log/diagnostic.h"
#include "engine/gadget.h"
#include "lua/lua_state.h"
#include "runtime/format.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

// With the ten templates below, this makes 20 * 10 toys and 20 notes, 220 addresses in all; the
// first test waits for exactly that number.
constexpr int BundleCount = 20;
constexpr int TemplatesPerBundle = 10;

/// Twenty bundles of ten templates that refer to a shared bundle, and a note in each.
Files Shelves() {
    // This one asset is what the Manual field of each template points at, so 200 toys in twenty
    // bundles lead to a single dependency.
    Files files = {{"bundles/shared/Manual.txt", "oil me"}};
    for (int bundle = 0; bundle < BundleCount; ++bundle) {
        files[Format("bundles/shelf{0}/Note.txt", bundle)] = Format("note {0}", bundle);
        for (int item = 0; item < TemplatesPerBundle; ++item) {
            // Doubled braces come out as single ones and {0} takes the item, so item 3 gives
            // {"components": {"Gadget": {"Count": 3, "Manual": "shared|Manual"}}}.
            files[Format("bundles/shelf{0}/Toy{1}.template", bundle, item)] = Format(
                R"({{"components": {{"Gadget": {{"Count": {0}, "Manual": "shared|Manual"}}}}}})", item);
        }
    }
    return files;
}

using AssetServiceTest = AssetTest;

// All requests are made before a single frame runs, so they have to compete for the channels and
// for the shared bundle.
TEST_F(AssetServiceTest, ManyLoadsShareTheChannelsReadEachBundleOnceAndCallBackOnce) {
    Pack(Shelves());
    StartService();
    // Taken after the start and before the first load, so that the comparison at the end counts
    // only what the loads below brought in.
    const int assetsBefore = Resources::LoadedAssetCount();

    // Keyed by address: the size tells how many addresses have answered, the value how often each
    // did. A repeated callback raises a value and not the size, so it needs its own check further
    // down.
    std::map<std::string, int> calls;
    std::vector<std::string> problems;
    for (int bundle = 0; bundle < BundleCount; ++bundle) {
        const std::string path = Format("shelf{0}", bundle);
        for (int item = 0; item < TemplatesPerBundle; ++item) {
            const std::string name = Format("Toy{0}", item);
            // The address is copied into the callback because path and name are gone once their
            // loop turn ends; the map and the list outlive the wait and can be held by reference.
            service->LoadAsset<Gadget>(path, name,
                                       [&, address = path + "|" + name](Ref<Gadget> toy, std::string) {
                                           ++calls[address];
                                           // Follows the reference into the shared bundle as well,
                                           // so a toy that is answered before its manual is there
                                           // counts as a problem.
                                           if (!toy || !toy->Manual || toy->Manual->Text() != "oil me") {
                                               problems.push_back(address);
                                           }
                                       });
        }
        service->LoadAssetBackground(path, "Note", TypeOf<TextAsset>(),
                                     [&, path](Ref<EngineObject> note, std::string) {
                                         ++calls[path + "|Note"];
                                         if (!note) {
                                             problems.push_back(path + "|Note");
                                         }
                                     });
    }

    // Peaks, sampled whenever RunUntil tests its condition, since the channel counts fall back
    // once the loads are done.
    int mostBusy = 0;
    int mostLow = 0;
    ASSERT_TRUE(RunUntil([&] {
        mostBusy = std::max(mostBusy, service->BusyChannelCount());
        mostLow = std::max(mostLow, service->LowPriorityChannelCount());
        // Both parts are needed: 200 toys plus 20 notes must have answered, and the service must
        // have nothing left to do.
        return calls.size() == 220u && !service->Loading();
    }));
    // Equality checks two things at once: the load filled every channel, and no sample saw more of
    // them busy than there are.
    EXPECT_EQ(mostBusy, AssetService::ChannelCount);
    // Twenty background notes are waiting. Some must get a channel while the samples are taken,
    // but no more than six at a time.
    EXPECT_GT(mostLow, 0);
    EXPECT_LE(mostLow, 6);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& entry) { return entry.second == 1; }));

    std::set<std::string> opened;
    for (const Ref<Bundle>& bundle : Resources::GetOpenBundles()) {
        // The insertion reports false for a name that is already in the set, which is how a bundle
        // opened twice shows up.
        EXPECT_TRUE(opened.insert(bundle->Name()).second) << bundle->Name() << " was read twice";
    }
    EXPECT_TRUE(opened.contains("shared"));
    // The set holds distinct names, so a count of 20 means that each shelf is open.
    EXPECT_EQ(
        std::ranges::count_if(opened, [](const std::string& name) { return name.starts_with("shelf"); }),
        BundleCount);

    // The service gives up its handles and the manager its bundles before the engine is asked to
    // unload what is unused. That last step is an operation of its own and needs frames to finish.
    service->UnloadUnusedAssetOrBundle();
    service->UnloadAssetBundleManager();
    const Ref<AsyncOperation> unloading = Resources::UnloadUnusedAssets();
    ASSERT_TRUE(RunUntil([&] { return unloading->IsDone(); }));
    EXPECT_EQ(Resources::LoadedAssetCount(), assetsBefore);
    EXPECT_TRUE(AssetService::Registry().empty());
}

TEST_F(AssetServiceTest, CallbacksComeInALaterPassAndFailuresAnswerNoAsset) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();

    std::vector<std::string> calls;
    // Writes the label and the path the callback received, or none when the asset is null. The
    // path is the bundle's, so a loaded Title is noted as "first:ui". The label is copied, as
    // record has returned long before the callback runs.
    const auto record = [&](std::string name) {
        return AssetLoadCallbackOf<TextAsset>([&calls, name](Ref<TextAsset> asset, std::string path) {
            calls.push_back(name + (asset ? ":" + path : ":none"));
        });
    };
    // An empty asset name is the exception to the later pass: it is answered inside the call, with
    // no asset, and no handle is returned.
    EXPECT_EQ(service->LoadTextAsset("ui", "", record("empty")), nullptr);
    EXPECT_THAT(calls, ElementsAre("empty:none"));
    calls.clear();

    // Two loads of one address share one handle, yet both callbacks are kept and run in the order
    // they were asked for.
    const Ref<LoadedAsset> first = service->LoadTextAsset("ui", "Title", record("first"));
    const Ref<LoadedAsset> second = service->LoadTextAsset("ui", "Title", record("second"));
    EXPECT_EQ(first, second);
    // Nothing may have been called from within LoadTextAsset itself; a caller can finish its own
    // set-up first.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    EXPECT_THAT(calls, ElementsAre("first:ui", "second:ui"));

    calls.clear();
    service->LoadTextAsset("ui", "Title", record("again"));
    EXPECT_TRUE(calls.empty()) << "An asset already loaded still calls back later.";
    // One frame is enough here, because nothing has to be read any more.
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("again:ui"));

    calls.clear();
    // Two different failures: the first bundle does not exist, the second exists but lacks the
    // asset. Both must still call back, and their order is left open.
    service->LoadTextAsset("nowhere", "Thing", record("missing"));
    service->LoadTextAsset("ui", "Nothing", record("absent"));
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    EXPECT_THAT(calls, testing::UnorderedElementsAre("missing:none", "absent:none"));
    TakeErrors();
}

TEST_F(AssetServiceTest, ANormalLoadJoinsABackgroundLoadOfTheSameAddress) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    std::vector<std::string> calls;
    service->LoadAssetBackground(
        "ui", "Title", TypeOf<TextAsset>(),
        [&](Ref<EngineObject> asset, std::string) { calls.push_back(asset ? "low" : "none"); });
    // One frame moves the background request out of the queue into a channel, which the next line
    // confirms; otherwise the join would be tested on a request that is still queued.
    RunFrames(1);
    ASSERT_EQ(service->LowPriorityChannelCount(), 1);
    service->LoadTextAsset("ui", "Title", [&](Ref<TextAsset> asset, std::string) {
        calls.push_back(asset ? "normal" : "none");
    });
    EXPECT_EQ(service->QueuedRequestCount(), 0) << "The request in its channel takes the callback.";
    ASSERT_TRUE(RunUntil([&] { return !service->Loading(); }));
    // Gives a surplus callback two more frames in which to show itself before the list is
    // compared.
    RunFrames(2);
    EXPECT_THAT(calls, ElementsAre("low", "normal"));
}

TEST_F(AssetServiceTest, ATypeClashIsReportedInTheTextOfWhereTheRequestWaits) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}, {"bundles/ui/Rules.txt", "three dice"}});
    StartService();
    const AssetLoadCallback ignore = [](Ref<EngineObject>, std::string) {};
    // No frame runs between these four calls, so each clash meets a request that has not been
    // served yet. For Title the second load is a normal one, for Rules a background one, and the
    // two report in different texts.
    service->LoadAssetBackground("ui", "Title", TypeOf<TextAsset>(), ignore);
    service->LoadAsset("ui", "Title", TypeOf<Gadget>(), ignore, false);
    service->LoadAssetBackground("ui", "Rules", TypeOf<TextAsset>(), ignore);
    service->LoadAssetBackground("ui", "Rules", TypeOf<Gadget>(), ignore);
    // Read before any frame runs, so the clash must be logged by the call that causes it.
    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr(":  load asset type error.... \n")) << "a normal load names no address";
    EXPECT_THAT(log, HasSubstr(":  load asset type error....  path:ui name:Rules\n"));
    ASSERT_TRUE(RunUntil([&] { return !service->Loading(); }));
    RunFrames(2);
}

TEST_F(AssetServiceTest, AHandleRevivedFromTheCacheTakesACallback) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    const Ref<LoadedAsset> cached = service->LoadAsset("ui", "Title", TypeOf<TextAsset>(), {}, true);
    ASSERT_TRUE(RunUntil([&] { return cached->IsLoaded(); }));
    // Holding the text keeps the asset itself alive after its handle is disposed; the new handle
    // below depends on that.
    const Ref<TextAsset> text = cached->GetAsset<TextAsset>();

    // The cache evicts the handle and it leaves the registry; a new handle of the address takes the living
    // asset back without a read.
    AssetCache& cache = LoadedAssetContainer::assetCache();
    cache.removeFromCache(cached);
    cache.recyceList.push_back(cached);
    EXPECT_TRUE(cached->IsDisposed());
    // The registry leads from the bundle path to the handles of its assets. While the old handle
    // is still listed there, a load of the address could be given that one and no new handle would
    // be made.
    AssetService::Registry().at("ui")->RemoveLoadedAsset("Title");
    bool called = false;
    const Ref<LoadedAsset> revived = service->LoadAsset(
        "ui", "Title", TypeOf<TextAsset>(), [&](Ref<EngineObject>, std::string) { called = true; }, false);
    // The handle must be a new one while the asset is the very same object.
    ASSERT_NE(revived, cached);
    EXPECT_EQ(revived->GetAsset<TextAsset>(), text);
    // The asset is already there, yet the callback still waits for the next frame.
    RunFrames(1);
    EXPECT_TRUE(called);
}

TEST_F(AssetServiceTest, AFullUnloadKeepsTheHandlesThatLoadsRevivedAfterTheirDisposal) {
    Pack({{"bundles/ui/Title.txt", "Welcome"},
          {"bundles/ui/Hint.txt", "Roll"},
          {"bundles/ui/Note.txt", "Hi"}});
    StartService();
    std::vector<Ref<LoadedAsset>> handles;
    for (const char* name : {"Title", "Hint", "Note"}) {
        handles.push_back(service->LoadTextAsset("ui", name, {}));
    }
    ASSERT_TRUE(RunUntil(
        [&] { return std::ranges::all_of(handles, [](const auto& handle) { return handle->IsLoaded(); }); }));

    // All three lose their last holder; then panels load two of them again, one of them synchronously.
    for (const Ref<LoadedAsset>& handle : handles) {
        // The count has to rise before it can fall: retaining and releasing takes it from 0 to 1
        // and back to 0, and reaching zero is what disposes the handle.
        ExtendRefCount::Retain(*handle);
        ExtendRefCount::Release(*handle);
        ASSERT_TRUE(handle->IsDisposed());
    }
    bool called = false;
    // The load of Title reports through its callback, which is awaited below, while Hint is there
    // as soon as its call returns.
    const Ref<LoadedAsset> title =
        service->LoadTextAsset("ui", "Title", [&](Ref<EngineObject>, std::string) { called = true; });
    const Ref<LoadedAsset> hint = service->LoadTextAssetSync("ui", "Hint");
    ASSERT_EQ(title, handles[0]) << "The address keeps its one handle.";
    ASSERT_EQ(hint, handles[1]);
    // Stands for the panels that now hold the handles. The unload has to go by these counts and
    // not by the earlier disposal.
    ExtendRefCount::Retain(*title);
    ExtendRefCount::Retain(*hint);
    ASSERT_TRUE(RunUntil([&] { return called; }));

    service->UnloadUnusedAssetOrBundle();
    for (const Ref<LoadedAsset>& held : {title, hint}) {
        EXPECT_TRUE(held->IsLoaded()) << held->AssetName << ": the panel's asset must stay.";
        EXPECT_EQ(service->GetLoadedAsset("ui", held->AssetName), held);
    }
    EXPECT_EQ(service->GetLoadedAsset("ui", "Note"), nullptr) << "The one nobody loaded again still goes.";
    // Gives back the two counts taken above, so that this test leaves no holder behind.
    ExtendRefCount::Release(*title);
    ExtendRefCount::Release(*hint);
}

TEST_F(AssetServiceTest, LoadAssetObjectsGoesOnPastAnAddressThatFails) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}, {"bundles/ui/Hint.txt", "Roll"}});
    StartService();
    // An optional tells a callback that has not come from one that came with an empty map.
    std::optional<OrderedMap<std::string, Ref<LoadedAsset>>> result;
    // The two faults differ: "ui|Gone" is a proper address without an asset, while "no bar" lacks
    // the separator and is no address at all.
    service->LoadAssetObjects(
        {{"title", "ui|Title"}, {"broken", "ui|Gone"}, {"bad", "no bar"}, {"hint", "ui|Hint"}},
        [&](OrderedMap<std::string, Ref<LoadedAsset>> loaded) { result = std::move(loaded); });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    std::vector<std::string> fields;
    for (const auto& [field, handle] : *result) {
        fields.push_back(field);
    }
    // Failed fields are left out, and the others keep the order in which they were given.
    EXPECT_THAT(fields, ElementsAre("title", "hint"));
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({HasSubstr("broken"), HasSubstr("bad")}));
}

TEST_F(AssetServiceTest, LoadAssetObjectsStoppedWithItsServiceLeavesALaterLoadSound) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    bool isCalled = false;
    service->LoadAssetObjects({{"title", "ui|Title"}},
                              [&](OrderedMap<std::string, Ref<LoadedAsset>>) { isCalled = true; });
    // Destroys the service while its routine still waits for the title; no frame has run since the
    // request.
    DestroyImmediate(service->sceneObject());
    StartService();
    // The same address, loaded by the next service, completes the request the stopped routine waited on.
    EXPECT_EQ(Load("ui", "Title").As<TextAsset>()->Text(), "Welcome");
    // Two more frames let a routine that had wrongly survived reach its callback.
    RunFrames(2);
    EXPECT_FALSE(isCalled);
    TakeErrors();
}

TEST_F(AssetServiceTest, LoadAssetObjectsPutsTheHandlesIntoAScriptTable) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}, {"bundles/ui/Hint.txt", "Roll"}});
    StartService();
    const Ref<LuaState> lua = New<LuaState>();
    // The chunk returns one table, so it is the first of the results.
    const Ref<LuaTable> table =
        lua->DoString("return {title = 'ui|Title', hint = 'ui|Hint', gone = 'ui|Gone'}")
            .at(0)
            .AsObject<LuaTable>();
    Ref<LuaTable> answered;
    service->LoadAssetObjects(table, [&](Ref<LuaTable> result) { answered = result; });
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(answered); }));
    // The table passed in is filled in place and handed back, not replaced by a new one.
    EXPECT_EQ(answered, table);
    const auto title = table->Get("title").AsObject<LoadedAsset>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetAsset<TextAsset>()->Text(), "Welcome");
    EXPECT_TRUE(table->Get("hint").AsObject<LoadedAsset>());
    // A field whose asset failed keeps the address string it had, so a script can tell it from a
    // handle.
    EXPECT_EQ(table->Get("gone").ToString(), "ui|Gone");
    TakeErrors();
}

TEST_F(AssetServiceTest, ABundleLoadCallsBackWithItsNameAndACountedReleaseKeepsItOpen) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    std::vector<std::string> answers;
    // The callback receives the bundle's name whether the read worked or not; only the AB of the
    // request tells the two apart.
    const Ref<AssetBundleLoadRequest> request =
        service->LoadAssetBundle("ui", [&](std::string name) { answers.push_back(name); });
    const Ref<AssetBundleLoadRequest> broken =
        service->LoadAssetBundle("nowhere", [&](std::string name) { answers.push_back(name); });
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(answers, testing::UnorderedElementsAre("ui", "nowhere"));
    EXPECT_TRUE(request->AB);
    EXPECT_FALSE(broken->AB);

    // Two releases answer one load. The count stops at 1, so the bundle remains listed, open and
    // usable.
    service->UnloadAssetBundle("ui");
    service->UnloadAssetBundle("ui");
    ASSERT_TRUE(AssetBundleManager::LoadedBundles().contains("ui"));
    EXPECT_EQ(AssetBundleManager::LoadedBundles().at("ui")->m_ReferencedCount, 1);
    EXPECT_TRUE(request->AB->Contains("Title"));
    TakeErrors();

    // Disposed twice, a request still goes back to its pool once and is handed out once.
    request->Dispose();
    request->Dispose();
    EXPECT_NE(AssetBundleLoadRequest::Get(), AssetBundleLoadRequest::Get());
    const Ref<AssetBundleLoadAllRequest> all = AssetBundleLoadAllRequest::Get();
    all->Dispose();
    all->Dispose();
    EXPECT_NE(AssetBundleLoadAllRequest::Get(), AssetBundleLoadAllRequest::Get());
}

TEST_F(AssetServiceTest, BundleCountsRiseWithEveryAskAndAReleaseNeverTakesThemBelowOne) {
    Pack({{"bundles/shared/Manual.txt", "oil me"},
          {"bundles/toy/Toy.template", R"({"components": {"Gadget": {"Manual": "shared|Manual"}}})"}});
    StartService();
    // Yields 0 for a bundle that is not in the table, which sets an unloaded bundle apart from one
    // whose count has reached its floor of 1.
    const auto count = [](const std::string& name) {
        const auto& loaded = AssetBundleManager::LoadedBundles();
        return loaded.contains(name) ? loaded.at(name)->m_ReferencedCount : 0;
    };
    // A second ask joins the pending read, and asks for the dependencies once more.
    AssetBundleManager::LoadAssetBundle("toy");
    AssetBundleManager::LoadAssetBundle("toy");
    ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsLoading("toy"); }));
    // The dependency is read on its own account, so it is waited for separately.
    ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsLoading("shared"); }));
    EXPECT_EQ(AssetBundleManager::GetAssetBundleDependencies("toy"), std::vector<std::string>{"shared"});
    EXPECT_EQ(count("toy"), 2);
    EXPECT_EQ(count("shared"), 2);

    // The bundle is open by now, so both counts go up within the call and no frame is needed.
    AssetBundleManager::LoadAssetBundle("toy");
    EXPECT_EQ(count("toy"), 3);
    EXPECT_EQ(count("shared"), 3);
    // Each pair is the expected count and the number of releases. From 3, one release gives 2; two
    // more give 1, the second changing nothing; five more leave it at 1. The dependency follows
    // step by step.
    for (const auto& [expected, release] : std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {1, 5}}) {
        for (int time = 0; time < release; ++time) {
            AssetBundleManager::UnloadAssetBundle("toy");
        }
        EXPECT_EQ(count("toy"), expected);
        EXPECT_EQ(count("shared"), expected);
    }

    // Unlike the counted release, this removes the bundles whatever their counts are.
    AssetBundleManager::UnloadAllAssetBundle();
    EXPECT_EQ(count("toy"), 0);
    AssetBundleManager::LoadAssetBundle("toy");
    EXPECT_TRUE(AssetBundleManager::IsLoading("toy")) << "a fresh read after a full unload";
    ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsLoading("toy"); }));
    // The count starts again from one ask instead of carrying on from before the unload.
    EXPECT_EQ(count("toy"), 1);
}

TEST_F(AssetServiceTest, OnlyAnAssetsRequestKeepsCallbacksThatTakeTheAssetAsItIs) {
    // The handle and its request are built by hand and completed by a direct call, so this test
    // needs neither bundles nor a running service.
    const auto handle = New<LoadedAsset>("ui", "Title", false);
    handle->SetAsset(New<TextAsset>());
    const auto request = New<TSAssetLoadRequestTyped>();
    request->SetUp("ui", "Title", TypeOf<TextAsset>(), {}, handle);
    std::vector<std::string> heard;
    const AssetLoadCallback kept = [&](Ref<EngineObject> asset, std::string path) {
        // Compares with the handle's own asset, so an instance or a copy would be noted as
        // changed.
        heard.push_back(path + (asset == handle->Asset() ? " as it is" : " changed"));
    };
    const AssetLoadCallback dropped = [&](Ref<EngineObject>, std::string) { heard.push_back("dropped"); };
    EXPECT_EQ(request->AddObjectCallback(kept), kept);
    request->AddObjectCallback(dropped);
    // Removal has to recognise the callback by equality, as the request is given the same callback
    // object a second time and no token.
    request->RemoveObjectCallback(dropped);
    request->DoDoneAction();
    EXPECT_THAT(heard, ElementsAre("ui as it is"));

    const Ref<AssetBundleLoadRequest> bundleRequest = AssetBundleLoadRequest::Get();
    // A bundle request has no single asset to hand over, so it refuses both adding and removing
    // such a callback by throwing.
    const auto refusal = testing::ThrowsMessage<InvalidOperationError>(
        HasSubstr("current asset load not support object callback"));
    EXPECT_THAT([&] { bundleRequest->AddObjectCallback(kept); }, refusal);
    EXPECT_THAT([&] { bundleRequest->RemoveObjectCallback(kept); }, refusal);
}

TEST_F(AssetServiceTest, AnOperationWhoseReadWasDroppedAsksForItsBundleAgain) {
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    bool called = false;
    Ref<EngineObject> loaded;
    service->LoadTextAsset("ui", "Title", [&](Ref<TextAsset> asset, std::string) {
        loaded = asset;
        called = true;
    });
    // One frame lets the request start reading its bundle; the check below makes sure that there
    // is a read to drop.
    RunFrames(1);
    ASSERT_TRUE(AssetBundleManager::IsLoading("ui"));
    // Makes the manager forget the pending read while the asset's operation still waits for it.
    AssetBundleManager::ClearLoadedState({"ui"});
    ASSERT_TRUE(RunUntil([&] { return called; }, 5));
    EXPECT_TRUE(loaded);

    // The dropped read's bundle is closed once it opens: it would leak, and shadow the one in use.
    const auto openUi = [] {
        return std::ranges::count_if(Resources::GetOpenBundles(),
                                     [](const Ref<Bundle>& bundle) { return bundle->Name() == "ui"; });
    };
    EXPECT_TRUE(RunUntil([&] { return openUi() == 1; }, 5)) << openUi() << " open";
    // The count must also hold two frames later, in case the dropped read opens its bundle late.
    RunFrames(2);
    EXPECT_EQ(openUi(), 1);
}

TEST_F(AssetServiceTest, ASceneLoadWhoseBundleReadWasDroppedAsksForItAgain) {
    Pack({{"bundles/scene/lobby/Lobby.scene", R"({"children": [{"name": "Lamp"}]})"}});
    StartService();
    RunFrames(1);
    service->loadLevel("scene/lobby", "Lobby");
    // The bundle read need not begin inside loadLevel, so the test waits until it is under way
    // before dropping it.
    ASSERT_TRUE(RunUntil([] { return AssetBundleManager::IsLoading("scene/lobby"); }, 5));
    AssetBundleManager::ClearLoadedState({"scene/lobby"});
    ASSERT_TRUE(RunUntil([&] { return !service->Loading(); }, 5)) << "the service would wait for ever";
    // Finding the object shows that the scene was really loaded, and not merely given up.
    EXPECT_TRUE(SceneObject::Find("Lamp"));
}

TEST_F(AssetServiceTest, ASceneLoadReadsItsBundleWhereverTheLocationDecisionFindsIt) {
    // The attic bundle is built as a separate download, and the package that the service starts on
    // holds only ui. The scene can thus be found nowhere but in the folders set up below.
    const std::filesystem::path download =
        PackDownload({{"bundles/scene/attic/Attic.scene", R"({"children": [{"name": "Chest"}]})"}}, 300011);
    const std::string bundle = ReadFile(download / "assets/AssetBundles/Android/scene/attic");
    // Written by hand so that it lists just this bundle and its one scene.
    const std::string manifest = "v=1\n\nscene/attic|0|" + std::string(32, '0') + "\nAttic,1\n";
    Pack({{"bundles/ui/Title.txt", "Welcome"}});
    StartService();
    const ScratchFolder extra;
    ZqAssetDatabase& database = ZqAssetDatabase::Instance();
    // Each case names a place and says how to attach and detach it. Attaching does nothing for the
    // cloud folder, where the scene has to be found without being registered by the test.
    const struct {
        std::string where;
        std::filesystem::path folder;
        std::function<void(const Ref<AdditionalBundles>&)> attach;
        std::function<void(const Ref<AdditionalBundles>&)> detach;
    } cases[] = {
        {"an additional folder", extra / "extra",
         [&](const Ref<AdditionalBundles>& folder) { database.AttachAdditionalBundles(folder); },
         [&](const Ref<AdditionalBundles>& folder) { database.DetachAdditionalBundles(folder); }},
        {"the cloud folder",
         AdditionalBundles::CombinePath(ZqAssetDatabase::GetCloudAssetBundleRootPath(), "scene/attic"),
         [](const Ref<AdditionalBundles>&) {},
         [&](const Ref<AdditionalBundles>& folder) { database.DetachCloudBundles(folder); }},
    };
    for (const auto& place : cases) {
        WriteFile(place.folder / "scene/attic", bundle);
        WriteFile(place.folder / "AssetDatabase.manifest", manifest);
        // The constructor takes the parent folder and the folder's own name apart, so the path of
        // the case is split here.
        const auto folder =
            New<AdditionalBundles>(place.folder.parent_path().string(), place.folder.filename().string());
        folder->Load();
        place.attach(folder);
        service->loadLevel("scene/attic", "Attic");
        ASSERT_TRUE(RunUntil([&] { return !service->Loading(); }, 10)) << place.where;
        const Ref<SceneObject> chest = SceneObject::Find("Chest");
        ASSERT_TRUE(chest) << place.where;
        // Removed before the next place is tried, or the search there could find the chest of this
        // round.
        DestroyImmediate(chest);
        place.detach(folder);
        // Without this the bundle would still count as loaded, and the next round would not have
        // to locate it again.
        AssetBundleManager::ClearLoadedState({"scene/attic"});
    }

    // A bundle that is nowhere is no fault: the stage goes without a scene, and the log says why.
    service->loadLevel("scene/nowhere", "Nowhere");
    ASSERT_TRUE(RunUntil([&] { return !service->Loading(); }, 10));
    // The log gives the scene in lower case: asked for as Nowhere, it appears as nowhere.
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()),
                HasSubstr("No bundle scene/nowhere holds the scene nowhere"));
}

} // namespace
} // namespace Testing
