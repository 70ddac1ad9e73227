/*
 * Checks how a panel fills its marked properties from the objects below it, how marked classes are
 * registered by name, and how object lists look things up. Binding happens while the component is
 * being added, so a test builds the tree, and the list if there is one, before it adds the panel.
 * A list on the root replaces the search of the hierarchy. The registry is shared by all objects
 * and holds one entry for a class name.
 */
#include "bundle/asset.h"
#include "support/engine_test.h"
#include "ui/base/object_list.h"
#include "ui/binding/object_registor.h"
#include "ui/bound_panel.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using ZqPlugins::ObjectRegistor;

using UIBehaviourTest = EngineTest;

Ref<SceneObject> Child(const Ref<SceneObject>& parent, std::string name) {
    return New<SceneObject>(std::move(name), parent->transform());
}

/// Root
///   A
///     Deep        (found first: an earlier child's whole subtree comes before a later child)
///   Body
///     Deep
///   Title
///   Icon          (an image)
struct Tree {
    // Members are initialized in the order of declaration, and that order also sets the order of
    // the children. Moving Body above A would change which Deep a search by name finds first.
    Ref<SceneObject> root = New<SceneObject>("Root");
    Ref<SceneObject> a = Child(root, "A");
    Ref<SceneObject> aDeep = Child(a, "Deep");
    Ref<SceneObject> body = Child(root, "Body");
    Ref<SceneObject> bodyDeep = Child(body, "Deep");
    Ref<SceneObject> title = Child(root, "Title");
    Ref<SceneObject> icon = Child(root, "Icon");
    Ref<Image> image = icon->AddComponent<Image>();
};

TEST_F(UIBehaviourTest, CreationBindsMarkedPropertiesFromTheHierarchyOnce) {
    Tree tree;
    const Ref<BoundPanel> panel = tree.root->AddComponent<BoundPanel>();
    EXPECT_TRUE(panel->propertyInited());
    EXPECT_EQ(panel->Title.Get(), tree.title.Get());
    EXPECT_EQ(panel->Icon.Get(), tree.image.Get());
    // The panel gets the Deep under Body although the one under A comes first, because this
    // property is bound by a path and not by a plain name.
    EXPECT_EQ(panel->Deep.Get(), tree.bodyDeep.Get());

    // The once-only form changes nothing; the static form binds again.
    const Ref<SceneObject> other = Child(tree.root, "Other");
    const Ref<SceneObject> otherTitle = Child(other, "Title");
    panel->InitObjectProperty();
    EXPECT_EQ(panel->Title.Get(), tree.title.Get());
    // Only Title exists below the new root, so Title is replaced and Icon keeps the image it had.
    ZqUIBehaviour::InitObjectProperty(panel, other);
    EXPECT_EQ(panel->Title.Get(), otherTitle.Get());
    EXPECT_EQ(panel->Icon.Get(), tree.image.Get()) << "a name that is not found leaves its property";
}

TEST_F(UIBehaviourTest, ComponentPropertiesEmptyWhenTheFoundObjectLacksTheComponent) {
    Tree tree;
    const Ref<BoundPanel> panel = tree.root->AddComponent<BoundPanel>();
    Destroy(tree.image);
    // Destruction takes effect when frames run, so binding again before this would still find the
    // image.
    RunFrames();
    ZqUIBehaviour::InitObjectProperty(panel, tree.root);
    // This differs from a name that is not found: the Icon object is there but has no Image, so
    // the property is emptied instead of left alone.
    EXPECT_FALSE(panel->Icon);
}

TEST_F(UIBehaviourTest, AListOnTheRootBindsAloneInListOrderPassingOverDestroyedEntries) {
    Tree tree;
    const Ref<SceneObject> dead = Child(tree.root, "Title");
    const Ref<SceneObject> first = Child(tree.root, "Title");
    const Ref<SceneObject> second = Child(tree.root, "Title");
    const Ref<GameObjectList> list = tree.root->AddComponent<GameObjectList>();
    // The first living entry with the right name wins, so the null and the destroyed one are
    // passed over and first is bound. The tree's own Title is not in the list and is therefore no
    // candidate.
    list->GameObjectLst = {nullptr, Weak<SceneObject>(dead), Weak<SceneObject>(first),
                           Weak<SceneObject>(second), Weak<SceneObject>(tree.bodyDeep)};
    Destroy(dead);
    RunFrames();

    const Ref<BoundPanel> panel = tree.root->AddComponent<BoundPanel>();
    EXPECT_EQ(panel->Title.Get(), first.Get());
    EXPECT_FALSE(panel->Icon) << "the hierarchy is not searched when the root has a list";
    EXPECT_FALSE(panel->Deep) << "a path matches no entry of a list";
    EXPECT_EQ(list->Find("Deep").Get(), tree.bodyDeep.Get());
    EXPECT_FALSE(list->Find<Image>("Title"));
    // The array keeps all five entries, including the null and the destroyed one, which lookups
    // pass over.
    EXPECT_EQ(list->toArrayList().size(), 5u);
}

