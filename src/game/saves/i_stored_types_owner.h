#pragma once
// Offered by a module installer that owns stored save components: it registers them under their
// stored names. The process-wide SaveTypes map calls it for every game module, in module order.
namespace rumpus::saves {

class SaveTypes;

class IStoredTypesOwner {
  public:
    virtual ~IStoredTypesOwner() = default;
    virtual void RegisterStoredTypes(SaveTypes& types) const = 0;
};

}  // namespace rumpus::saves
