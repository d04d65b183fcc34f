#pragma once
// Every engine object (game objects and components) has a slot in one table. A handle to it is
// {slot, generation}; when the object dies its slot's generation moves on, so old handles read null.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t slot = 0;  // 0 is never used: a zero id is null
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The live object behind an id, or nullptr when it has been destroyed. Main thread only.
    static Object* Resolve(ObjectId id);
    // Number of live objects (for leak checks in tests).
    static size_t LiveCount();

  private:
    ObjectId id_;
    std::string name_;
};

}  // namespace engine
