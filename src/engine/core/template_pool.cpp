/*
 * Keeps inactive instances of one template for reuse. Fill makes them ahead up to the capacity,
 * TakeInstance hands out an idle one or makes another, and Return deactivates an instance and
 * lists it again, or destroys it when the list is full. Each idle entry holds an id beside its
 * pointer, because an instance may be destroyed while it waits.
 */
#include "engine/core/template_pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/template_loader.h"

namespace engine {

void PooledInstance::Return() {
    if (returned_) return;
    if (TemplatePool* pool = pool_.Get()) {
        pool->Return(*this);
        return;
    }
    // With the pool gone there is nowhere to go back to, so the object is destroyed; the flag
    // makes a second call do nothing.
    returned_ = true;
    GameObject::Destroy(GetGameObject());
}

TemplatePool::Factory TemplatePool::FromTemplate(std::string path) {
    return [path = std::move(path)](Transform& holder) -> GameObject& {
        return TemplateLoader::Instantiate(path, &holder);
    };
}

void TemplatePool::Configure(Factory factory, size_t capacity) {
    factory_ = std::move(factory);
    capacity_ = capacity;
}

void TemplatePool::Fill() {
    while (IdleCount() < capacity_) {
        PooledInstance& instance = Make();
        // Marked before the deactivation, so a Return made by code that it runs has no effect.
        instance.returned_ = true;
        idle_.push_back({&instance, instance.Id()});
        instance.GetGameObject().SetActive(false);
    }
}

bool TemplatePool::Idle::Live() const {
    // The id is checked first, so the pointer is followed only if it still leads to the same live
    // object.
    return Object::Resolve(id) == instance && !instance->GetGameObject().IsDestroying();
}

PooledInstance& TemplatePool::Make() {
    if (!factory_) throw PoolError("The pool " + Name() + " has no template");
    GameObject& object = factory_(GetTransform());
    auto& instance = object.AddOrGetComponent<PooledInstance>();
    instance.pool_ = Ref<TemplatePool>(this);
    return instance;
}

PooledInstance& TemplatePool::TakeInstance() {
    while (!idle_.empty()) {
        // Copied, because pop_front destroys the entry.
        const Idle entry = idle_.front();
        idle_.pop_front();
        if (!entry.Live()) continue;
        // Cleared before activation, so code that runs on waking may already return the instance.
        entry.instance->returned_ = false;
        entry.instance->GetGameObject().SetActive(true);
        return *entry.instance;
    }
    return Make();
}

void TemplatePool::Return(GameObject& instance) {
    auto* pooled = instance.GetComponent<PooledInstance>();
    if (!pooled)
        throw PoolError("The object " + instance.Name() + " is not an instance of the pool " + Name());
    Return(*pooled);
}

void TemplatePool::Return(PooledInstance& pooled) {
    GameObject& instance = pooled.GetGameObject();
    if (pooled.pool_.Id() != Id())
        throw PoolError("The object " + instance.Name() + " is not an instance of the pool " + Name());
    if (pooled.returned_) return;
    // Marked first: whatever the deactivation runs may return the instance again.
    pooled.returned_ = true;
    // Dead entries only matter when the list looks full.
    if (idle_.size() >= capacity_) std::erase_if(idle_, [](const Idle& e) { return !e.Live(); });
    // Still full of live entries after the sweep, so this instance is surplus.
    if (idle_.size() >= capacity_) {
        instance.SetActive(false);
        GameObject::Destroy(instance);
        return;
    }
    // Returned instances go to the front, where TakeInstance looks first: the last one returned is
    // the first reused.
    idle_.push_front({&pooled, pooled.Id()});
    instance.SetActive(false);
}

size_t TemplatePool::IdleCount() const {
    size_t live = 0;
    for (const auto& entry : idle_)
        if (entry.Live()) ++live;
    return live;
}

}  // namespace engine
