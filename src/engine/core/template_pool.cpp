#include "engine/core/template_pool.h"

#include <utility>

#include "engine/core/template_loader.h"

namespace engine {

void PooledInstance::Return() {
    if (returned_) return;
    if (TemplatePool* pool = pool_.Get()) {
        pool->Return(GetGameObject());
        return;
    }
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
        GameObject& instance = Make();
        instance.GetComponent<PooledInstance>()->returned_ = true;
        idle_.push_back(Ref<GameObject>(&instance));
        instance.SetActive(false);
    }
}

GameObject& TemplatePool::Make() {
    if (!factory_) throw PoolError("The pool " + Name() + " has no template");
    GameObject& instance = factory_(GetTransform());
    instance.AddOrGetComponent<PooledInstance>().pool_ = Ref<TemplatePool>(this);
    return instance;
}

GameObject& TemplatePool::Take() {
    while (!idle_.empty()) {
        GameObject* instance = idle_.front().Get();
        idle_.pop_front();
        if (!instance || instance->IsDestroying()) continue;
        instance->GetComponent<PooledInstance>()->returned_ = false;
        instance->SetActive(true);
        return *instance;
    }
    return Make();
}

void TemplatePool::Return(GameObject& instance) {
    auto* pooled = instance.GetComponent<PooledInstance>();
    if (!pooled || pooled->pool_.Get() != this)
        throw PoolError("The object " + instance.Name() + " is not an instance of the pool " + Name());
    if (pooled->returned_) return;
    // Marked first: whatever the deactivation runs may return the instance again.
    pooled->returned_ = true;
    if (IdleCount() >= capacity_) {
        instance.SetActive(false);
        GameObject::Destroy(instance);
        return;
    }
    idle_.push_front(Ref<GameObject>(&instance));
    instance.SetActive(false);
}

size_t TemplatePool::IdleCount() const {
    size_t live = 0;
    for (const auto& ref : idle_)
        if (const GameObject* o = ref.Get(); o && !o->IsDestroying()) ++live;
    return live;
}

}  // namespace engine
