/*
 * Checks how models reach binders, and when binders write values to labels or fire events. A model
 * arrives by one of several routes: handed over directly, passed on by a context, found in the
 * registry by class name, or given by a UI component to the binders below it. Some tests tell a
 * push from silence by first overwriting the label with a marker text, others by changing the
 * model again, so the order of steps within a test matters.
 */
#include "canvas/rect_transform.h"
#include "reflect/member.h"
#include "support/engine_test.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/binding/binding_context.h"
#include "ui/binding/event_list_binders.h"
#include "ui/binding/text_binders.h"
#include "ui/dice_model.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins;

using BindingTest = EngineTest;

// The active state is set before the components are added, so with `active` false they join an
// object that is already inactive.
Ref<Text> Label(const std::string& name, bool active = true) {
    const auto object = New<SceneObject>(name);
    object->SetActive(active);
    object->AddComponent<RectTransform>();
    return object->AddComponent<Text>();
}

TEST_F(BindingTest, AContextHandsItsModelToItsBindersAndRelaysEveryChange) {
    const Ref<Text> label = Label("Score");
    const Ref<TextBinder> binder = label->sceneObject().AddComponent<TextBinder>();
    binder->LabelBinding->MemberName = "Score";
    binder->FormatString = "Score: {0}";
    const Ref<BindingContext> context = Spawn<BindingContext>("Context");
    const Ref<TextBinder> gone = Label("Gone")->sceneObject().AddComponent<TextBinder>();
    // The destroyed binder and the null entry stand before the live one, so the context has to get
    // past both to reach it.
    context->BinderLst = {Weak<BindingBase>(gone), nullptr, Weak<BindingBase>(binder)};
    Destroy(Ref<SceneObject>(gone->sceneObject()));
    RunFrames();

    const Ref<DiceModel> model = New<DiceModel>();
    model->SetScore(4);
    context->SetModel(model);
    EXPECT_EQ(label->GetText(), "Score: 4");
    EXPECT_EQ(std::tuple(context->ModelType, context->ModelFullName, context->ModelNamespace),
              std::tuple("DiceModel", "Testing.DiceModel", "Testing"));
    EXPECT_EQ(context->GetDataType().Get(), &TypeOf<DiceModel>());
    model->SetScore(12);
    EXPECT_EQ(label->GetText(), "Score: 12");

    // A text that no score can produce: if it is still there after a step, nothing was pushed.
    label->SetText("kept");
    context->SetModel(model);
    binder->SetModel(model);
    EXPECT_EQ(label->GetText(), "Score: 12") << "the context sets the model again; the binder pushes";
    label->SetText("kept");
    binder->SetModel(model);
    EXPECT_EQ(label->GetText(), "kept") << "the same model twice pushes once";

    context->SetModel(nullptr);
    // The binder has let go of the model, so the label must not turn to `Score: 13`. The context,
    // by contrast, keeps the class name of its last model.
    model->SetScore(13);
    EXPECT_EQ(label->GetText(), "kept");
    EXPECT_FALSE(binder->Model());
    EXPECT_EQ(context->ModelType, "DiceModel");
}

TEST_F(BindingTest, ASelfBindingTextShowsTheRegistrysModelAtItsFirstFrameOnly) {
    const Ref<MarkedDice> model = New<MarkedDice>();
    model->SetScore(7);
    const Ref<Text> label = Label("Score");
    label->SetColor(Color::White());
    const auto object = Ref<SceneObject>(label->sceneObject());
    // Inactive while the class name and the member name are filled in, so that the binder has both
    // by the time it becomes active.
    object->SetActive(false);
    const Ref<ZqTextBinder> binder = object->AddComponent<ZqTextBinder>();
    binder->ModelType = "MarkedDice";
    binder->LabelBinding->MemberName = "Score";
    object->SetActive(true);
    RunFrames();
    EXPECT_EQ(label->GetText(), "7");
    model->SetScore(8);
    EXPECT_EQ(label->GetText(), "7") << "a registry model is not followed";
    // Unlike the registry lookup, a model handed over directly is followed: the change to 8 was
    // not shown, the change to 9 is.
    binder->SetModel(model);
    model->SetScore(9);
    EXPECT_EQ(label->GetText(), "9");
    // The test names no member for the colour binding, so none of the pushes may touch the colour
    // set at the start.
    EXPECT_EQ(label->GetColor(), Color::White());
}

