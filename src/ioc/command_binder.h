#pragma once
// Binds signals to the commands their dispatches run. Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "ioc/command.h"
#include "ioc/command_sequence.h"
#include "ioc/connection.h"
#include "ioc/dispatch_arguments.h"
#include "ioc/injector.h"
#include "ioc/signal.h"
#include "ioc/type_name.h"

namespace ioc {

class CommandBinder;

class CommandBinding {
  public:
    CommandBinding(Injector& injector, CommandBinder& binder, std::type_index signalType);

    // Appends a command; each dispatch makes a fresh C.
    template <class C>
    CommandBinding& To() {
        static_assert(std::is_base_of_v<Command, C>, "bound commands derive from ioc::Command");
        static_assert(std::is_default_constructible_v<C>, "commands are made with their default constructor");
        Append(&MakeCommand<C>, TypeName<C>());
        return *this;
    }

    // Each command starts when the one before it has finished.
    CommandBinding& InSequence();
    // The binding is removed at its first dispatch (before its commands run).
    CommandBinding& Once();

    bool IsInSequence() const { return inSequence_; }
    bool IsOnce() const { return once_; }
    std::size_t CommandCount() const { return commands_->size(); }
    // The bound commands' type names, in order (for start-up checks and bug reports).
    const std::vector<std::string>& CommandNames() const { return commandNames_; }

    // Runs the commands for one dispatch.
    void Run(DispatchArguments arguments);

  private:
    friend class CommandBinder;

    template <class C>
    static std::shared_ptr<Command> MakeCommand() {
        return std::make_shared<C>();
    }
    void Append(detail::CommandFactory factory, std::string name);

    Injector& injector_;
    CommandBinder& binder_;
    std::type_index signalType_;
    // Replaced, never changed in place: sequences already running keep the list they started with.
    std::shared_ptr<const detail::CommandList> commands_;
    std::vector<std::string> commandNames_;
    bool inSequence_ = false;
    bool once_ = false;
    ScopedConnection connection_;
};

class CommandBinder {
  public:
    explicit CommandBinder(Injector& injector) : injector_(injector) {}
    // Sequences still waiting end here: their waiting commands are dropped unreleased, so that a
    // quit in the middle of a sequence frees what the commands hold.
    ~CommandBinder();
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    // The binding of SignalT, made at the first call. SignalT is bound in the injector as a
    // singleton unless it is bound already; its instance there is the one that runs the commands.
    template <class SignalT>
    CommandBinding& Bind() {
        const std::type_index key(typeid(SignalT));
        if (CommandBinding* existing = Find(key)) return *existing;
        if (!injector_.IsBound<SignalT>()) injector_.Bind<SignalT>().AsSingleton();
        std::shared_ptr<SignalT> signal = injector_.GetInstance<SignalT>();
        auto binding = std::make_shared<CommandBinding>(injector_, *this, key);
        binding->connection_ = Listen(*signal, std::weak_ptr<CommandBinding>(binding));
        return Store(key, std::move(binding));
    }

    // Stops SignalT's dispatches from running commands; sequences already running go on.
    template <class SignalT>
    void Unbind() {
        Unbind(std::type_index(typeid(SignalT)));
    }

    template <class SignalT>
    bool IsBound() const {
        return bindings_.count(std::type_index(typeid(SignalT))) != 0;
    }

    void Unbind(std::type_index signalType);

  private:
    friend class CommandBinding;

    template <class... Args>
    static Connection Listen(Signal<Args...>& signal, std::weak_ptr<CommandBinding> binding) {
        return signal.AddListener([binding = std::move(binding)](Args... args) {
            // Held for the whole run: a Once binding removes itself from the binder inside it.
            std::shared_ptr<CommandBinding> alive = binding.lock();
            if (!alive) return;
            DispatchArguments arguments;
            (arguments.Offer(args), ...);
            alive->Run(std::move(arguments));
        });
    }

    CommandBinding* Find(std::type_index key);
    CommandBinding& Store(std::type_index key, std::shared_ptr<CommandBinding> binding);
    // A waiting command and its sequence hold each other: only the binder can break that at the end.
    void Track(const std::shared_ptr<detail::CommandSequence>& sequence);

    Injector& injector_;
    std::unordered_map<std::type_index, std::shared_ptr<CommandBinding>> bindings_;
    std::vector<std::weak_ptr<detail::CommandSequence>> sequences_;
};

}  // namespace ioc
