/*
 * Runs commands in two ways: `CammandBinder` raises an event that already holds its commands,
 * while `ZqCammandBinder` and `ZqCommandBridge` look a command up by name on a provider at each
 * run.
 */
#include "ui/binding/cammand_binders.h"

#include "runtime/console.h"
#include "ui/binding/object_registor.h"

namespace ZqPlugins {

void CammandBinder::Init() {
    if (IsInit) {
        return;
    }
    IsInit = true;
    // Without an action `BindingInfo::Wants` is false for every name, so no message is taken as
    // meant for this info.
    CmdBinding->Action = nullptr;
    CmdBinding->Filters = BindingFilter::Commands;
}

void CammandBinder::Execute() {
    CmdHandler();
}

const Engine::Type& ZqCammandBinder::BindingBaseType() const {
    return Engine::TypeOf<ICammandProvider>();
}

void ZqCammandBinder::Execute() {
    // A provider found in the registry stays in this local and is not stored, so a replacement is
    // picked up at the next run.
    Engine::Ref<ICammandProvider> provider = _CmdProvider;
    if (!provider) {
        const Engine::Ref<ObjectRegistorEntry>& providers = ObjectRegistor::CmdObjsResistor();
        provider = providers ? providers->GetInstance(ModelType).As<ICammandProvider>() : nullptr;
    }
    if (!provider) {
        return;
    }
    if (const ZqPlugins::Cammand command = CammandsExt::GetCammand(provider, cmdMemberName)) {
        command();
    }
}

void ZqCommandBridge::Execute(const std::string& str) {
    if (!_commandProvider) {
        return;
    }
    const ZqPlugins::Cammand command = CammandsExt::GetCammand(_commandProvider, str);
    if (!command) {
        Engine::Console::LogWarning(str + " : Command doesn't exist!");
        return;
    }
    command();
}

} // namespace ZqPlugins
