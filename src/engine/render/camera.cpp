/*
 * Tracks the enabled cameras in a shared set and turns a camera's transform and lens fields into
 * matrices. The world and screen conversions build on those matrices and treat rect as the
 * viewport's origin and size in fractions of the screen. View bundles the same values into one
 * record, and Load fills the fields from JSON.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"
#include "engine/render/render_error.h"
#include "engine/render/screen.h"

namespace engine::render {
Camera::~Camera() { ActiveSet<Camera>::Of().Remove(this); }
void Camera::OnEnable() { ActiveSet<Camera>::Of().Add(this); }
void Camera::OnDisable() { ActiveSet<Camera>::Of().Remove(this); }

std::vector<Camera*> Camera::AllCameras() {
    // A copy, so sorting leaves the set's enabling order alone; the stable sort keeps that order
    // among equal depths.
    std::vector<Camera*> cameras = ActiveSet<Camera>::Of().Items();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The lowest-depth camera tagged MainCamera wins, then the lowest-depth one of any tag; null when
// none is enabled.
Camera* Camera::Main() {
    auto cameras = AllCameras();
    for (Camera* c : cameras)
        if (c->GetGameObject().Tag() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::Aspect() const {
    float w = rect.z * static_cast<float>(Screen::Width());
    float h = rect.w * static_cast<float>(Screen::Height());
    return h > 0 ? w / h : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    return glm::lookAt(position, position + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    // w is 0 for a point in the camera's own plane; the tiny divisor avoids dividing by zero.
    glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1e-6f);
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Maps -1..1 to the viewport and then to pixels: ndc.x 0 with rect.x 0.5, rect.z 0.5 and width
    // 800 gives 600. The returned z is the distance along the view axis, negative behind the
    // camera.
    return {(rect.x + (ndc.x * 0.5f + 0.5f) * rect.z) * w, (rect.y + (ndc.y * 0.5f + 0.5f) * rect.w) * h,
            clip.w};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    // z is measured along the view axis, not along the ray.
    float along = glm::dot(ray.direction, GetTransform().Forward());
    // With along 0.5, a depth of 10 needs 20 units along the ray. Measuring from the camera's
    // position works because perspective rays pass through it.
    return GetTransform().Position() + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Undoes the mapping of WorldToScreenPoint: pixel 600 of 800 is 0.75, which in a viewport with
    // rect.x 0.5 and rect.z 0.5 becomes 0.5 and then 0.
    glm::vec2 ndc{((screen.x / w - rect.x) / rect.z) * 2.0f - 1.0f,
                  ((screen.y / h - rect.y) / rect.w) * 2.0f - 1.0f};
    glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Two depths on the same pixel, taken back to world space, fix the line; the ray starts at the
    // first, not at the camera.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

CameraView Camera::View() const {
    CameraView v;
    v.view = ViewMatrix();
    v.projection = ProjectionMatrix();
    v.position = GetTransform().Position();
    v.viewport = rect;
    if (clearFlags == CameraClear::SolidColor)
        v.clearColor = backgroundColor;
    else
        v.clearColor.reset();
    v.clearDepth = clearFlags != CameraClear::Nothing;
    v.cullingMask = cullingMask;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.fieldOfView = fieldOfView;
    return v;
}

void Camera::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Camera> table{{"fieldOfView", &Camera::fieldOfView},
                                          {"near", &Camera::nearClipPlane},
                                          {"far", &Camera::farClipPlane},
                                          {"rect", &Camera::rect},
                                          {"depth", &Camera::depth},
                                          {"background", &Camera::backgroundColor, FieldShape::Color},
                                          {"clear", &Camera::clearFlags}};
    table.Read(fields, *this);
    if (auto it = fields.find("cullingMask"); it != fields.end()) {
        if (it->is_array()) {
            cullingMask = 0;
            // [0, 3] sets bits 0 and 3, giving 9; the & 31 keeps the shift within 32 bits.
            for (int layer : *it) cullingMask |= 1u << (layer & 31);
        } else {
            cullingMask = it->get<uint32_t>();
        }
    }
}

}  // namespace engine::render
