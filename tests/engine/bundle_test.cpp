/*
 * Packs small content folders written as strings, loads the resulting bundles and scenes, and
 * compares what comes out with what went in. Most tests pack the same workshop content first and
 * then find its bundles through BundlePath. Faults in content surface as a FormatError thrown by
 * Pack, while faults at load time give a null or false result and a logged error, which the test
 * collects with TakeErrors.
 */
#include "bundle/resources.h"
#include "core/utils/cipher/zq_util.h"
#include "engine/gadget.h"
#include "scene/scene_manager.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using BundleTest = EngineTest;

// The folder below "bundles" names the bundle and the file names the asset. A reference is a path
// to an object, with an optional component after a colon, or "bundle|asset" for another bundle.
// The "." in Arm stands for the template's root, not for Arm, so Robot and Arm are partners of
// each other. The shop needs toys/wind_up, which in turn needs paper.
const Files Workshop = {
    {"bundles/paper/Manual.txt", "Turn the key."},
    {"bundles/toys/wind_up/Robot.template", R"({
        "components": {"Gadget": {
            "Count": 2, "Temper": "Angry", "Tint": "#ff000080", "Speed": 1.5, "Nickname": "Rob",
            "Curve": [[0, 0], [1, 10]], "Weights": {"arm": 2}, "Memo": {"Text": "oil me"},
            "Sockets": [{"Size": 4, "Plug": "Arm"}], "Partner": "Arm", "Manual": "paper|Manual",
            "Rang": [{"target": "Arm:Gadget", "method": "Add"}, {"target": "Arm", "method": "SetActive", "argument": false}]
        }},
        "children": [{"name": "Arm", "components": {"Transform": {"LocalPosition": [1, 2, 3]}, "Gadget": {"Partner": "."}}}]
    })"},
    {"bundles/shop/Window.template", R"({"components": {"Gadget": {"Partner": "toys/wind_up|Robot"}}})"},
    {"resources/Room.scene", R"({"children": [{"name": "Lamp", "components": {"Gadget": {"Partner": "Desk"}}},
                                              {"name": "Desk", "components": {"Gadget": {}}}]})"},
};

