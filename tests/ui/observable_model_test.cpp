/*
 * Exercises observable models from three sides: the messages they send, the registry that looks
 * them up by class name, and the conversion and binder code that reaches their members by name. A
 * change made through a model's setter goes to its observers as an ObservableMessage, which
 * Recorder flattens into text so that content and order can be compared together. The binder test
 * builds on the conversions checked just before it, since a command's argument may arrive in
 * another type than the member has. Errors are expected as log entries, except for text that is no
 * number, which throws.
 */
#include "support/engine_test.h"
#include "ui/binding/converter_helper.h"
#include "ui/binding/object_registor.h"
#include "ui/dice_model.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins;
using testing::ElementsAre;

using ObservableModelTest = EngineTest;

/// Every message that reaches it, as "id name value".
struct Recorder {
    std::vector<std::string> seen;
    // The handler captures this, so a Recorder must stay where it was built for as long as a model
    // may call it.
    ObservableMessageHandler handler{[this](Ref<ObservableMessage> message) {
        seen.push_back(std::to_string(message->ID) + " " + message->Name + " " + message->Value.ToString());
    }};
};

TEST_F(ObservableModelTest, OnlyARealChangeIsAnnouncedByNameOrByNumber) {
    const Ref<DiceModel> model = New<DiceModel>();
    Recorder recorder;
    model->AddObserver(recorder.handler);
    // The score already is 0, so this sends nothing; of the two calls with 3 below, the first
    // alone is announced.
    model->SetScore(0);
    model->SetScore(3);
    model->SetScore(3);
    EXPECT_FALSE(model->Set(model->label, std::string(), "Label"));
    EXPECT_TRUE(model->Set(model->label, std::string("six"), ""));
    model->NotifyUpdate(7, Value(1.5f));
    EXPECT_THAT(recorder.seen, ElementsAre("0 Score 3", "0  six", "7  1.5"));
    EXPECT_EQ(model->GetValue("Score"), Value(3));
}

TEST_F(ObservableModelTest, AnObserverThatChangesTheModelLeavesTheOuterChangeToTheRest) {
    const Ref<DiceModel> model = New<DiceModel>();
    Recorder first;
    // Handling "Score" sets the label from inside the outer notification. The nested message comes
    // back to this handler too, and the name check lets it pass without another change.
    const ObservableMessageHandler relabel([&](Ref<ObservableMessage> message) {
        if (message->Name == "Score") {
            model->SetLabel("scored");
        }
    });
    Recorder later;
    model->AddObserver(first.handler);
    model->AddObserver(relabel);
    model->AddObserver(later.handler);
    // The nested "Label" message runs through the whole observer list before the outer pass goes
    // on. An observer placed after relabel therefore hears of the label first and of the score
    // second.
    model->SetScore(5);
    EXPECT_THAT(first.seen, ElementsAre("0 Score 5", "0 Label scored"));
    EXPECT_THAT(later.seen, ElementsAre("0 Label scored", "0 Score 5"));
}

TEST_F(ObservableModelTest, TheRegistryHoldsTheLastModelOfAClassWithoutKeepingItAlive) {
    const Ref<MarkedDice> first = New<MarkedDice>();
    Ref<MarkedDice> second = New<MarkedDice>();
    const Ref<DiceModel> unmarked = New<DiceModel>();
    const Ref<ObjectRegistorEntry> models = ObjectRegistor::ModelObjsResistor();
    EXPECT_EQ(models->GetInstance<MarkedDice>("MarkedDice").Get(), second.Get());
    EXPECT_THAT(messages,
                testing::Contains(testing::HasSubstr("has exist same key in dictionay MarkedDice")));
    EXPECT_FALSE(models->GetInstance("DiceModel"));
    // This drops the last owning reference to the registered model. The first MarkedDice is still
    // alive, but its entry was replaced when the second was made, so the lookup finds nothing.
    second = nullptr;
    EXPECT_FALSE(models->GetInstance("MarkedDice")) << "the first is not brought back";
    EXPECT_TRUE(models->ObjectDict().empty());
}

TEST_F(ObservableModelTest, ValuesConvertToWhatAMemberExpects) {
    EXPECT_EQ(ConverterHelper::ConvertTo(&TypeOf<int>(), Value("3")), Value(3));
    EXPECT_EQ(ConverterHelper::ConvertTo(&TypeOf<std::string>(), Value(3)), Value("3"));
    EXPECT_EQ(ConverterHelper::ConvertTo(&TypeOf<bool>(), Value("True")), Value(true));
    EXPECT_EQ(ConverterHelper::ConvertTo(&TypeOf<double>(), Value("2.5")), Value(2.5));
    EXPECT_EQ(ConverterHelper::ConvertTo(&TypeOf<LogType>(), Value("Warning")), Value(LogType::Warning));
    // A target type with no conversion from text gives nil, and so does a nil input, whereas text
    // that cannot be parsed as the wanted number throws.
    EXPECT_TRUE(ConverterHelper::ConvertTo(&TypeOf<DiceModel>(), Value("3")).IsNil());
    EXPECT_TRUE(ConverterHelper::ConvertTo(&TypeOf<int>(), Value()).IsNil());
    EXPECT_THROW(ConverterHelper::ConvertTo(&TypeOf<int>(), Value("three")), FormatError);
}

TEST_F(ObservableModelTest, ABinderReadsCallsAndSetsMembersByName) {
    const Ref<DiceModel> model = New<DiceModel>();
    const Ref<ModelBinder> binder = New<ModelBinder>(model);
    // Arguments are converted to the member's type on the way in: 12 becomes the text "12" for
    // label, and the text "4" becomes the number 4 for Score.
    binder->Command("label", Value(12));
    EXPECT_EQ(model->label, "12");
    binder->Command("Score", Value("4"));
    EXPECT_EQ(model->Score(), 4);
    binder->Command("Reset");
    EXPECT_EQ(model->resets, 1);
    // Reading a method by name calls it with the converted argument: "7" becomes 7, and the result
    // is 14.
    EXPECT_EQ(binder->GetValue("Double", Value("7")), Value(14));
    EXPECT_TRUE(binder->GetValue("Missing").IsNil());
    EXPECT_THAT(TakeErrors(), ElementsAre("Member not found ! Missing Testing.DiceModel"));
    // After Dispose even a member that exists reads as nil.
    binder->Dispose();
    EXPECT_TRUE(binder->GetValue("Score").IsNil());
    TakeErrors();
}

} // namespace
} // namespace Testing
