#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/log/guarded_call.h"
#include "engine/log/log.h"

namespace engine {

namespace {

template <typename F>
void Guard(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (...) {
        LogException(fmt::format("{}.{} on '{}'", c.TypeName(), what, c.GetGameObject().Name()),
                     std::current_exception());
    }
}

}  // namespace

World::~World() {
    // Tear down without life-cycle calls into half-destroyed scenes: the process is ending.
    for (auto& o : objects_) o->destroying_ = true;
    active_.clear();
    objects_.clear();
}

GameObject& World::CreateObject(std::string name, Scene* scene, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        GameObject& parentObject = parent->GetGameObject();
        ref.scene_ = parentObject.GetScene();
        ref.transform_.parent_ = parent;
        parent->children_.Add(&ref.transform_);
        // Made by a callback of its parent's destruction: it goes with the parent without waking.
        ref.destroying_ = parentObject.destroying_;
    } else {
        ref.scene_ = scene;
        if (scene) scene->AddRoot(&ref);
    }
    if (ref.scene_ && ref.scene_->unloading_) ref.destroying_ = true;  // goes with its scene
    if (batchDepth_ == 0) UpdateComponentState(ref.transform_, ref.ActiveInHierarchy());
    return ref;
}

void World::OnComponentAdded(Component& c) {
    if (batchDepth_ > 0) return;
    UpdateComponentState(c, c.GetGameObject().ActiveInHierarchy());
}

void World::OnActiveChanged(GameObject& object) {
    ++activeChanges_;
    if (batchDepth_ > 0) return;
    Propagate(object, object.GetTransform().Parent()
                          ? object.GetTransform().Parent()->GetGameObject().ActiveInHierarchy()
                          : true);
}

void World::OnEnabledChanged(Component& c) {
    if (batchDepth_ > 0) return;
    UpdateComponentState(c, c.GetGameObject().ActiveInHierarchy());
}

