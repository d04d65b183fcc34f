#pragma once
// A perspective camera: field of view, clipping planes, a viewport rectangle on the screen and
// the layers it draws. Cameras draw in order of depth; the first enabled camera tagged
// "MainCamera" (else the one of lowest depth) is the main camera.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/render/render_frame.h"

namespace engine::render {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
  public:
    ~Camera() override;
    static Camera* Main();
    // Enabled cameras sorted by depth (stable for equal depths).
    static std::vector<Camera*> AllCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200.0f;
    glm::vec4 rect{0, 0, 1, 1};  // normalised viewport: x, y, width, height from the bottom left
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.45f, 0.55f, 0.68f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Screen pixels from the bottom left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A world point at distance z in front of the camera under a screen point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    CameraView View() const;

    // Beside the field table: cullingMask, as bits or as a list of layer numbers.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render

template <>
struct engine::EnumNames<engine::render::CameraClear> {
    using E = engine::render::CameraClear;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::SolidColor, "SolidColor"}, {E::DepthOnly, "DepthOnly"}, {E::Nothing, "Nothing"}};
};
