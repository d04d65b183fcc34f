/*
 * Turns JSON into object trees in two phases. A Builder first recurses through the descriptions,
 * creating objects and components and queueing a PendingLoad for each block of fields. Only when
 * the whole tree exists does LoadAll pass the fields to the components, so a component can look up
 * objects described after it. Nested templates bring their own document and LoadContext, which the
 * Builder keeps because pending loads point into them. Build wraps both phases in a world batch
 * and then activates the roots; on failure it destroys the top-level objects made so far and
 * rethrows.
 */
#include "engine/core/template_loader.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

TemplateLoader::ModelHook& ModelHookSlot() {
    static TemplateLoader::ModelHook hook;
    return hook;
}

// One postponed Component::Load. The fields pointer leads into the document given to Build or into
// a JSON value held by nested_, so both must stay in place until LoadAll is done.
struct PendingLoad {
    Component* component;
    const nlohmann::json* fields;
    LoadContext* context;           // the nested template's own instance; nullptr for the outermost file
    std::string overriddenBy = {};  // names the placing entry whose overrides these fields carry
};

class Builder {
  public:
    Builder(World& world, std::string origin, Transform* topParent)
        : world_(world), origin_(std::move(origin)), topParent_(topParent) {}

    // Top-level objects made so far, also those of a build that failed half-way.
    const std::vector<GameObject*>& Made() const { return made_; }