TEST_F(UIBehaviourTest, TheHierarchySearchNeverMatchesTheRootAndFindsPaths) {
    Tree tree;
    const Ref<Transform> root(tree.root->transform());
    EXPECT_FALSE(ZqUIBehaviour::FindTransform(root, "Root"));
    // The search goes depth first, so the plain name stops at A's Deep. The path is what reaches
    // the one under Body.
    EXPECT_EQ(ZqUIBehaviour::GetChild(root, "Deep").Get(), tree.aDeep.Get());
    EXPECT_EQ(ZqUIBehaviour::GetChild(root, "Body/Deep").Get(), tree.bodyDeep.Get());
    EXPECT_EQ(ZqUIBehaviour::GetChildComponent(root, "Icon", TypeOf<Image>()).Get(), tree.image.Get());
    EXPECT_FALSE(ZqUIBehaviour::GetChildComponent(root, "Title", TypeOf<Image>()));
    EXPECT_FALSE(ZqUIBehaviour::GetChild(root, "Nowhere"));
}

TEST_F(UIBehaviourTest, AModelNameMatchesTheClassAndItsBasesButNotTheRootClass) {
    const Type& panel = TypeOf<RegisteredPanel>();
    EXPECT_TRUE(ZqUIBehaviour::IsSameModel(panel.FullName(), panel));
    EXPECT_TRUE(ZqUIBehaviour::IsSameModel(TypeOf<ZqUIBehaviour>().FullName(), panel));
    // Object is a base of the panel too, but it is left out, since otherwise its name would match
    // any class.
    EXPECT_FALSE(ZqUIBehaviour::IsSameModel(TypeOf<Object>().FullName(), panel));
    EXPECT_FALSE(ZqUIBehaviour::IsSameModel("Nothing", panel));
}

TEST_F(UIBehaviourTest, MarkedClassesRegisterWhileAliveAndTheLastOneWins) {
    const Ref<RegisteredPanel> first = Spawn<RegisteredPanel>();
    const Ref<RegisteredPanel> second = Spawn<RegisteredPanel>();
    const Ref<BoundPanel> unmarked = Spawn<BoundPanel>();
    // A second object of the same class replaces the first in the registry and leaves a message,
    // which does not count as an error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(messages,
                testing::Contains(testing::HasSubstr("has exist same key in dictionay RegisteredPanel")));
    EXPECT_TRUE(second->registerState());
    EXPECT_FALSE(unmarked->registerState());
    EXPECT_EQ(ObjectRegistor::CmdObjsResistor()->GetInstance("RegisteredPanel").Get(), second.Get());
    EXPECT_FALSE(ObjectRegistor::CmdObjsResistor()->GetInstance("BoundPanel"));

    // The first one leaving takes the entry of its class name, whichever object it holds.
    Destroy(Ref<SceneObject>(first->sceneObject()));
    RunFrames();
    // The second panel is still alive but can no longer be looked up, because leaving removes the
    // entry by class name without comparing objects.
    EXPECT_FALSE(ObjectRegistor::CmdObjsResistor()->GetInstance("RegisteredPanel"));
    // Stored() still reaches the destroyed panel through the reference, so its cleared state can
    // be read.
    EXPECT_FALSE(first.Stored()->registerState());

    // Without a registry a marked class can still be created; it just stays unregistered.
    ObjectRegistor::SetCmdObjsResistor(nullptr);
    const Ref<RegisteredPanel> third = Spawn<RegisteredPanel>();
    EXPECT_FALSE(third->registerState());
}

TEST_F(UIBehaviourTest, AnObjectListNamesWhatItLacksAndWhatIsOfAnotherType) {
    const Ref<ObjectList> list = Spawn<ObjectList>();
    const Ref<TextAsset> text = New<TextAsset>();
    text->SetName("words");
    list->ObjectLst = {nullptr, text};
    EXPECT_EQ(list->Get<TextAsset>("words").Get(), text.Get());
    EXPECT_FALSE(list->Get<Sprite>("words"));
    EXPECT_FALSE(list->Get<TextAsset>("missing"));
    // The successful lookup logs nothing, and neither does the null entry. The wrong type gives
    // two messages and the missing name one, in the order of the calls.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("can not convert to asset type: Sprite",
                                                   testing::StartsWith("asset obj is: "),
                                                   "not find asset in ObjectList: missing"));
}

} // namespace
} // namespace Testing
