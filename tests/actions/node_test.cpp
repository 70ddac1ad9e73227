/*
 * Checks how a CCNode passes position, scale, visibility, opacity and colour on to the scene
 * object bound to it, and what it still reports without one. The fixture supplies the node, the
 * object and the frame stepping. CombineGameObject makes the binding, so it comes before the
 * setters whose effect on an object is checked. Other tests cover child order and tags, pausing
 * and cleaning up scheduled work, and two ways of fading a graphic.
 */
#include "actions/action_fixture.h"
#include "actions/interval/cc_color_actions.h"
#include "actions/interval/cc_sprite_alpha.h"
#include "actions/nodes/test_alpha.h"
#include "canvas/canvas_group.h"
#include "canvas/image.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;

using NodeTest = ActionTest;

TEST_F(NodeTest, SettersWriteTheBoundObjectAndKeepWhatTheyDoNotSet) {
    // The z values 7 and 3 differ from any default, so a two-dimensional setter that overwrote z
    // would show.
    object->transform().SetLocalPosition({1, 2, 7});
    object->transform().SetLocalScale({1, 1, 3});
    node->CombineGameObject(object);
    node->SetPosition({3, 4});
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(3, 4, 7));
    node->SetPosition3D({3, 4, 5});
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(3, 4, 5));
    EXPECT_EQ(node->Position(), CCPoint(3, 4));
    node->SetPositionX(9);
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(9, 4, 5));

    // One angle is written to all three Euler axes, not to z alone.
    node->SetRotation(30);
    const Vector3 angles = object->transform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 30, 1e-3f);
    EXPECT_NEAR(angles.y, 30, 1e-3f);
    EXPECT_NEAR(angles.z, 30, 1e-3f);
    EXPECT_EQ(node->Rotation(), 30);

    node->SetScale(2);
    EXPECT_EQ(object->transform().LocalScale(), Vector3(2, 2, 3));
    // The expected y is 1 and not the 2 that SetScale left, so setting x this way does not keep
    // the earlier y, although z stays 3.
    node->SetScaleX3D(4);
    EXPECT_EQ(object->transform().LocalScale(), Vector3(4, 1, 3));

    node->SetSkewX(10);
    EXPECT_EQ(node->SkewX(), 10);
}

