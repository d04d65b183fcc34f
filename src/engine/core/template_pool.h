#pragma once
// TemplatePool: the instances of one template, kept under the pool's own object (the holder).
// Taking reuses the most recently returned idle instance (activated) and makes a new one only
// when none is idle; returning deactivates the instance and puts it first in the idle list, or
// destroys it when the idle list is already at capacity. Every instance carries a PooledInstance
// with a handle to its pool, so code that holds only the instance can give it back, and an
// instance whose pool is gone can tell and destroy itself.
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class TemplatePool;

class PoolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Marks an object as one instance of a pool.
class PooledInstance : public Component {
  public:
    Ref<TemplatePool> Pool() const { return pool_; }
    // Between a return and the next take (or the destroy of a return past capacity).
    bool IsReturned() const { return returned_; }
    // Back to its pool; destroyed when the pool is gone. A second return is ignored.
    void Return();

  private:
    friend class TemplatePool;
    Ref<TemplatePool> pool_;
    bool returned_ = false;
};

class TemplatePool : public Component {
  public:
    // Builds one instance under the holder given.
    using Factory = std::function<GameObject&(Transform& holder)>;

    // A factory that instantiates the template at a content path.
    static Factory FromTemplate(std::string path);

    // Sets the template and the capacity (the size of the idle list and its limit).
    void Configure(Factory factory, size_t capacity);
    // Makes instances, inactive and idle, until the idle list holds the capacity.
    void Fill();

    // An active instance: the first idle one, or a new one when none is idle.
    PooledInstance& TakeInstance();
    GameObject& Take() { return TakeInstance().GetGameObject(); }
    // Gives an instance back; a second return of the same instance is ignored. Throws PoolError
    // for an object that is not one of this pool's.
    void Return(GameObject& instance);
    void Return(PooledInstance& instance);

    size_t Capacity() const { return capacity_; }
    // Live idle instances.
    size_t IdleCount() const;

  protected:
    void OnDestroy() override { idle_.clear(); }

  private:
    struct Idle {
        PooledInstance* instance;
        ObjectId id;  // the instance's: a destroyed one no longer resolves to it
        bool Live() const;
    };
    PooledInstance& Make();
    Factory factory_;
    size_t capacity_ = 0;
    std::deque<Idle> idle_;  // most recently returned first
};

}  // namespace engine
