#pragma once
// Opens windows: a window is the template "UI/" + its type's simple name, made under a UI root
// of the scene, injected, given its background and shown. Loaded templates are kept for the
// whole process; a missing one is looked for again at the next call.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/framework/inspector_settings.h"
#include "game/ui/back_key_listener.h"
#include "game/ui/ui_root.h"
#include "game/ui/window.h"
#include "ioc/injector.h"

namespace rumpus::ui {

class WindowNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class UiRootNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IWindowsChecker {
  public:
    virtual ~IWindowsChecker() = default;
    virtual bool IsAnyWindowsOpened() const = 0;
};

class UiBuilder : public IWindowsChecker {
  public:
    // The binder injects the windows it opens (none: they are not injected).
    explicit UiBuilder(ioc::Injector* binder = nullptr) : binder_(binder) {}

    // Opens a window of type T; throws UiRootNotFoundError or WindowNotFoundError.
    template <class T>
    T& CreateWindow(UiRootType rootType = UiRootType::Local,
                    std::shared_ptr<IWindowOptions> options = nullptr, bool withBackground = false) {
        Window& window =
            Open(core::SimpleTypeName(ioc::TypeName<T>()), rootType, std::move(options), withBackground);
        return dynamic_cast<T&>(window);
    }
    template <class T>
    T& CreateWindowWithOptions(std::shared_ptr<IWindowOptions> options,
                               UiRootType rootType = UiRootType::Local) {
        return CreateWindow<T>(rootType, std::move(options), false);
    }
    // The same by template name (the debug panel opens any window this way).
    Window& Open(const std::string& name, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
                 bool withBackground);

    std::vector<engine::Ref<Window>> CurrentWindows() const { return *currentWindows_; }
    bool IsAnyWindowsOpened() const override { return !currentWindows_->empty(); }
    void ShowInfoPopUp(const std::string& text);
    // The back key's action on the window on top; false when none is open.
    bool BackPressed() const { return PressBackOnTop(WindowList(*currentWindows_)); }

    // The window templates packaged under "UI/" (names without the extension).
    static std::vector<std::string> TemplateNames();
    // Tests write their own templates under names a previous test may have cached.
    static void ClearTemplateCacheForTesting();

  private:
    static const nlohmann::json& LoadTemplate(const std::string& name);
    void AddBackground(Window& window, UiRoot& root, engine::Transform& container);

    ioc::Injector* binder_ = nullptr;
    std::shared_ptr<WindowList> currentWindows_ = std::make_shared<WindowList>();
    // On the root of the first window; made again when that root's scene has gone.
    engine::Ref<BackKeyListener> backKey_;
};

}  // namespace rumpus::ui
