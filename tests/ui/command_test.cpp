/*
 * Checks how a command name becomes a call on a provider, using DiceCommands, whose ran list
 * records which method was really invoked. Lookup is tested first on its own, then through the
 * components that use it: a binder fed by a context, one that looks in the registry, and a bridge
 * that is handed its provider.
 */
#include "support/engine_test.h"
#include "ui/binding/binding_context.h"
#include "ui/binding/cammand_binders.h"
#include "ui/binding/object_registor.h"
#include "ui/binding/reflection_ext.h"
#include "ui/dice_commands.h"
#include "ui/dice_model.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins;
using testing::ElementsAre;

using CommandTest = EngineTest;

TEST_F(CommandTest, ACommandIsTheFirstMethodMarkedWithItsExactName) {
    const Ref<DiceCommands> dice = New<DiceCommands>();
    // Two methods carry the mark "roll", and the first one listed is called. A name with no match,
    // or a null provider, yields an empty callable, so it has to be tested before it is called.
    CammandsExt::GetCammand(dice, "roll")();
    CammandsExt::GetCammand(dice, "quit")();
    EXPECT_FALSE(CammandsExt::GetCammand(dice, "Roll")) << "the method's own name plays no part";
    EXPECT_FALSE(CammandsExt::GetCammand(nullptr, "roll"));
    EXPECT_THAT(dice->ran, ElementsAre("Roll", "Quit"));
}

TEST_F(CommandTest, TheMarksOfAClassAndOfItsMethodsAreFoundByReflection) {
    const Ref<DiceCommands> dice = New<DiceCommands>();
    std::vector<std::string> marked;
    for (const Member* member : ReflectionExt::CmdMembers(*dice)) {
        marked.emplace_back(member->Name());
    }
    EXPECT_THAT(marked, ElementsAre("Roll", "RollAgain", "Quit"))
        << "in listing order, unmarked ones left out";
    const CmdAttribute* again = ReflectionExt::GetAttribute(Ref<Object>(dice), "RollAgain");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->CmdName, "roll");
    // A plain field and a name that does not exist both give null rather than an error.
    EXPECT_FALSE(ReflectionExt::GetAttribute(Ref<Object>(dice), "ran"));
    EXPECT_FALSE(ReflectionExt::GetAttribute(Ref<Object>(dice), "Missing"));
    EXPECT_TRUE(ReflectionExt::HasAttribute(TypeOf<MarkedDice>()));
    EXPECT_FALSE(ReflectionExt::HasAttribute(TypeOf<DiceModel>()));
}

TEST_F(CommandTest, ANewProviderTakesTheOldOnesCommandsAwaySoAClickRunsOne) {
    const auto object = New<SceneObject>("Button");
    const Ref<ClieckEvtBinder> binder = object->AddComponent<ClieckEvtBinder>();
    binder->CmdBinding->MemberName = "roll";
    const auto contextObject = New<SceneObject>("Context");
    // The object stays inactive while its binder list is filled, so the context first wakes with
    // the list in place.
    contextObject->SetActive(false);
    const Ref<BindingContext> context = contextObject->AddComponent<BindingContext>();
    context->BinderLst = {Weak<BindingBase>(binder)};
    contextObject->SetActive(true);

    const Ref<DiceCommands> first = New<DiceCommands>();
    const Ref<DiceCommands> second = New<DiceCommands>();
    context->SetCmdProvider(first);
    context->SetCmdProvider(second);
    binder->Execute();
    EXPECT_TRUE(first->ran.empty());
    EXPECT_THAT(second->ran, ElementsAre("Roll"));
    EXPECT_EQ(context->CmdTypeName, "DiceCommands");
    // A null provider takes the command away again, so the next Execute runs nothing and the count
    // stays at 1.
    context->SetCmdProvider(nullptr);
    binder->Execute();
    EXPECT_EQ(second->ran.size(), 1u);
}

TEST_F(CommandTest, ASelfBindingClickFindsItsProviderInTheRegistryAtEachRun) {
    const Ref<ZqClickEvtBinder> binder = Spawn<ZqClickEvtBinder>("Button");
    binder->ModelType = "DiceCommands";
    binder->SetCammand("quit");
    // Nothing is registered yet, so this run does nothing and logs nothing. The run after
    // AddInstance succeeds on the same binder, which shows the lookup is not settled once and
    // kept.
    binder->Execute();
    const Ref<DiceCommands> dice = New<DiceCommands>();
    ObjectRegistor::CmdObjsResistor()->AddInstance(dice);
    binder->Execute();
    EXPECT_THAT(dice->ran, ElementsAre("Quit"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CommandTest, ABridgeWarnsOfANameItsProviderLacks) {
    const Ref<ZqCommandBridge> bridge = Spawn<ZqCommandBridge>("Bridge");
    bridge->Execute("roll");
    EXPECT_TRUE(messages.empty()) << "without a provider nothing happens";
    const Ref<DiceCommands> dice = New<DiceCommands>();
    bridge->SetCommandProvider(dice);
    bridge->Execute("roll");
    // A missing provider is silent, but a provider without the named command is reported.
    bridge->Execute("fly");
    EXPECT_THAT(dice->ran, ElementsAre("Roll"));
    EXPECT_THAT(messages, testing::Contains("fly : Command doesn't exist!"));
}

} // namespace
} // namespace Testing