TEST_F(BindingTest, ABinderOnAnInactiveObjectGetsItsValuesOnceAndDoesNotFollow) {
    const Ref<DiceModel> model = New<DiceModel>();
    const Ref<Text> label = Label("Score");
    const Ref<ZqTextBinder> binder = label->sceneObject().AddComponent<ZqTextBinder>();
    binder->LabelBinding->MemberName = "Label";
    // Switched off after the binder is added but before it gets its model, which is the order
    // under test.
    label->sceneObject().SetActive(false);
    model->SetLabel("first");
    binder->SetModel(model);
    // `Score` is the name of the label's object here; the bound member is `Label`.
    EXPECT_THAT(messages, testing::Contains("ObserverList binding false for Score"));
    EXPECT_EQ(label->GetText(), "first");
    model->SetLabel("second");
    EXPECT_EQ(label->GetText(), "first");
}

TEST_F(BindingTest, AUIComponentGivesItsModelToTheBindersOfThatClassBelowIt) {
    const Ref<ZqFrame::ZqUIBehaviour> panel = Spawn<ZqFrame::ZqUIBehaviour>("Panel");
    // Inactive on purpose: the panel's search must reach binders on inactive objects too.
    const auto wanted = Label("Wanted", false);
    wanted->transform().SetParent(Ref<Transform>(panel->transform()));
    const Ref<ZqTextBinder> dice = wanted->sceneObject().AddComponent<ZqTextBinder>();
    dice->ModelFullName = "ZqPlugins.ObservableObject";
    const auto other = Label("Other");
    other->transform().SetParent(Ref<Transform>(panel->transform()));
    const Ref<ZqTextBinder> stranger = other->sceneObject().AddComponent<ZqTextBinder>();
    stranger->ModelFullName = "Testing.Elsewhere";
    const Ref<DiceModel> model = New<DiceModel>();
    panel->SetBindersModel(model);
    EXPECT_EQ(dice->Model().Get(), static_cast<IObservableModel*>(model.Get()))
        << "a base class's name matches";
    EXPECT_FALSE(stranger->Model());
    // The test does not look at the console's errors; taking them keeps the fixture's destructor
    // from failing it over them.
    TakeErrors();
}

TEST_F(BindingTest, EverySelfBindingBinderListsItsInfosInTheSharedList) {
    const Member* shared = TypeOf<ZqModelBinder>().FindMember("bindingLst");
    ASSERT_TRUE(shared) << "scripts reach the shared list";
    EXPECT_TRUE(shared->IsStatic());

    const Ref<ZqTextBinder> text = Label("Score")->sceneObject().AddComponent<ZqTextBinder>();
    const std::vector<Ref<BindingInfo>> infos = text->GetBindingInfos();
    // The list is static and shared by all such binders, so it is compared right after the call
    // that filled it. The order label, colour, font is part of the check.
    EXPECT_EQ(ZqModelBinder::bindingLst, infos);
    EXPECT_EQ(infos,
              (std::vector<Ref<BindingInfo>>{text->LabelBinding, text->ColorBinding, text->FontBinding}));

    const Ref<ZqEventListBinder> event = Spawn<ZqEventListBinder>("Event");
    EXPECT_EQ(event->GetBindingInfos(), std::vector<Ref<BindingInfo>>{event->EventBinding});
    // One entry and not four: the text binder's three infos must be gone before the event binder's
    // own is listed.
    EXPECT_EQ(ZqModelBinder::bindingLst, std::vector<Ref<BindingInfo>>{event->EventBinding})
        << "emptied first";
}

TEST_F(BindingTest, AnEventBinderFiresOnEveryChangeAfterTheFirstValue) {
    const Ref<EventListBinder> binder = Spawn<EventListBinder>("Event");
    int fired = 0;
    binder->eventAction->AddListener([&] { ++fired; });
    binder->EventBinding->MemberName = "Score";
    const Ref<BindingContext> context = Spawn<BindingContext>("Context");
    context->BinderLst = {Weak<BindingBase>(binder)};
    const Ref<DiceModel> model = New<DiceModel>();
    context->SetModel(model);
    EXPECT_EQ(fired, 0) << "the first value is only remembered";
    // The value that came with `SetModel` fires nothing and the two changes fire once each, which
    // makes 2 and not 3.
    model->SetScore(1);
    model->SetScore(2);
    EXPECT_EQ(fired, 2);
}

} // namespace
} // namespace Testing