TEST_F(BundleTest, ATemplateLoadsEveryKindOfFieldAndItsClonePointsIntoItself) {
    Pack(Workshop);
    // Robot's Manual lies in this bundle, so it is loaded before the template that refers to it.
    Bundle::LoadFromFile(BundlePath("paper"));
    // The asset is packed as "Robot", so the lookup by "robot" also shows that case does not
    // matter.
    const Ref<Gadget> original = Bundle::LoadFromFile(BundlePath("toys/wind_up"))->Load<Gadget>("robot");
    EXPECT_FALSE(original->sceneObject().ActiveInHierarchy());
    // Set at run time on the template, and expected to be 0 in the clone: this field is not
    // carried over by Clone.
    original->Scratch = 1;

    const Ref<Gadget> clone = Clone(*original);
    const Ref<Transform> arm = clone->transform().Find("Arm");
    EXPECT_EQ(clone->Name(), "Robot(Clone)");
    EXPECT_EQ(std::tuple(clone->Count, clone->Temper, clone->Speed(), clone->Scratch),
              std::tuple(2, Gadget::Mood::Angry, 1.5f, 0));
    // The last pair of digits is the alpha, and hexadecimal 80 is 128.
    EXPECT_EQ(Color32(clone->Tint), Color32(255, 0, 0, 128));
    // The keys are (0, 0) and (1, 10), so halfway between them lies 5.
    EXPECT_EQ(clone->Curve.Evaluate(0.5f), 5);
    EXPECT_EQ(clone->Weights["arm"], 2);
    EXPECT_EQ(clone->Nickname, "Rob");
    EXPECT_EQ(clone->Memo->Text, "oil me");
    EXPECT_NE(clone->Memo, original->Memo);
    EXPECT_EQ(clone->Manual->Text(), "Turn the key.");
    EXPECT_EQ(arm->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(clone->Sockets.at(0).Plug, arm);
    EXPECT_EQ(clone->Partner->Partner, clone);

    // Ring calls both listeners. Add has no argument of its own and gets the 7, so Arm's Count
    // goes from 0 to 7, while SetActive uses its stored false. The original's partner stays at 0,
    // which shows that the clone's listeners were pointed at the clone's own Arm.
    clone->Ring(7);
    EXPECT_EQ(clone->Partner->Count, 7);
    EXPECT_FALSE(arm->sceneObject().ActiveSelf());
    EXPECT_EQ(original->Partner->Count, 0);
}

TEST_F(BundleTest, AnAssetIsUnloadedOnlyWhenNothingHoldsAnyPartOfIt) {
    Pack(Workshop);
    const auto paper = Bundle::LoadFromFile(BundlePath("paper"));
    const auto toys = Bundle::LoadFromFile(BundlePath("toys/wind_up"));
    // Only a component of the child is kept. Through its Partner it still leads to the root and
    // from there to the text in the other bundle.
    Ref<Gadget> arm = toys->Load<Gadget>("Robot")->Partner;
    const Weak<TextAsset> manual = arm->Partner->Manual;
    // Passing false drops the bundles but leaves the objects loaded from them alive, so their fate
    // depends on references alone.
    paper->Unload(false);
    toys->Unload(false);

    Resources::UnloadUnusedAssets();
    RunFrames();
    EXPECT_TRUE(arm && manual);

    // Empties the strong Ref and keeps a Weak one, so the second pass can be seen to free the
    // template and, with it, the text.
    const Weak<Gadget> freed = std::exchange(arm, nullptr);
    Resources::UnloadUnusedAssets();
    RunFrames();
    EXPECT_EQ(freed.StoredObject(), nullptr);
    EXPECT_EQ(manual.StoredObject(), nullptr);
}

TEST_F(BundleTest, LoadsOnAWorkerAndChecksTheCrc) {
    Pack(Workshop);
    const std::uint32_t crc = Crc32(AsBytes(ReadFile(BundlePath("paper"))));
    const std::string address =
        "jar:file://" + (scratch / "package").string() + "!assets/AssetBundles/Android/paper";
    // Both requests are under way before a frame runs. The wrong checksum must finish with a null
    // result and exactly one error, so the right one may not log anything.
    const auto wrong = Bundle::LoadFromFileAsync(address, crc + 1);
    const auto right = Bundle::LoadFromFileAsync(address, crc);
    RunFrames();
    EXPECT_TRUE(wrong->IsDone() && !wrong->Result());
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("paper"), HasSubstr("CRC"))));

    const auto request = right->Result()->LoadAssetAsync("Manual.txt", TypeOf<TextAsset>());
    RunFrames();
    ASSERT_TRUE(request->Result());
    // The name works with or without its extension and in either case, and both give the same
    // object.
    EXPECT_EQ(request->Result(), right->Result()->LoadAsset("manual"));
    EXPECT_FALSE(right->Result()->Load<SceneObject>("Manual"));
}

TEST_F(BundleTest, ThePackerListsDependenciesAndRepeatsItselfExactly) {
    Pack(Workshop, {}, 300010);
    const std::string database = ReadFile(BundlePath("AssetDatabase.manifest"));
    // A bundle's line holds its name, a number and 32 hex digits, followed by its assets with
    // their sizes: "Turn the key." is 13 bytes.
    EXPECT_THAT(database, testing::MatchesRegex(
                              "ResourceVersion=300010\n\npaper\\|[0-9]+\\|[0-9a-f]{32}\nManual,13\n.*"));
    EXPECT_EQ(ReadFile(scratch / "package/assets/Resource.ini"),
              "ResourceVersionName=0.30.0.10\nBaseVersionName=1.0.0\n");
    const auto manifest =
        Bundle::LoadFromFile(BundlePath("Android"))->Load<BundleManifest>("AssetBundleManifest");
    // The shop names toys/wind_up only, so finding paper here shows that dependencies are followed
    // through.
    EXPECT_THAT(manifest->GetAllDependencies("shop"), ElementsAre("paper", "toys/wind_up"));

    Pack(Workshop, {}, 300010);
    EXPECT_EQ(ReadFile(BundlePath("AssetDatabase.manifest")), database);
}

TEST_F(BundleTest, ThePackerStoresScriptsScrambled) {
    const std::string source = "return 'the script as written'";
    Pack({{"bundles/luascript/Init.lua", source}});
    Bytes stored = Bundle::LoadFromFile(BundlePath("luascript"))->Load<TextAsset>("Init.lua")->Content();
    // Scrambling keeps the length, so the size has to match even though the text must not.
    EXPECT_EQ(stored.size(), source.size());
    EXPECT_NE(AsText(stored), source);
    EXPECT_EQ(AsText(ZqFrame::ZqUtil::Decrypt(stored, std::nullopt)), source);
}