    // Creates one object, then its components, its model and its children, in that order. An entry
    // with a template creates nothing itself: BuildNested builds the template's root through a
    // further call of this method.
    GameObject& BuildObject(const nlohmann::json& desc, Scene* scene, Transform* parent) {
        if (!desc.is_object()) throw TemplateError(origin_ + ": an object must be a JSON object");
        // Building recurses once per level, and so do the hierarchy's own walks later.
        DepthGuard guard(objectDepth_);
        // A top-level object is level 1, so 128 levels pass and the 129th throws. A placed
        // template takes two levels, one for the placing entry and one for the root in its file.
        if (objectDepth_ > kMaxObjectDepth)
            throw TemplateError(origin_ + ": objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                " levels");
        if (auto it = desc.find("template"); it != desc.end())
            return BuildNested(desc, it->get<std::string>(), scene, parent);
        GameObject& object =
            world_.CreateObject(desc.value("name", std::string("GameObject")), scene, parent);
        // Noted straight after creation, so that a throw in the steps below still leaves the
        // object listed for clean-up. Comparing parents also catches the root of a template placed
        // at the top level.
        if (parent == topParent_) made_.push_back(&object);
        Fill(object, desc);
        if (auto it = desc.find("model"); it != desc.end()) BuildModel(object, it->get<std::string>());
        if (auto it = desc.find("children"); it != desc.end())
            for (auto& child : *it) BuildObject(child, scene, &object.GetTransform());
        return object;
    }

    void LoadAll(LoadContext& outer) {
        // Runs in queue order: an object's transform before its components, and both before its
        // children. Where two loads address the same component, the later one is applied last.
        for (auto& p : pending_) {
            // JSON and field errors gain the file, component and object they belong to; other
            // exceptions pass through unchanged.
            try {
                p.component->Load(*p.fields, p.context ? *p.context : outer);
            } catch (const nlohmann::json::exception& e) {
                throw BadFields(p, e);
            } catch (const FieldError& e) {
                throw BadFields(p, e);
            }
        }
    }

  private:
    TemplateError BadFields(const PendingLoad& p, const std::exception& e) const {
        const Component& component = *p.component;
        return TemplateError(origin_ + ": bad fields for " + component.TypeName() + " on '" +
                             component.GetGameObject().Name() + "'" + p.overriddenBy + ": " + e.what());
    }

    void BuildModel(GameObject& object, const std::string& path) {
        if (!ModelHookSlot())
            throw TemplateError(origin_ + ": '" + object.Name() + "' names model " + path +
                                ", but no model reader is registered");
        try {
            ModelHookSlot()(object, path);
        } catch (const std::runtime_error& e) {
            // Wrapped so that the message names the file and object as well as the reader's own
            // complaint.
            throw TemplateError(origin_ + ": model of '" + object.Name() + "': " + e.what());
        }
    }

    // Sets active, layer and tag at once, creates the components in list order, and queues their
    // fields and the transform's. Absent keys leave the object's values alone. Because queued
    // loads keep pointers into desc, a temporary may be passed only if it has neither transform
    // nor components.
    void Fill(GameObject& object, const nlohmann::json& desc) {
        if (auto it = desc.find("active"); it != desc.end()) object.SetActive(it->get<bool>());
        if (auto it = desc.find("layer"); it != desc.end()) object.SetLayer(it->get<int>());
        if (auto it = desc.find("tag"); it != desc.end()) object.SetTag(it->get<std::string>());
        if (auto it = desc.find("transform"); it != desc.end())
            pending_.push_back({&object.GetTransform(), &*it, nullptr});
        if (auto it = desc.find("components"); it != desc.end()) {
            for (auto& c : *it) {
                if (!c.contains("type"))
                    throw TemplateError(origin_ + ": a component without \"type\" on '" + object.Name() +
                                        "'");
                std::string type = c["type"].get<std::string>();
                try {
                    pending_.push_back({&Registry::Create(type, object), &c, nullptr});
                } catch (const UnknownComponentTypeError& e) {
                    throw TemplateError(origin_ + ": " + e.what() + " on '" + object.Name() + "'");
                }
            }
        }
    }

    // A nested template: its own file, then the overrides of this entry (name, active, transform,
    // and component fields by type, optionally on a child at a path below the template's root).
    GameObject& BuildNested(const nlohmann::json& desc, const std::string& path, Scene* scene,
                            Transform* parent) {
        // The 17th level throws, so a template that places itself ends here instead of recursing
        // without limit.
        if (++depth_ > 16)
            throw TemplateError(origin_ + ": templates nest too deep (a cycle?) at '" + path + "'");
        auto document = Resources::RequireJson(path);
        // Allocated separately so that the document stays put when nested_ grows, since pending
        // loads point into it. Of a file with an "objects" list only the first object is used.
        nested_.push_back(std::make_unique<nlohmann::json>(
            document.contains("objects") ? document["objects"].at(0) : document));
        // Marks where this instance's loads begin, so the search for override targets skips those
        // of objects built earlier.
        const size_t first = pending_.size();
        GameObject& object = BuildInstance(*nested_.back(), scene, parent);
        // Applied before the entry's own children are built, so override paths are looked up among
        // the template's objects only.
        if (auto it = desc.find("overrides"); it != desc.end()) ApplyOverrides(*it, path, object, first);
        if (auto it = desc.find("name"); it != desc.end()) object.SetName(it->get<std::string>());
        // Goes through Fill with a temporary, which is allowed because it holds only "active" and
        // so nothing queued points into it. Without the key the object keeps its current state.
        Fill(object, nlohmann::json{{"active", desc.value("active", object.ActiveSelf())}});
        // Queued after the template's own transform, so the placing entry's values load last.
        if (auto it = desc.find("transform"); it != desc.end())
            pending_.push_back({&object.GetTransform(), &*it, nullptr});
        // These children belong to the placing file. They are built after BuildInstance has handed
        // out its context, so their paths are not resolved against the template's instance.
        if (auto it = desc.find("children"); it != desc.end())
            for (auto& child : *it) BuildObject(child, scene, &object.GetTransform());
        --depth_;
        return object;
    }

    // Each entry {"component": type, "path": "Child/Grandchild" (optional), "fields": {...}} merges
    // its fields over those the template gives the first component of that type on the object, so
    // that one template serves placements that differ only in their numbers.
    void ApplyOverrides(const nlohmann::json& overrides, const std::string& path, GameObject& root,
                        size_t first) {
        const std::string where = origin_ + ": overrides of " + path;
        if (!overrides.is_array()) throw TemplateError(where + " must be a list");
        // Entries apply in list order; a later one for the same component merges over the result
        // of the earlier one.
        for (const auto& entry : overrides) {
            if (!entry.is_object() || !entry.contains("component") || !entry["component"].is_string() ||
                !entry.contains("fields") || !entry["fields"].is_object())
                throw TemplateError(where + ": an entry needs \"component\" and \"fields\" (an object)");
            const std::string type = entry["component"].get<std::string>();
            const std::string child = entry.value("path", std::string());
            GameObject* target = &root;
            if (!child.empty()) {
                Transform* t = root.GetTransform().Find(child);
                if (!t) throw TemplateError(where + ": no object at path '" + child + "'");
                target = &t->GetGameObject();
            }
            PendingLoad* load = FindLoad(*target, type, first);
            if (!load)
                throw TemplateError(where + ": no " + type + " component on '" +
                                    (child.empty() ? root.Name() : child) + "'");
            // The merge works on a copy and key by key, one level deep: {"a": 1, "b": 2} with an
            // override {"b": 5} gives {"a": 1, "b": 5}, while a nested object or array is replaced
            // whole.
            auto merged = std::make_unique<nlohmann::json>(*load->fields);
            std::string names;
            for (const auto& [key, value] : entry["fields"].items()) {
                (*merged)[key] = value;
                names += (names.empty() ? "" : ", ") + key;
            }
            load->fields = merged.get();
            load->overriddenBy = " (overridden from template " + path +
                                 (child.empty() ? "" : " at '" + child + "'") + ", fields " + names + ")";
            // Moving the owner does not move the JSON value, so load->fields stays valid.
            nested_.push_back(std::move(merged));
        }
    }

    // Returns the first match from index first on, which is the first such component because Fill
    // queues in list order. The type is read from the queued fields, so a transform block without
    // a "type" key is passed over. The pointer holds only until pending_ next grows.
    PendingLoad* FindLoad(const GameObject& target, const std::string& type, size_t first) {
        for (size_t i = first; i < pending_.size(); ++i) {
            auto& p = pending_[i];
            if (&p.component->GetGameObject() != &target || !p.fields->is_object()) continue;
            if (p.fields->value("type", std::string()) == type) return &p;
        }
        return nullptr;
    }

    // The nested file's objects load against a context holding just its root, under the name the
    // file gives it; the pending loads made meanwhile are pointed at it once the root exists.
    // Loads already pointed at a deeper instance keep theirs.
    GameObject& BuildInstance(const nlohmann::json& desc, Scene* scene, Transform* parent) {
        // An index, not an iterator, because pending_ grows during the build.
        const size_t first = pending_.size();
        GameObject& object = BuildObject(desc, scene, parent);
        auto& own = contexts_.emplace_back(std::make_unique<LoadContext>(
            std::vector<GameObject*>{&object}, std::vector<std::string>{object.Name()}));
        // If 5 loads were queued before and 4 were added here, 2 of them by a deeper template,
        // indexes 5 to 8 are visited and the other 2 get this context.
        for (size_t i = first; i < pending_.size(); ++i)
            if (!pending_[i].context) pending_[i].context = own.get();
        return object;
    }

    // Counts back down in its destructor, so the early return for templates and any throw restore
    // the level too.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    };
    static constexpr int kMaxObjectDepth = 128;

    World& world_;
    std::string origin_;
    Transform* topParent_;
    std::vector<GameObject*> made_;
    std::vector<PendingLoad> pending_;
    // Owns the nested documents and merged override fields; the pointers keep their addresses
    // fixed as the list grows.
    std::vector<std::unique_ptr<nlohmann::json>> nested_;
    // Owns the contexts that pending loads point at, until the Builder goes.
    std::vector<std::unique_ptr<LoadContext>> contexts_;
    int depth_ = 0;
    int objectDepth_ = 0;
};

}  // namespace

