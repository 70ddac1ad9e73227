#pragma once

#include "input/event_handlers.h"
#include "runtime/event.h"
#include "ui/binding/binding_base.h"
#include "ui/binding/cammands_ext.h"
#include "ui/binding/zq_model_binder.h"

namespace ZqPlugins {

/// Runs the commands that its `BindingContext` gives it under its command name.
class ZQ_CLASS CammandBinder : public BindingBase {
public:
    /// Its `MemberName` is the command name.
    Engine::Ref<BindingInfo> CmdBinding = Engine::New<BindingInfo>("Cammand");
    /// The commands to run, given and taken back by the binder's `BindingContext`.
    Engine::Event<void(), CammandTag> CmdHandler;

    ZQ_PROPERTY const std::string& Cammand() const { return CmdBinding->MemberName; }
    /// Runs every command it holds, in the order they were added.
    virtual void Execute();
    void OnBindingMessage(const Engine::Ref<ObservableMessage>&) override {}

protected:
    void Init() override;
    void OnTeardown() override { CmdHandler.Clear(); }

private:
    bool IsInit = false;
};

/// Runs its commands on every click of its object.
class ZQ_CLASS ClieckEvtBinder : public CammandBinder, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData&) override { Execute(); }
};

/// A self-binding element that runs commands: it names the provider whose commands it runs.
class ZQ_CLASS IZqCmdBinding {
public:
    virtual ~IZqCmdBinding() = default;
    ZQ_PROPERTY virtual Engine::Ref<ICammandProvider> CmdProvider() const = 0;
};

/// Runs the command of its name of the provider set on it, else of the registry's provider of its class,
/// looked up at every run.
class ZQ_CLASS ZqCammandBinder : public ZqBindingContext, public IZqCmdBinding {
public:
    std::string cmdMemberName;

    ZQ_PROPERTY const std::string& Cammand() const { return cmdMemberName; }
    ZQ_PROPERTY void SetCammand(std::string name) { cmdMemberName = std::move(name); }
    ZQ_PROPERTY Engine::Ref<ICammandProvider> CmdProvider() const override { return _CmdProvider; }
    ZQ_PROPERTY void SetCmdProvider(Engine::Ref<ICammandProvider> provider) {
        _CmdProvider = std::move(provider);
    }
    ZQ_PROPERTY const Engine::Type& BindingBaseType() const override;

    virtual void Execute();

private:
    Engine::Ref<ICammandProvider> _CmdProvider;
};

class ZQ_CLASS ZqClickEvtBinder : public ZqCammandBinder, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData&) override { Execute(); }
};

/// Runs a provider's commands by the name that an authored event passes.
class ZQ_CLASS ZqCommandBridge : public Engine::Behaviour {
public:
    ZQ_PROPERTY void SetCommandProvider(Engine::Ref<ICammandProvider> provider) {
        _commandProvider = std::move(provider);
    }

    /// A name the provider lacks is a warning; without a provider nothing happens.
    void Execute(const std::string& str);

private:
    Engine::Ref<ICammandProvider> _commandProvider;
};

} // namespace ZqPlugins