TEST_F(BundleTest, ThePackerNamesTheFileAndPlaceOfAFault) {
    const std::pair<Files, std::string> cases[] = {
        {{{"bundles/b/A.template", R"({"components": {"Gizmo": {}}})"}},
         "b/A.template: (root) > Gizmo: unknown component"},
        {{{"bundles/b/A.template",
           R"({"children": [{"name": "C", "components": {"Gadget": {"Cont": 1}}}]})"}},
         "C > Gadget > Cont: Testing.Gadget has no such field"},
        {{{"bundles/b/A.template", R"({"components": {"Gadget": {"Partner": "Leg"}}})"}},
         "Partner: there is no object at \"Leg\""},
        {{{"bundles/b/A.template", R"({"components": {"Gadget": {"Manual": "c|M"}}})"}},
         "there is no TextAsset at \"c|M\""},
        {{{"bundles/b/A.template", R"({"components": {"Gadget": {"Partner": "|A"}}})"}},
         "refers back to itself"},
        {{{"bundles/b/A.template", "{\n  oops"}}, "b/A.template: parse error at line 2"},
        {{{"bundles/b/A.template", std::string(100'000, '[')}}, "less deeply nested"},
        {{{"bundles/b/A.lua", "\nlocal = 1"}}, "b/A.lua:2:"},
        {{{"bundles/b/A.lua", ""}, {"bundles/b/ui/A.lua", ""}}, "a script of the same name"},
    };
    for (const auto& [content, complaint] : cases) {
        EXPECT_THAT([&] { Pack(content); }, testing::ThrowsMessage<FormatError>(HasSubstr(complaint)));
    }
    // Where the content folder lies is nobody's business but the machine's.
    EXPECT_THAT([&] { Pack({{"bundles/b/A.lua", "\nlocal = 1"}}); },
                testing::ThrowsMessage<FormatError>(testing::StartsWith("b/A.lua:2: ")));
}

TEST_F(BundleTest, ADamagedBundleGivesAnErrorOrTheRightContent) {
    Pack(Workshop);
    const Bytes whole = ToBytes(ReadFile(BundlePath("paper")));
    // Damages the file in two ways at each position: one byte inverted, which always changes it,
    // and the file cut off just before it, down to no bytes at all. A null bundle or a null asset
    // is accepted, but wrong text is not.
    for (std::size_t position = 0; position < whole.size(); ++position) {
        Bytes flipped = whole;
        flipped[position] ^= 0xFF;
        for (const Bytes& damaged : {flipped, Bytes(whole.begin(), whole.begin() + position)}) {
            const Ref<Bundle> bundle = Bundle::LoadFromMemory(damaged);
            if (const Ref<TextAsset> manual = bundle ? bundle->Load<TextAsset>("Manual") : nullptr) {
                EXPECT_EQ(manual->Text(), "Turn the key.");
            }
        }
    }
    EXPECT_GE(TakeErrors().size(), whole.size());
}

TEST_F(BundleTest, ASingleSceneLoadSparesOnlyMarkedObjects) {
    Pack(Workshop);
    const auto passing = New<SceneObject>();
    const auto staying = New<SceneObject>();
    EngineObject::DontDestroyOnLoad(staying);
    EXPECT_FALSE(SceneManager::LoadScene("Attic"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Attic")));
    // Also shows that the failed load of "Attic" destroyed nothing, although it asked for a single
    // scene.
    EXPECT_TRUE(SceneManager::LoadScene("Room", LoadSceneMode::Additive) && passing);

    const auto load = SceneManager::LoadSceneAsync("Room");
    RunFrames();
    // A Ref to a destroyed object tests false, even though the test still holds it.
    EXPECT_TRUE(load->IsDone() && staying && !passing);
    // These are the marked object, Lamp and Desk. Had the additively loaded Room survived, there
    // would be five.
    EXPECT_EQ(SceneManager::GetRootObjects().size(), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().Name, "Room");
    EXPECT_EQ(SceneObject::Find("/Lamp")->GetComponent<Gadget>()->Partner->Name(), "Desk");
}

} // namespace
} // namespace Testing
