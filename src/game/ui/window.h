#pragma once
// Base of every on-demand screen. A window is made from its template by the UiBuilder, shown
// with its fader's fade in, announced by the window signals, and destroyed at the end of its
// closing fade; a closed window is never reused.
//
// Life cycle: Show -> WindowOpening, fade in -> Opened, OnWindowOpened, WindowOpened.
// Close -> BeforeClosing, WindowClosing, Closing, fade out -> Closed, WindowClosed, destroyed.
// Buttons of a template reach the window's handlers by name (WindowAction), never by a search
// of the tree in code.
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/event.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_fader.h"
#include "game/ui/window_signals.h"
#include "ioc/type_name.h"

namespace rumpus::ui {

// Marker of the option objects handed to windows.
class IWindowOptions {
  public:
    virtual ~IWindowOptions() = default;
};

class Window : public UiElement {
  public:
    bool showBackground = false;
    bool ShowBack() const { return showBackground; }

    engine::Event<> Opened;
    engine::Event<> Closing;
    engine::Event<> Closed;

    virtual bool CloseOnBackgroundClick() const { return false; }
    virtual bool TransparentBack() const { return false; }
    // A static window cannot be closed.
    virtual bool IsStatic() const { return false; }
    // Opened under the root's pop-up container.
    virtual bool IsPopup() const { return false; }
    virtual void OnBackPressed() {}

    void Show();
    virtual void Hide();
    void Close();
    // The base takes no options: it logs the error and shows nothing.
    virtual void ShowWithOptions(std::shared_ptr<IWindowOptions> options);
    // Places the window at the screen projection of a world point within its canvas.
    void AnchorToPoint(glm::vec3 worldPoint);

    UiFader& Fader();
    // Runs the handler a template's button names; false (after an error line) for an unknown name.
    bool Handle(const std::string& action);
    bool HasHandler(const std::string& action) const { return handlers_.count(action) > 0; }
    // Between the start of Close and the destruction of the object.
    bool IsClosing() const { return closing_; }
    // Destroys the window's object at the end of the frame, without the closing steps (a window
    // that finds it is not needed). Use it rather than destroying the object directly, so that
    // the window reads as gone at once.
    void DestroyWindow();
    bool IsDestroyed() const { return destroyed_; }

    void Inject(ioc::Resolver& r) override;
    // Fields: showBackground.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Raised when the object is destroyed, however that came about (the builder forgets it).
    engine::Event<> Destroyed;

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The set-up when the window object is made: subclasses add their handlers here.
    virtual void OnCreated() {}
    virtual void OnWindowOpened() {}
    virtual void BeforeClosing() {}
    // Names a handler that a WindowAction button of the template can call.
    void AddHandler(const std::string& action, std::function<void()> handler);

  private:
    void CheckActions();

    UiFader* fader_ = nullptr;
    std::map<std::string, std::function<void()>> handlers_;
    bool closing_ = false;
    bool closedRaised_ = false;
    bool destroyed_ = false;
    WindowOpening* opening_ = nullptr;
    WindowOpened* opened_ = nullptr;
    WindowClosing* closingSignal_ = nullptr;
    WindowClosed* closed_ = nullptr;
};

// "Error while opening window {0}: options must have type {1} but have {2}".
void LogWrongWindowOptions(const Window& window, const std::string& expected, const std::string& given);

// A window that needs options of type TOptions (C++ cannot name it Window<TOptions> beside the
// plain Window).
template <class TOptions>
class OptionsWindow : public Window {
    static_assert(std::is_base_of_v<IWindowOptions, TOptions>, "window options derive from IWindowOptions");

  public:
    std::shared_ptr<TOptions> Options;

    void ShowWithOptions(std::shared_ptr<IWindowOptions> options) override {
        if (!options) options = DefaultOptions();
        auto typed = std::dynamic_pointer_cast<TOptions>(options);
        if (!typed) {
            const IWindowOptions& given = *options;
            LogWrongWindowOptions(*this, ioc::TypeName<TOptions>(), ioc::TypeName(typeid(given)));
            return;
        }
        Options = std::move(typed);
        Show();
        Prepare();
    }

  protected:
    virtual std::shared_ptr<TOptions> DefaultOptions() { return std::make_shared<TOptions>(); }
    virtual bool ViewModelRequired() const { return true; }
    // After the options are set and the window is shown.
    virtual void Prepare() {}
};

}  // namespace rumpus::ui