void World::Activate(GameObject& root) {
    Transform* parent = root.GetTransform().Parent();
    Propagate(root, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

namespace {

// Ids of what a walk is about to visit, so that callbacks may add, move or destroy entries: each
// is looked up again and skipped unless it is still in the same place.
// A snapshot of ids, on the stack for the usual handful: switching a pooled object on and off
// walks these for every object of its tree.
class IdSnapshot {
  public:
    template <typename Range, typename IdOf>
    IdSnapshot(const Range& range, IdOf idOf) {
        if (range.size() > kInline) heap_.reserve(range.size());
        for (auto* e : range) {
            if (range.size() > kInline)
                heap_.push_back(idOf(e));
            else
                inline_[size_++] = idOf(e);
        }
    }
    const ObjectId* begin() const { return heap_.empty() ? inline_ : heap_.data(); }
    const ObjectId* end() const { return heap_.empty() ? inline_ + size_ : heap_.data() + heap_.size(); }

  private:
    static constexpr size_t kInline = 8;
    ObjectId inline_[kInline];
    size_t size_ = 0;
    std::vector<ObjectId> heap_;
};
IdSnapshot ComponentIds(const GameObject& object) {
    return IdSnapshot(object.Components(), [](const Component* c) { return c->Id(); });
}
IdSnapshot ChildIds(const GameObject& object) {
    return IdSnapshot(object.GetTransform().Children(),
                      [](const Transform* t) { return t->GetGameObject().Id(); });
}
Component* ComponentStillOn(const GameObject& object, ObjectId id) {
    auto* c = static_cast<Component*>(Object::Resolve(id));
    return c && &c->GetGameObject() == &object ? c : nullptr;
}
GameObject* ChildStillOf(const GameObject& object, ObjectId id) {
    auto* o = static_cast<GameObject*>(Object::Resolve(id));
    return o && o->GetTransform().Parent() == &object.GetTransform() ? o : nullptr;
}

}  // namespace

void World::Propagate(GameObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    uint64_t seen = activeChanges_;
    // A callback that switched an object on or off has already propagated its change: read the
    // state again rather than undo it.
    auto refresh = [&] {
        if (seen == activeChanges_) return;
        seen = activeChanges_;
        active = object.ActiveInHierarchy();
    };
    for (ObjectId id : ComponentIds(object)) {
        if (auto* c = ComponentStillOn(object, id)) UpdateComponentState(*c, active);
        refresh();
    }
    for (ObjectId id : ChildIds(object)) {
        if (auto* child = ChildStillOf(object, id)) Propagate(*child, active);
        refresh();
    }
}

void World::UpdateComponentState(Component& c, bool objectActive) {
    GameObject& object = c.GetGameObject();
    if (object.destroying_) return;
    if (objectActive && !c.awoken_) {
        const uint64_t seen = activeChanges_;
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        if (seen != activeChanges_) objectActive = object.ActiveInHierarchy();
        if (object.destroying_) return;
    }
    bool shouldBeEnabled = objectActive && c.enabled_;
    if (shouldBeEnabled && !c.enableNotified_) {
        c.enableNotified_ = true;
        AddActive(c);
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldBeEnabled && c.enableNotified_) {
        c.enableNotified_ = false;
        RemoveActive(c);
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::AddActive(Component& c) {
    // The transform is the only one of its kind on an object: an address test, not a cast.
    if (&c == &c.GetGameObject().GetTransform()) return;
    c.activeIndex_ = active_.size();
    active_.push_back(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.Id());
    }
}

void World::RemoveActive(Component& c) {
    if (c.activeIndex_ >= active_.size() || active_[c.activeIndex_] != &c) return;
    active_[c.activeIndex_] = nullptr;
    c.activeIndex_ = static_cast<size_t>(-1);
    activeHoles_ = true;
}

void World::CompactActive() {
    if (!activeHoles_) return;
    activeHoles_ = false;
    std::erase(active_, nullptr);
    for (size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = i;
}

template <typename F>
void World::ForEachActive(F&& call) {
    const size_t count = active_.size();  // enabled during the pass: from the next pass on
    for (size_t i = 0; i < count; ++i) {
        Component* c = active_[i];
        if (c && c->started_) call(*c);
    }
    CompactActive();
}

void World::RunFixedUpdate() {
    ForEachActive([](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
}

void World::RunStartAndUpdate() {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (ObjectId id : pending) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableNotified_) continue;  // a disabled one is queued again when enabled
        c->started_ = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    ForEachActive([](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
}

void World::RunLateUpdate() {
    ForEachActive([](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void World::RequestDestroy(Object& target) {
    if (auto* o = dynamic_cast<GameObject*>(&target)) {
        if (o->destroying_) return;
        pendingDestroy_.push_back(o->Id());
        return;
    }
    if (dynamic_cast<Transform*>(&target))
        throw std::invalid_argument("A Transform cannot be destroyed; destroy its GameObject instead");
    pendingDestroy_.push_back(target.Id());
}

void World::CallDisableAndDestroy(GameObject& object) {
    // Marked first: whatever the callbacks below add to the object or under it never wakes and
    // goes with it, and asking to destroy it again changes nothing.
    object.destroying_ = true;
    for (ObjectId id : ChildIds(object))
        if (auto* child = ChildStillOf(object, id); child && !child->destroying_)
            CallDisableAndDestroy(*child);
    const auto components = ComponentIds(object);
    for (ObjectId id : components) {
        auto* c = ComponentStillOn(object, id);
        if (c && c->enableNotified_) {
            c->enableNotified_ = false;
            RemoveActive(*c);
            Guard(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (ObjectId id : components)
        if (auto* c = ComponentStillOn(object, id); c && c->awoken_)
            Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
}

void World::Free(GameObject& object) {
    // Moved under a dying parent by one of its callbacks: it still gets its own.
    if (!object.destroying_) CallDisableAndDestroy(object);
    // From the back, so each removal from the child list is O(1).
    for (auto& children = object.transform_.children_; !children.Empty();)
        Free(children.Items().back()->GetGameObject());
    object.transform_.DetachFromParent();
    Release(object);
}

void World::Release(GameObject& object) {
    // Swap with the last and pop: the list has no order to keep.
    const size_t i = object.worldIndex_;
    std::unique_ptr<GameObject> dying = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->worldIndex_ = i;
    }
    objects_.pop_back();
}

void World::DestroyImmediate(GameObject& object) { Free(object); }

void World::FlushDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (ObjectId id : batch) {
            Object* target = Object::Resolve(id);
            if (!target) continue;  // destroyed earlier in this pass, or with its parent
            if (auto* o = dynamic_cast<GameObject*>(target)) {
                Free(*o);
                continue;
            }
            auto* c = static_cast<Component*>(target);
            GameObject& owner = c->GetGameObject();
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                RemoveActive(*c);
                Guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            owner.components_.erase(std::remove(owner.components_.begin(), owner.components_.end(), c),
                                    owner.components_.end());
            owner.owned_.erase(std::remove_if(owner.owned_.begin(), owner.owned_.end(),
                                              [c](const auto& p) { return p.get() == c; }),
                               owner.owned_.end());
        }
    }
}

}  // namespace engine
