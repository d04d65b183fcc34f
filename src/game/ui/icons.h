#pragma once
// The icon sets of the game, one asset per set type at "Ui/Icons/" + the type's simple name
// (a different folder from the window templates' "UI/" on a case-sensitive file system). A set
// type reads its asset in Read(json); a module registers its sets once at start.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/resources/resources.h"
#include "engine/ui/sprite.h"
#include "game/core/framework/inspector_settings.h"
#include "ioc/type_name.h"

namespace rumpus::ui {

class IconSetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The set every game has: the image shown where an icon is missing.
struct DefaultIcons {
    std::shared_ptr<engine::ui::Sprite> nullIcon;
    void Read(const nlohmann::json& asset);
};

class Icons {
  public:
    static std::string PathOf(const std::string& typeName) { return "Ui/Icons/" + typeName; }

    // Loads the set's asset; throws IconSetError when it is missing or unreadable.
    template <class T>
    static T& Register() {
        const std::string path = PathOf(core::SimpleTypeName(ioc::TypeName<T>()));
        auto asset = engine::Resources::LoadJson(path);
        if (!asset) throw IconSetError("Can't find icon set " + path);
        auto set = std::make_shared<T>();
        try {
            set->Read(*asset);
        } catch (const std::exception& e) {
            throw IconSetError("Icon set " + path + ": " + e.what());
        }
        T& ref = *set;
        Sets()[typeid(T)] = std::move(set);
        return ref;
    }
    // Throws IconSetError for a set that was never registered.
    template <class T>
    static T& Get() {
        auto it = Sets().find(typeid(T));
        if (it == Sets().end()) throw IconSetError("Icon set " + ioc::TypeName<T>() + " is not registered");
        return *std::static_pointer_cast<T>(it->second);
    }
    static std::shared_ptr<engine::ui::Sprite> NullImage() { return Get<DefaultIcons>().nullIcon; }
    static void ResetForTesting() { Sets().clear(); }

  private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Sets();
};

}  // namespace rumpus::ui
