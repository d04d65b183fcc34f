#pragma once
// The stored-component contract: every piece of persistent state is one component type, stored
// under the name it was registered with (see SaveTypes). A component converts itself to and from
// its JSON object; members that are absent or null in a stored object keep their defaults.
#include <memory>

#include "game/saves/save_json.h"

namespace rumpus::saves {

class ISaveComponent {
  public:
    virtual ~ISaveComponent() = default;
    virtual Json ToJson() const = 0;
    // Throws SaveFormatError when a member has the wrong type.
    virtual void FromJson(const Json& value) = 0;

  protected:
    ISaveComponent() = default;
    ISaveComponent(const ISaveComponent&) = default;
    ISaveComponent& operator=(const ISaveComponent&) = default;
};

using SaveComponentPtr = std::shared_ptr<const ISaveComponent>;

// Implements the contract through the ADL functions to_json(Json&, const T&) and
// from_json(const Json&, T&) that each component defines next to itself.
template <class T>
class SaveComponent : public ISaveComponent {
  public:
    Json ToJson() const override {
        Json out = Json::object();
        to_json(out, static_cast<const T&>(*this));
        return out;
    }
    void FromJson(const Json& value) override {
        from_json(RequireObject(value, "A save component"), static_cast<T&>(*this));
    }
};

}  // namespace rumpus::saves
