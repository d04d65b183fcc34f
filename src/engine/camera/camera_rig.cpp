/*
 * Turns follow and look-at targets into a camera pose once per update. UpdateState moves the
 * transform first and aims from the moved position, then copies the result into the published
 * state and adds noise there only. Enabling a rig stamps it from a shared counter and puts it in
 * the active set, which PickLive's tie-break and the rig listing rely on. Disabling and
 * destruction both take it out, so the set keeps no pointer to a dead rig.
 */
#include "engine/camera/camera_rig.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/rig_noise.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"

namespace engine::camera {
namespace {

uint64_t nextActivation = 0;

// The fraction of the gap closed in dt with a damping time: frame-rate independent.
float DampFraction(float damping, double dt) {
    // Zero, negative and NaN damping all close the whole gap at once, which also keeps the
    // division below valid.
    if (!(damping > 0.0f)) return 1.0f;
    // With damping 0.5 and dt 0.5 this gives 1 - e^-1, about 0.63; two steps of 0.25 close the
    // same share.
    return static_cast<float>(1.0 - std::exp(-dt / static_cast<double>(damping)));
}

// Looking straight up or down leaves the heading undefined: no rotation is wanted then.
constexpr float kVerticalLook = 0.9999f;

}  // namespace

CameraRig::~CameraRig() { render::ActiveSet<CameraRig>::Of().Remove(this); }

void CameraRig::OnEnable() {
    // Pre-increment makes the first stamp 1, so 0 means the rig was never activated.
    activation_ = ++nextActivation;
    fresh_ = true;
    render::ActiveSet<CameraRig>::Of().Add(this);
}

void CameraRig::OnDisable() { render::ActiveSet<CameraRig>::Of().Remove(this); }

std::vector<CameraRig*> CameraRig::ActiveRigs() { return render::ActiveSet<CameraRig>::Of().Items(); }

CameraRig* CameraRig::PickLive(const std::vector<CameraRig*>& rigs) {
    // Stays null for an empty list.
    CameraRig* best = nullptr;
    for (CameraRig* rig : rigs) {
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->activation_ > best->activation_))
            best = rig;
    }
    return best;
}

void CameraRig::UpdateState(double dt) {
    Transform& self = GetTransform();
    if (Transform* target = follow_.Get()) {
        glm::vec3 wanted = target->Position() + followOffset;
        glm::vec3 position =
            fresh_ ? wanted : glm::mix(self.Position(), wanted, DampFraction(followDamping, dt));
        self.SetPosition(position);
    }
    // A snap starts from the transform's own rotation, which remains the aim if the direction
    // below is unusable.
    if (fresh_) aim_ = self.Rotation();
    if (Transform* target = lookAt_.Get()) {
        glm::vec3 direction = target->Position() + lookAtOffset - self.Position();
        float length = glm::length(direction);
        // The limit 0.9999 is about 0.8 degrees from vertical; nearer than that, or almost on top
        // of the target, the last aim is kept.
        if (length > 1e-5f && std::abs(direction.y / length) < kVerticalLook) {
            // quatLookAt looks down -Z; objects here face +Z.
            glm::quat wanted = glm::quatLookAt(-direction / length, glm::vec3(0, 1, 0));
            aim_ = fresh_ ? wanted : glm::slerp(aim_, wanted, DampFraction(lookAtDamping, dt));
        }
        self.SetRotation(aim_);
    } else {
        // Keeps the aim in step with the transform, so a look-at target set later is damped from
        // the current rotation.
        aim_ = self.Rotation();
    }
    fresh_ = false;

    state_ = {self.Position(), self.Rotation(), fieldOfView};
    if (auto* noise = GetComponent<RigNoise>(); noise && noise->Enabled()) {
        NoiseOffset offset = noise->Step(dt);
        // The offset runs along the camera's own axes and must be applied before the next line
        // shakes the rotation. The transform stays unshaken, so noise never feeds into the next
        // frame's damping.
        state_.position += state_.rotation * offset.position;
        state_.rotation = state_.rotation * glm::quat(glm::radians(offset.rotationDegrees));
    }
}

void CameraRig::Load(const nlohmann::json& fields, LoadContext& ctx) {
    static const FieldTable<CameraRig> table{
        {"priority", &CameraRig::priority},           {"fieldOfView", &CameraRig::fieldOfView},
        {"followOffset", &CameraRig::followOffset},   {"lookAtOffset", &CameraRig::lookAtOffset},
        {"followDamping", &CameraRig::followDamping}, {"lookAtDamping", &CameraRig::lookAtDamping}};
    table.Read(fields, *this);
    if (auto it = fields.find("follow"); it != fields.end() && it->is_string())
        follow_ = &ctx.Require(it->get<std::string>()).GetTransform();
    if (auto it = fields.find("lookAt"); it != fields.end() && it->is_string())
        lookAt_ = &ctx.Require(it->get<std::string>()).GetTransform();
}

}  // namespace engine::camera
