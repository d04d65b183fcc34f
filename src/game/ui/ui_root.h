#pragma once
// A UI root of the scene: the containers that windows and pop-ups open under, and the template
// of the background put behind a window.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace rumpus::ui {

enum class UiRootType : int32_t { Global = 0, Local = 1 };

class UiRoot final : public engine::Component {
  public:
    engine::Ref<engine::Transform> windowsParent;
    engine::Ref<engine::Transform> popUpsParent;
    UiRootType type = UiRootType::Local;
    std::string back;  // the background template's content path

    // The first root of that type among the loaded scenes, or null.
    static UiRoot* Find(UiRootType type);

    // Fields: windowsParent, popUpsParent (object paths; default: the root itself), rootType
    // ("Global"|"Local"; "type" names the component), back (template path).
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::ui

template <>
struct engine::EnumNames<rumpus::ui::UiRootType> {
    static constexpr std::pair<rumpus::ui::UiRootType, std::string_view> members[] = {
        {rumpus::ui::UiRootType::Global, "Global"}, {rumpus::ui::UiRootType::Local, "Local"}};
};