LoadContext::LoadContext(std::vector<GameObject*> roots) : roots_(std::move(roots)) {
    for (auto* root : roots_) names_.push_back(root->Name());
}

LoadContext::LoadContext(std::vector<GameObject*> roots, std::vector<std::string> names)
    : roots_(std::move(roots)), names_(std::move(names)) {
    // Find reads both lists with one index, so their lengths must agree.
    if (names_.size() != roots_.size()) throw TemplateError("LoadContext: one name per root");
}

// Splits at the first slash: "Door/Hinge/Pin" matches "Door" against the root names and searches
// that root for "Hinge/Pin". If the rest is not found there, later roots of the same name are
// tried.
GameObject* LoadContext::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (size_t i = 0; i < roots_.size(); ++i) {
        auto* root = roots_[i];
        if (names_[i] != head) continue;
        if (slash == std::string_view::npos) return root;
        if (auto* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

GameObject& LoadContext::Require(std::string_view path) const {
    if (auto* o = Find(path)) return *o;
    throw TemplateError("No object at path '" + std::string(path) + "'");
}

std::vector<GameObject*> TemplateLoader::Build(const nlohmann::json& document, Scene* scene,
                                               Transform* parent, const std::string& origin) {
    World& world = Engine::Current().GetWorld();
    Builder builder(world, origin, parent);
    std::vector<GameObject*> roots;
    world.BeginBatch();
    try {
        if (document.contains("objects")) {
            for (auto& desc : document["objects"]) roots.push_back(&builder.BuildObject(desc, scene, parent));
        } else {
            roots.push_back(&builder.BuildObject(document, scene, parent));
        }
        LoadContext ctx(roots);
        builder.LoadAll(ctx);
    } catch (...) {
        world.EndBatch();
        // Uses the Builder's list because an object whose build threw never reached roots.
        for (auto* r : builder.Made()) world.DestroyImmediate(*r);
        throw;
    }
    world.EndBatch();
    // Activation waits until all fields are loaded and the batch is closed.
    for (auto* r : roots) world.Activate(*r);
    return roots;
}

void TemplateLoader::SetModelHook(ModelHook hook) { ModelHookSlot() = std::move(hook); }

GameObject& TemplateLoader::Instantiate(const std::string& path, Transform* parent) {
    auto document = Resources::RequireJson(path);
    // A parent decides the scene; the active scene serves only objects without one.
    Scene* scene = parent ? parent->GetGameObject().GetScene() : Engine::Current().Scenes().ActiveScene();
    auto roots = Build(document, scene, parent, path);
    if (roots.size() != 1) throw TemplateError(path + ": a template must have exactly one root object");
    return *roots.front();
}

}  // namespace engine