TEST_F(NodeTest, VisibilityFollowsTheObjectsOwnFlag) {
    const Ref<SceneObject> parent = New<SceneObject>("Parent");
    const Ref<SceneObject> child = New<SceneObject>("Child", parent->transform());
    // With the parent off, the child is inactive in the hierarchy whatever its own flag says, so
    // the checks after SetVisible read ActiveSelf.
    parent->SetActive(false);
    const Ref<CCNode> childNode = New<CCNode>();
    childNode->CombineGameObject(child);
    EXPECT_FALSE(childNode->Visible());
    childNode->SetVisible(true);
    EXPECT_TRUE(child->ActiveSelf());
    childNode->SetVisible(false);
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(NodeTest, AnUnboundOrDestroyedBindingOnlyKeepsTheCache) {
    const Ref<CCNode> loose = New<CCNode>();
    // A node that was never bound reports invisible and scale 0, yet it still remembers a position
    // given to it.
    EXPECT_FALSE(loose->Visible());
    EXPECT_EQ(loose->Scale(), 0);
    loose->SetPosition({5, 5});
    EXPECT_EQ(loose->Position(), CCPoint(5, 5));

    DestroyImmediate(object);
    node->SetPosition({8, 8});
    EXPECT_EQ(node->Position(), CCPoint(8, 8));
    EXPECT_EQ(node->gameObject(), nullptr);
    // After binding to null the node reports visible and scale 1, unlike the never bound node
    // above.
    node->CombineGameObject(nullptr);
    EXPECT_TRUE(node->Visible());
    EXPECT_EQ(node->Scale(), 1);
}

TEST_F(NodeTest, ColourNodesKeepOpacityAndColour) {
    node->SetOpacity(128);
    node->SetColor(CCColor3B::Red());
    EXPECT_EQ(node->DisplayedOpacity(), 128);
    EXPECT_EQ(node->DisplayedColor(), CCColor3B::Red());
    EXPECT_FALSE(node->IsOpacityModifyRGB());
    node->Init();
    EXPECT_EQ(node->Opacity(), 255);
    EXPECT_EQ(node->Color(), CCColor3B::White());
}

TEST_F(NodeTest, OrderTagsAndScheduling) {
    const Ref<CCNode> a = New<CCNode>();
    const Ref<CCNode> b = New<CCNode>();
    EXPECT_EQ(a->Compare(a, a), 0);
    node->ReorderChild(a, 1);
    node->ReorderChild(b, 1);
    // Both children have order 1, so the tie goes to the one that was ordered first.
    EXPECT_EQ(node->Compare(a, b), -1);
    EXPECT_EQ(node->Compare(b, a), 1);

    EXPECT_EQ(node->GetChildByTag(3), nullptr);
    // The arguments are the child, its old tag and its new one. Two children may share a tag; the
    // lookup then finds the one registered first, and b turns up once a has moved to tag 4.
    node->ChangedChildTag(a, -1, 3);
    node->ChangedChildTag(b, -1, 3);
    EXPECT_EQ(node->GetChildByTag(3), a);
    node->ChangedChildTag(a, 3, 4);
    EXPECT_EQ(node->GetChildByTag(3), b);

    int ticks = 0;
    node->Schedule([&](float) { ++ticks; });
    node->PauseSchedulerAndActions();
    RunFrames(3);
    EXPECT_EQ(ticks, 0);
    node->ResumeSchedulerAndActions();
    RunFrames(3);
    // Three frames give two ticks because the first frame after resuming only arms the timer; the
    // paused frames did not arm it.
    EXPECT_EQ(ticks, 2);
    node->Unschedule(nullptr);
    node->Cleanup();
    RunFrames();
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, ANodeRefusesToLoseItsManagerOrSchedulerSoThatItCanAlwaysBeCleaned) {
    int ticks = 0;
    node->Schedule([&](float) { ++ticks; });
    node->RunAction(New<Recorder>(5));
    // Both setters refuse null before changing anything, so the node keeps the shared instances
    // that Cleanup needs to remove its timers and actions.
    EXPECT_THROW(node->SetActionManager(nullptr), ArgumentError);
    EXPECT_THROW(node->SetScheduler(nullptr), ArgumentError);
    EXPECT_EQ(node->ActionManager(), ZqActionBehaviour::GetActionManagerInstance());
    EXPECT_EQ(node->Scheduler(), ZqActionBehaviour::GetSchedulerInstance());
    EXPECT_EQ(node->NumberOfRunningActions(), 1);

    node->Cleanup();
    RunFrames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(NodeTest, OpacityGoesToACanvasGroupAndColourToEveryActiveGraphic) {
    const Ref<Image> own = object->AddComponent<Image>();
    const Ref<Image> child = New<SceneObject>("Child", object->transform())->AddComponent<Image>();
    child->SetColor({1, 1, 1, 0.5f});
    const Ref<SceneObject> hidden = New<SceneObject>("Hidden", object->transform());
    const Ref<Image> skipped = hidden->AddComponent<Image>();
    hidden->SetActive(false);

    node->SetOpacity(128);
    const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    // Opacity lands on the group and not on the graphics: 128 / 255 is about 0.502, while the
    // images below keep alpha 1. The test adds no group itself, so SetOpacity has to provide it.
    EXPECT_FLOAT_EQ(group->Alpha(), 128 / 255.0f);

    node->SetColor(CCColor3B::Red());
    EXPECT_EQ(own->GetColor(), Color(1, 0, 0, 1));
    // The child's earlier alpha of 0.5 is replaced as well, since the whole colour is written.
    EXPECT_EQ(child->GetColor(), Color(1, 0, 0, 1));
    // The graphic on the inactive object is passed over and stays white.
    EXPECT_EQ(skipped->GetColor(), Color::White());

    node->RunAction(New<CCFadeTo>(FrameLength, 0));
    RunFrames(3);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(NodeTest, TestAlphaFadesByOnePercentAFrame) {
    const Ref<Image> image = object->AddComponent<Image>();
    object->AddComponent<ZqAction::TestAlpha>();
    RunFrames(10);
    // Ten frames multiply the alpha by 0.99 ten times, which leaves about 0.904.
    EXPECT_NEAR(image->GetColor().a, std::pow(0.99f, 10.0f), 1e-4f);
}

TEST_F(NodeTest, ASpriteAlphaActionFadesItsRenderer) {
    const Ref<SpriteRenderer> renderer = New<SceneObject>("Sprite")->AddComponent<SpriteRenderer>();
    // The copy is what runs, so the renderer and the end alpha must survive Copy. The renderer
    // belongs to another object than the node.
    const Ref<CCAction> fade = New<CCActionSpriteAlpha>(1, 1, 0.2f, renderer)->Copy();
    fade->StartWithTarget(node);
    fade->Update(1);
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.2f);
    DestroyImmediate(renderer);
    // With its renderer destroyed the action must do nothing; an exception here would fail the
    // test.
    fade->Update(0.5f);
}

} // namespace
} // namespace Testing
