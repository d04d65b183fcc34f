/*
 * Takes a screen from creation to destruction. Awake finds or adds a fader and registers the named
 * handlers that buttons reach through Handle; Show and Close then start a fade and finish their
 * work in its callback, raising the window's own event and dispatching the shared signal. Those
 * callbacks hold an engine::Ref and look the window up again, because it may be gone by the time
 * the fade ends. closedRaised_ and destroyed_ keep the end of closing and the destruction from
 * running twice.
 */
#include "game/ui/window.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/window_action.h"
#include "ioc/resolver.h"

namespace rumpus::ui {

void LogWrongWindowOptions(const Window& window, const std::string& expected, const std::string& given) {
    engine::Log::Error("Error while opening window {}: options must have type {} but have {}",
                       window.GetGameObject().Name(), expected, given);
}

// Keeps raw pointers only, so whatever owns the signals must outlive the window. Each one is
// tested before use, as a window that was not injected has null here.
void Window::Inject(ioc::Resolver& r) {
    opening_ = r.Get<WindowOpening>().get();
    opened_ = r.Get<WindowOpened>().get();
    closingSignal_ = r.Get<WindowClosing>().get();
    closed_ = r.Get<WindowClosed>().get();
}

void Window::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    UiElement::Load(fields, ctx);
    engine::ReadField(fields, "showBackground", showBackground);
}

void Window::Awake() {
    fader_ = GetComponent<UiFader>();
    if (!fader_) fader_ = &GetGameObject().AddComponent<DefaultFader>();
    // Registered before OnCreated, so a subclass can put its own handler under the same name.
    // CheckActions comes last because it needs the handlers OnCreated adds.
    AddHandler("Close", [this] { Close(); });
    OnCreated();
    CheckActions();
}

void Window::CheckActions() {
    for (auto* action : GetGameObject().GetComponentsInChildren<WindowAction>(true))
        if (!HasHandler(action->action))
            engine::Log::Error("Window {} has no handler '{}' for its button '{}'", GetGameObject().Name(),
                               action->action, action->GetGameObject().Name());
}

void Window::AddHandler(const std::string& action, std::function<void()> handler) {
    handlers_[action] = std::move(handler);
}

bool Window::Handle(const std::string& action) {
    auto it = handlers_.find(action);
    if (it == handlers_.end()) {
        engine::Log::Error("Window {} has no handler '{}'", GetGameObject().Name(), action);
        return false;
    }
    auto handler = it->second;  // a handler may replace itself
    handler();
    return true;
}

UiFader& Window::Fader() {
    // Awake makes it; a window used before its object was ever active gets it here.
    if (!fader_) {
        fader_ = GetComponent<UiFader>();
        if (!fader_) fader_ = &GetGameObject().AddComponent<DefaultFader>();
    }
    return *fader_;
}

void Window::Show() {
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    if (opening_) opening_->Dispatch(this);
    engine::Ref<Window> self(this);
    Fader().FadeIn([self] {
        Window* w = self.Get();
        if (!w || w->closedRaised_) return;
        w->IsHidden = false;
        w->Opened.Raise("Window.Opened");
        w->OnWindowOpened();
        if (w->opened_) w->opened_->Dispatch(w);
    });
}

// IsHidden changes at once, but the object goes inactive only when the fade ends. Nothing is
// destroyed, so Show can bring the window back.
void Window::Hide() {
    IsHidden = true;
    engine::Ref<Window> self(this);
    Fader().FadeOut([self] {
        if (auto* w = self.Get()) w->GetGameObject().SetActive(false);
    });
}

void Window::Close() {
    if (IsStatic() || destroyed_ || GetGameObject().IsDestroying() || closedRaised_) return;
    closing_ = true;
    BeforeClosing();
    if (closingSignal_) closingSignal_->Dispatch(this);
    Closing.Raise("Window.Closing");
    engine::Ref<Window> self(this);
    Fader().FadeOut([self] {
        Window* w = self.Get();
        // A second Close before the fade ends joins this one: the window closes once.
        if (!w || w->closedRaised_) return;
        // Set before the listeners run: a Close called from one of them meets the guard at the top
        // and returns.
        w->closedRaised_ = true;
        w->Closed.Raise("Window.Closed");
        if (w->closed_) w->closed_->Dispatch(w);
        w->DestroyWindow();
    });
}

void Window::ShowWithOptions(std::shared_ptr<IWindowOptions> options) {
    (void)options;
    engine::Log::Error("Window {} can not parse any options, use Window<T> instead", GetGameObject().Name());
}

// destroyed_ turns true ahead of the real destruction, so IsDestroyed answers at once; OnDestroy
// sets it too, for an object destroyed by another route.
void Window::DestroyWindow() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!GetGameObject().IsDestroying()) engine::GameObject::Destroy(GetGameObject());
}

void Window::OnDestroy() {
    destroyed_ = true;
    Destroyed.Raise("Window.Destroyed");
    UiElement::OnDestroy();
}

void Window::AnchorToPoint(glm::vec3 worldPoint) {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    auto* camera = engine::render::Camera::Main();
    if (!rect || !camera) return;
    auto* parent = rect->ParentRect();
    const glm::vec2 screen(camera->WorldToScreenPoint(worldPoint));
    if (!parent) {
        rect->anchoredPosition = screen;
        return;
    }
    // anchoredPosition counts from the anchors' reference point, not from the parent's pivot.
    const engine::ui::Rect area = parent->GetRect();
    // span is zero when the anchors coincide, and the pivot then has no say. With area.min (-960,
    // -540), size (1920, 1080) and both anchors at (0, 1), reference is (-960, 540); a local point
    // (-900, 500) then gives an anchoredPosition of (60, -40).
    const glm::vec2 span = (rect->anchorMax - rect->anchorMin) * area.size;
    const glm::vec2 reference = area.min + rect->anchorMin * area.size + span * rect->pivot;
    rect->anchoredPosition = parent->ScreenToLocal(screen) - reference;
}

}  // namespace rumpus::ui
