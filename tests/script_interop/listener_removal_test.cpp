/*
 * Finds removers in the type registry that undo an adder and checks that each one it can drive
 * really takes a script's function off the host's list. Pairs are matched by name and must both
 * take a callback. A Lua module makes the calls from the names and a letter for each parameter;
 * the test then runs frames and collects garbage, and judges by which functions can still be
 * reached. Pairs that can't be driven are printed rather than failed, apart from a few that must
 * be driven.
 */
#include "reflect/member.h"
#include "reflect/type.h"
#include "scene/component.h"
#include "script_interop/script_test.h"

#include <optional>
#include <set>

namespace Testing {
namespace {

using namespace Engine;

/// A member that takes a script's function off a host list, and the member that puts it there.
struct RemovalPair {
    // Pointers found in the registry walk; a pair doesn't own them.
    const Type* type;
    const Method* adder;
    const Method* remover;

    std::string Name() const { return type->FullName() + "." + std::string(remover->Name()); }
};

/// The adder's name for a remover's: "RemoveX" and "AddX", "removeX" and "addX", "UnLoad" and "Load".
std::optional<std::string> AdderNameOf(std::string_view remover) {
    // "RemoveEvent" gives "AddEvent" and "UnLoad" gives "Load". A bare "Remove" gives nothing, as
    // something must follow the prefix. A chance match such as "Unit" to "it" does no harm, since
    // RemovalPairs drops a name without a matching adder.
    for (const auto& [removing, adding] :
         {std::pair<std::string_view, std::string_view>{"Remove", "Add"}, {"remove", "add"}, {"Un", ""}}) {
        if (remover.starts_with(removing) && remover.size() > removing.size()) {
            return std::string(adding) + std::string(remover.substr(removing.size()));
        }
    }
    return std::nullopt;
}

bool TakesCallback(const Method& method) {
    // Only a parameter that is itself a callback counts, not one inside a list or an optional.
    return std::ranges::any_of(method.Parameters(), [](const Parameter& parameter) {
        return parameter.type->Kind() == TypeKind::Delegate;
    });
}

const Method* FirstTakingCallback(const Type& type, std::string_view name) {
    for (const Method* method : type.FindMethods(name)) {
        if (TakesCallback(*method)) {
            return method;
        }
    }
    // Null covers both an unknown name and a name whose overloads take no callback.
    return nullptr;
}

/// Every remover of the registry that takes a callback and has an adder that takes one too.
std::vector<RemovalPair> RemovalPairs() {
    std::vector<RemovalPair> pairs;
    for (const Type* type : Type::All()) {
        if (!type->IsRegistered() || type->FullName().starts_with("Testing.")) {
            continue;
        }
        std::set<std::string_view> seen;
        for (const Ref<Member>& member : type->Members()) {
            const std::optional<std::string> adderName = AdderNameOf(member->Name());
            // The insertion comes last, so only methods with a possible adder are noted. A second
            // member of the same name fails to insert and is skipped, which keeps a pair from
            // being listed twice.
            if (member->Kind() != MemberKind::Method || !adderName || !seen.insert(member->Name()).second) {
                continue;
            }
            const Method* remover = FirstTakingCallback(*type, member->Name());
            const Method* adder = FirstTakingCallback(*type, *adderName);
            if (remover && adder) {
                pairs.push_back({type, adder, remover});
            }
        }
    }
    return pairs;
}

/// What the Lua side passes for each parameter.
std::string KindsOf(const Method& method) {
    // One letter for each parameter, in order: a string, a callback and a bool give "sfb". Other
    // kinds give '-', so that later letters keep their positions.
    std::string kinds;
    for (const Parameter& parameter : method.Parameters()) {
        switch (parameter.type->Kind()) {
        case TypeKind::Delegate:
            kinds += 'f';
            break;
        case TypeKind::String:
        case TypeKind::StringView:
            kinds += 's';
            break;
        case TypeKind::Integer:
        case TypeKind::Float:
        case TypeKind::Double:
            kinds += 'n';
            break;
        case TypeKind::Bool:
            kinds += 'b';
            break;
        default:
            kinds += '-';
        }
    }
    return kinds;
}

Ref<LuaTable> KindList(LuaState& lua, const Method& method) {
    const Ref<LuaTable> list = lua.NewTable();
    const std::string kinds = KindsOf(method);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Lua lists start at 1, hence the shift by one.
        list->Set(static_cast<double>(i + 1), std::string(1, kinds[i]));
    }
    return list;
}

class ListenerRemovalTest : public ScriptTest {
protected:
    /// "removed" when the remover missed, "" when it took the function off, or why the pair was not driven.
    std::string Drive(const RemovalPair& pair) {
        const Ref<LuaFunction> drive = lua->Require("listener_removal").AsObject<LuaFunction>();
        // Lua gets names and not method pointers, so the kind lists tell it which arguments to
        // make up. Their order here has to match the parameters of the module's function.
        const std::vector<Value> results =
            drive->Invoke({Value(pair.type->FullName()), Value(std::string(pair.adder->Name())),
                           KindList(*lua, *pair.adder), Value(std::string(pair.remover->Name())),
                           KindList(*lua, *pair.remover), Value(pair.remover->IsStatic()),
                           Value(pair.type->IsA(TypeOf<Component>()))});
        // The host lets go of callbacks on the main thread's next turn, and Lua of their functions when it
        // collects.
        for (int round = 0; round < 2; ++round) {
            // The frame comes before the collection, because Lua can't collect a function that the
            // host still holds.
            RunFrames(1);
            lua->CollectGarbage();
        }
        // A third result that isn't nil is an error raised during the calls, and the pair then
        // says nothing about removal.
        if (results.size() > 2 && !results[2].IsNil()) {
            return "it raised " + results[2].ToString();
        }
        // The first table holds names as values and the second as keys. A name in either one
        // counts as reached, whatever value the second table gives it.
        std::set<std::string> reached;
        for (const auto& [function, name] : results[0].AsObject<LuaTable>()->Entries()) {
            reached.insert(name.ToString());
        }
        for (const auto& [name, wasCalled] : results[1].AsObject<LuaTable>()->Entries()) {
            reached.insert(name.ToString());
        }
        // This is the control: if even the kept function can't be seen, the absence of "removed"
        // would prove nothing.
        if (!reached.contains("kept")) {
            return "the adder neither keeps nor calls the function";
        }
        return reached.contains("removed") ? "removed" : "";
    }
};

TEST_F(ListenerRemovalTest, EveryRemoverTakesAScriptsFunctionOffItsList) {
    std::set<std::string> driven;
    std::vector<std::string> notDriven;
    for (const RemovalPair& pair : RemovalPairs()) {
        const std::string outcome = Drive(pair);
        EXPECT_NE(outcome, "removed") << pair.Name() << " left the script's function on its list";
        // A remover that missed was still driven, so it fails above but is not listed as skipped
        // as well.
        if (outcome.empty() || outcome == "removed") {
            driven.insert(pair.Name());
        } else {
            notDriven.push_back(pair.Name() + ": " + outcome);
        }
    }
    // Takes away the errors that calling members with made-up arguments has logged.
    TakeErrors();
    // These must be driven whatever else is skipped; otherwise a change that left no pair drivable
    // would go unnoticed.
    for (const char* named :
         {"ZqFrame.SystemManager.RemoveTaskInMainThread", "kp.ProxySDK.RemoveTaskInMainThread",
          "kp.ProxySDK.RemoveEvent", "Engine.InputField.RemoveOnValidateInput",
          "ZqPlugins.ScriptBinding.DestroyListener.RemoveDestroyListener"}) {
        EXPECT_TRUE(driven.contains(named)) << named << " was not driven";
    }
    std::cout << "removal rule: " << driven.size()
              << " removers driven; not driven: " << testing::PrintToString(notDriven) << "\n";
}

} // namespace
} // namespace Testing
