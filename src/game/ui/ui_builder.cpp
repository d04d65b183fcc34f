#include "game/ui/ui_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "game/core/framework/view.h"
#include "game/ui/info_pop_up.h"
#include "game/ui/ui_background.h"

namespace rumpus::ui {

namespace {
// Process-wide, never cleared in the game: templates are packaged and do not change.
std::map<std::string, nlohmann::json>& TemplateCache() {
    static std::map<std::string, nlohmann::json> cache;
    return cache;
}
const std::string kFolder = "UI/";
}  // namespace

const nlohmann::json& UiBuilder::LoadTemplate(const std::string& name) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = kFolder + name;
    engine::Log::Info("loading " + path);
    auto document = engine::Resources::LoadJson(path);
    if (!document || document->is_null()) throw WindowNotFoundError("Can't find window prefab for: " + name);
    return cache.emplace(name, std::move(*document)).first->second;
}

void UiBuilder::ClearTemplateCacheForTesting() { TemplateCache().clear(); }

std::vector<std::string> UiBuilder::TemplateNames() {
    std::vector<std::string> names;
    for (auto& path : engine::Resources::List("UI"))
        if (path.find('/', kFolder.size()) == std::string::npos) names.push_back(path.substr(kFolder.size()));
    return names;
}

Window& UiBuilder::Open(const std::string& name, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
                        bool withBackground) {
    UiRoot* root = UiRoot::Find(rootType);
    if (!root) throw UiRootNotFoundError("Can not find UiRoot of type " + engine::EnumName(rootType));
    const nlohmann::json& document = LoadTemplate(name);

    // Where it goes depends on the window, known only once it exists: build it in the windows'
    // container and move it when it is a pop-up.
    engine::Transform* container = root->windowsParent.Get();
    if (!container)
        throw UiRootNotFoundError("UiRoot of type " + engine::EnumName(rootType) + " has no containers");
    // One listener for the one list, whatever roots the windows are on: else a press is handed on
    // once per root.
    if (!backKey_) {
        backKey_ = &root->GetGameObject().AddComponent<BackKeyListener>();
        backKey_->Watch(currentWindows_);
    }
    auto roots = engine::TemplateLoader::Build(document, container->GetGameObject().GetScene(), container,
                                               kFolder + name);
    if (roots.size() != 1) {
        for (auto* o : roots) engine::GameObject::Destroy(*o);
        throw WindowNotFoundError(kFolder + name + ": a window template must have exactly one root object");
    }
    engine::GameObject& object = *roots.front();
    auto* window = object.GetComponent<Window>();
    if (!window) {
        engine::GameObject::Destroy(object);
        throw WindowNotFoundError(kFolder + name + ": the template's root carries no window");
    }
    if (window->IsPopup() && root->popUpsParent) {
        container = root->popUpsParent.Get();
        object.GetTransform().SetParent(container, false);
    }
    if (binder_)
        for (auto* view : object.GetComponentsInChildren<core::View>(true)) binder_->InjectInto(*view);

    if (withBackground || window->ShowBack()) AddBackground(*window, *root, *container);

    // The list outlives neither the builder nor the window: the listeners hold it weakly.
    std::weak_ptr<WindowList> list = currentWindows_;
    auto forget = [list, window] {
        if (auto l = list.lock())
            std::erase_if(*l, [window](const engine::Ref<Window>& w) { return !w || w.Get() == window; });
    };
    window->Closing.AddListener(forget);
    window->Destroyed.AddListener(forget);
    if (options)
        window->ShowWithOptions(std::move(options));
    else
        window->Show();
    // A window that closed or destroyed itself while showing (a duplicate pop-up) is not open.
    if (!window->IsClosing() && !window->IsDestroyed()) currentWindows_->emplace_back(window);
    return *window;
}

void UiBuilder::AddBackground(Window& window, UiRoot& root, engine::Transform& container) {
    if (root.back.empty()) {
        engine::Log::Warning("UiRoot of type {} has no background template for {}",
                             engine::EnumName(root.type), window.GetGameObject().Name());
        return;
    }
    auto& object = engine::TemplateLoader::Instantiate(root.back, &container);
    // Directly behind the window: drawn just before it.
    window.GetTransform().SetAsLastSibling();
    auto& background = object.AddOrGetComponent<UiBackground>();
    engine::Ref<Window> target(&window);
    if (window.CloseOnBackgroundClick())
        background.ClickAction = [target] {
            if (auto* w = target.Get()) w->Close();
        };
    if (window.TransparentBack()) background.MakeTransparent();
    engine::Ref<engine::GameObject> back(&object);
    auto drop = [back] {
        if (auto* b = back.Get(); b && !b->IsDestroying()) engine::GameObject::Destroy(*b);
    };
    window.Closing.AddListener(drop);
    window.Destroyed.AddListener(drop);
}

void UiBuilder::ShowInfoPopUp(const std::string& text) {
    CreateWindow<InfoPopUp>(UiRootType::Local, std::make_shared<InfoPopUpOptions>(text));
}

}  // namespace rumpus::ui
