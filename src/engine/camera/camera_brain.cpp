/*
 * Moves the real camera to the live rig's pose, blending when the live rig changes. Step does the
 * work each frame: it first works out the pose along the current course, then handles a switch,
 * and Show writes the result to the transform and camera. The last shown pose is kept in output_.
 * The active set holds the enabled brains, and the destructor removes the brain as well.
 */
#include "engine/camera/camera_brain.h"

#include <nlohmann/json.hpp>

#include "engine/camera/camera_system.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/render/active_set.h"
#include "engine/render/camera.h"

namespace engine::camera {

CameraBrain::~CameraBrain() { render::ActiveSet<CameraBrain>::Of().Remove(this); }
void CameraBrain::OnEnable() {
    detail::HookCamerasStage();
    render::ActiveSet<CameraBrain>::Of().Add(this);
}
void CameraBrain::OnDisable() { render::ActiveSet<CameraBrain>::Of().Remove(this); }
std::vector<CameraBrain*> CameraBrain::ActiveBrains() { return render::ActiveSet<CameraBrain>::Of().Items(); }

void CameraBrain::Step(double dt) {
    CameraRig* pick = CameraRig::PickLive(CameraRig::ActiveRigs());
    CameraRig* outgoing = live_.Get();
    bool finished = false;

    // Where the camera is this frame on the way it was going, before any switch.
    CameraPose current = output_;
    // With no outgoing rig, current stays at the last shown pose, and a new blend starts from
    // there.
    if (blend_ && outgoing) {
        blend_->elapsed += dt;
        // The duration is above zero here, since a definition that counts as a cut is not stored
        // as a blend. With a duration of 2, a first dt of 0.5 gives t = 0.25.
        double t = blend_->elapsed / blend_->definition.duration;
        if (t >= 1.0) {
            blend_.reset();
            finished = true;
            current = outgoing->State();
        } else {
            // The start pose is fixed but the target is read afresh each frame, so the blend
            // follows a rig that moves.
            current = Interpolate(blend_->from, outgoing->State(),
                                  static_cast<float>(blend_->definition.curve.Evaluate(t)));
        }
    } else if (outgoing) {
        current = outgoing->State();
    }

    if (pick != outgoing) {
        live_ = pick;
        blend_.reset();
        finished = false;  // the blend that was running did not reach its rig
        // Before anything has been shown there is no pose to blend from, so the first rig appears
        // at once.
        if (pick && hasOutput_) {
            // Without an outgoing rig the name is empty, which a "from" of "*" still matches.
            const auto& definition = FindBlend(customBlends, defaultBlend,
                                               outgoing ? outgoing->GetGameObject().Name() : std::string(),
                                               pick->GetGameObject().Name());
            if (!definition.IsCut()) blend_ = Blend{current, definition, 0.0};
        }
        if (pick) {
            // On the switching frame a blend still shows the old course's pose and starts moving
            // at the next Step; a cut shows the new rig now.
            Show(blend_ ? current : pick->State());
            OnCameraActivated.Raise("camera activated", pick, outgoing);
        }
        // When no rig was picked, the camera stays where it is and no event is raised.
        return;
    }
    if (pick) Show(current);
    // Raised after Show, so handlers find the camera already at the rig's pose.
    if (finished) OnBlendFinished.Raise("camera blend finished", pick);
}

void CameraBrain::Show(const CameraPose& pose) {
    output_ = pose;
    hasOutput_ = true;
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    if (auto* camera = GetComponent<render::Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<CameraBrain> table{{"ignoreTimeScale", &CameraBrain::ignoreTimeScale}};
    table.Read(fields, *this);
    if (auto it = fields.find("defaultBlend"); it != fields.end() && it->is_object())
        defaultBlend = BlendDefinition::FromJson(*it);
    if (auto it = fields.find("customBlends"); it != fields.end() && it->is_array()) {
        // A list in the fields replaces the existing pairs; without one they are kept.
        customBlends.clear();
        for (const auto& entry : *it) {
            if (!entry.is_object()) throw FieldError("a custom blend is not an object");
            PairBlend pair;
            ReadField(entry, "from", pair.from);
            ReadField(entry, "to", pair.to);
            // Curve and duration sit in the same object as "from" and "to".
            pair.blend = BlendDefinition::FromJson(entry);
            customBlends.push_back(std::move(pair));
        }
    }
}

}  // namespace engine::camera
