/*
 * Connects the window UI to the rest of the game in three separate steps: component types are
 * registered by name, the window signals and the builder are bound for injection, and the debug
 * panel gets its page. The builder bound here is also the one the debug page opens windows with.
 */
#include "game/ui/ui_installer.h"

#include "engine/core/registry.h"
#include "game/ui/animated_value.h"
#include "game/ui/bump_cross_fader.h"
#include "game/ui/clouds_fader.h"
#include "game/ui/demo_window.h"
#include "game/ui/info_pop_up.h"
#include "game/ui/move_faders.h"
#include "game/ui/notification_icon.h"
#include "game/ui/one_click_button.h"
#include "game/ui/safe_area_scaler.h"
#include "game/ui/ui_background.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_debug_view.h"
#include "game/ui/ui_root.h"
#include "game/ui/window_action.h"

namespace rumpus::ui {

void UiInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<WindowOpening>().AsSingleton();
    InjectionBinder->Bind<WindowOpened>().AsSingleton();
    InjectionBinder->Bind<WindowClosing>().AsSingleton();
    InjectionBinder->Bind<WindowClosed>().AsSingleton();
    // One builder answers both keys.
    auto builder = std::make_shared<UiBuilder>(InjectionBinder);
    // A second builder would keep its own window list, and IsAnyWindowsOpened would then miss
    // windows opened through the first. The builder keeps a plain pointer to the binder, which
    // must outlive its use.
    InjectionBinder->Bind<UiBuilder>().ToValue(builder);
    InjectionBinder->Bind<IWindowsChecker>().ToValue(builder);
}

void UiInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Windows", std::make_shared<UiDebugView>(services.Get<UiBuilder>()));
}

// Templates refer to components by these strings, so changing one breaks the templates that use
// it. Abstract bases such as UiFader and SmartHintButton cannot be created and have no entry.
void UiInstaller::RegisterComponents() {
    using engine::Registry;
    Registry::Register<UiRoot>("UiRoot");
    Registry::Register<UiBackground>("UiBackground");
    Registry::Register<WindowAction>("WindowAction");
    Registry::Register<DefaultFader>("DefaultFader");
    Registry::Register<BottomUpFader>("BottomUpFader");
    Registry::Register<RightLeftFader>("RightLeftFader");
    Registry::Register<BumpCrossFader>("BumpCrossFader");
    Registry::Register<CloudsFader>("CloudsFader");
    Registry::Register<CloudsTransition>("CloudsTransition");
    Registry::Register<InfoPopUp>("InfoPopUp");
    Registry::Register<DemoWindow>("DemoWindow");
    Registry::Register<SafeAreaScaler>("SafeAreaScaler");
    Registry::Register<AnimatedValue>("AnimatedValue");
    Registry::Register<NotificationIcon>("NotificationIcon");
    Registry::Register<OneClickButton>("OneClickButton");
}

}  // namespace rumpus::ui
