/*
 * Plays clips on layers with cross-fades. Play puts a state into a reusable slot and hands out a
 * PlayedState, which finds its state again by slot and generation and goes dead once the state is
 * dropped. A System per engine steps the enabled animators in the Animation stage. Each step runs
 * the controller, advances weights and times while collecting the events that were passed,
 * evaluates the pose, lets the IK passes change it, writes it, and calls the event callbacks last.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/model/model_builder.h"
#include "engine/resources/resources.h"

namespace engine::anim {

// Names the state by slot and generation instead of by pointer, because a callback that runs
// earlier may drop the state or let its slot be reused.
struct Animator::Pending {
    uint32_t slot, generation;
    int event;  // index into the state's events; -1 for the end event
};

// For each clip, one bone index per entry of its bones, -1 where the bone was not found. The
// shared pointer as key keeps the clip alive, so its address cannot come to mean another clip.
struct Animator::BindingCache {
    std::map<std::shared_ptr<const AnimationClip>, std::vector<int>> byClip;
};

// The animators of one engine, stepped in its Animation stage.
class Animator::System {
  public:
    std::vector<Animator*> animators;
    StageToken stage;

    // Finds or makes the system of the current engine. Bindings hold weak pointers, and expired
    // ones are erased before the search, because a new engine may sit at the address of a
    // destroyed one.
    static std::shared_ptr<System> Current() {
        struct Binding {
            Engine* engine;
            std::weak_ptr<System> system;
        };
        static std::vector<Binding> bindings;
        Engine& engine = Engine::Current();
        std::erase_if(bindings, [](const Binding& b) { return b.system.expired(); });
        for (auto& b : bindings)
            if (b.engine == &engine) return b.system.lock();
        auto system = std::make_shared<System>();
        System* raw = system.get();
        // The stage owns the system: it lives as long as the engine's stage list.
        raw->stage =
            engine.AddStageCallback(FrameStage::Animation, "Animation", [system] { system->StepAll(); });
        bindings.push_back({&engine, system});
        return system;
    }

    void StepAll() {
        // A step runs callbacks that may enable, disable or destroy animators. The copy keeps the
        // loop valid, and the search in the live list skips those that have left it. Animators
        // added meanwhile wait for the next frame.
        auto batch = animators;
        for (Animator* a : batch) {
            if (std::find(animators.begin(), animators.end(), a) == animators.end()) continue;
            try {
                a->Step(a->unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
            } catch (const std::exception& e) {
                Log::Error("Animator on {}: {}", a->GetGameObject().Name(), e.what());
            }
        }
    }
};

// --- the handle ---

PlayedState::StateData* PlayedState::Resolve() const {
    // Null once the animator is gone or the state was dropped, even if its slot is in use again.
    // The getters then answer with zero or null and the setters do nothing.
    Animator* a = animator_.Get();
    return a ? a->StateAt(slot_, generation_) : nullptr;
}
double PlayedState::Time() const {
    auto* s = Resolve();
    return s ? s->norm * s->Length() : 0.0;
}
void PlayedState::SetTime(double seconds) {
    // A state without length has no position to set, and the division would fail.
    if (auto* s = Resolve(); s && s->Length() > 0) s->norm = seconds / s->Length();
}
double PlayedState::NormalizedTime() const {
    auto* s = Resolve();
    return s ? s->NormalizedTime() : 0.0;
}
void PlayedState::SetNormalizedTime(double normalized) {
    // Stored as given; the next step that moves the state clamps it, or wraps it when the state
    // loops.
    if (auto* s = Resolve()) s->norm = normalized;
}
float PlayedState::Speed() const {
    auto* s = Resolve();
    return s ? s->speed : 0.0f;
}
void PlayedState::SetSpeed(float speed) {
    if (auto* s = Resolve()) s->speed = speed;
}
double PlayedState::Length() const {
    auto* s = Resolve();
    return s ? s->Length() : 0.0;
}
float PlayedState::Weight() const {
    auto* s = Resolve();
    return s ? s->weight : 0.0f;
}
double PlayedState::Duration() const {
    auto* s = Resolve();
    if (!s) return 0.0;
    // A paused state never ends. Otherwise the direction does not matter: 2 seconds at speed -0.5
    // last 4.
    if (s->speed == 0.0f) return std::numeric_limits<double>::infinity();
    return s->Length() / std::abs(s->speed);
}
const AnimationClip* PlayedState::Clip() const {
    auto* s = Resolve();
    // Only the first motion's clip, also when the state blends several.
    return s && !s->motions.empty() ? s->motions.front().clip.get() : nullptr;
}
EventSequence* PlayedState::Events() const {
    auto* s = Resolve();
    return s ? &s->events : nullptr;
}

// --- the animator ---

Animator::Animator() : bindings_(std::make_unique<BindingCache>()) {}
Animator::~Animator() {
    if (auto system = system_.lock()) std::erase(system->animators, this);
}

void Animator::OnEnable() {
    auto system = System::Current();
    // Listed twice, an animator would be stepped twice in a frame.
    if (std::find(system->animators.begin(), system->animators.end(), this) == system->animators.end())
        system->animators.push_back(this);
    system_ = system;
}

void Animator::OnDisable() {
    if (auto system = system_.lock()) std::erase(system->animators, this);
}

void Animator::Start() {
    if (startTransition_) Play(*startTransition_);
}

// The state is good until it is dropped: each one has its own heap allocation, so growing states_
// does not move it.
PlayedState::StateData* Animator::StateAt(uint32_t slot, uint32_t generation) {
    if (slot >= states_.size()) return nullptr;
    auto& s = *states_[slot];
    return s.live && s.generation == generation ? &s : nullptr;
}

uint32_t Animator::NewState() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(states_.size());
        states_.push_back(std::make_unique<PlayedState::StateData>());
    }
    auto& s = *states_[slot];
    // Read before the reset wipes it. A slot last used at generation 4 comes back as 5, so handles
    // made for 4 no longer resolve.
    uint32_t generation = s.generation + 1;
    s = PlayedState::StateData{};
    s.slot = slot;
    s.generation = generation;
    s.live = true;
    return slot;
}

void Animator::DropState(uint32_t slot) {
    auto& s = *states_[slot];
    // A second drop must do nothing, or the slot would be in the free list twice and two states
    // would share it.
    if (!s.live) return;
    s.live = false;
    s.events = {};
    s.motions.clear();
    // This edits the layer's own list, which is why callers walk a copy of it.
    if (s.layer < static_cast<int>(layers_.size())) std::erase(layers_[s.layer].states, slot);
    freeSlots_.push_back(slot);
}

Animator::Layer& Animator::LayerAt(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("Animator layer " + std::to_string(layer) + " is out of range");
    // Makes the missing layers up to this index. Growing can move the layers, so a reference from
    // an earlier call must not be kept across this one.
    if (layer >= static_cast<int>(layers_.size())) layers_.resize(layer + 1);
    return layers_[layer];
}

PlayedState Animator::Play(std::shared_ptr<const AnimationClip> clip, float fade, int layer) {
    return Play(Transition::Of(std::move(clip), fade), layer);
}

PlayedState Animator::Play(const Transition& transition, int layer) {
    if (!transition.clip)
        throw std::invalid_argument("Animator on " + GetGameObject().Name() +
                                    ": a transition without a clip");
    return PlayMotions({{transition.clip, 0.0f, 1.0f}}, transition, layer, {});
}

PlayedState Animator::PlayMotions(std::vector<Motion> motions, const Transition& transition, int layer,
                                  std::string blendParameter) {
    Layer& l = LayerAt(layer);
    auto* current = StateAt(l.currentSlot, l.currentGeneration);
    PlayedState handle;
    handle.animator_ = this;
    // Continuing with the same single clip keeps the running state and its position. Only the
    // speed is taken over; the transition's fade and events are not applied.
    if (transition.start == StartMode::Continue && current && current->motions.size() == 1 &&
        motions.size() == 1 && current->motions.front().clip == motions.front().clip) {
        current->speed = transition.speed;
        handle.slot_ = l.currentSlot;
        handle.generation_ = l.currentGeneration;
        return handle;
    }
    uint32_t slot = NewState();
    auto& s = *states_[slot];
    s.layer = layer;
    s.motions = std::move(motions);
    s.blendParameter = std::move(blendParameter);
    s.speed = transition.speed;
    s.events = transition.events;
    // Without a given start, a clip played backwards begins at its end.
    s.norm = transition.start == StartMode::Normalized ? std::clamp(transition.normalizedTime, 0.0f, 1.0f)
                                                       : (transition.speed < 0 ? 1.0 : 0.0);
    const bool others = !l.states.empty();
    // On an empty layer above the base a state still fades in from 0, unless the fade is 0.
    if (transition.fade <= 0.0f || (!others && layer == 0)) {
        // Nothing to fade from (a base layer starting), or a cut.
        auto old = l.states;
        for (uint32_t o : old) DropState(o);
        s.weight = s.target = 1.0f;
    } else {
        s.weight = 0.0f;
        s.target = 1.0f;
        s.rate = 1.0f / transition.fade;
        for (uint32_t o : l.states) {
            auto& other = *states_[o];
            other.target = 0.0f;
            // Each old state gets the rate that brings it to 0 in exactly the fade time, whatever
            // its weight is now: 0.6 over 0.3 seconds falls by 2 per second. The new state reaches
            // 1 at the same moment.
            other.rate = other.weight / transition.fade;
        }
        auto old = l.states;
        for (uint32_t o : old)
            if (states_[o]->weight <= 0.0f) DropState(o);
    }
    // Added after the loops above, so that they touch only the older states.
    l.states.push_back(slot);
    l.currentSlot = slot;
    l.currentGeneration = s.generation;
    handle.slot_ = slot;
    handle.generation_ = s.generation;
    return handle;
}

// Cuts the layer off at once, with no fade and no end event. currentSlot stays as it was, but its
// generation no longer resolves to a live state.
void Animator::Stop(int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    auto old = layers_[layer].states;
    for (uint32_t o : old) DropState(o);
}

void Animator::StopAll() {
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) Stop(l);
}

PlayedState Animator::CurrentState(int layer) const {
    PlayedState handle;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return handle;
    handle.animator_ = const_cast<Animator*>(this);
    handle.slot_ = layers_[layer].currentSlot;
    handle.generation_ = layers_[layer].currentGeneration;
    return handle;
}

const AnimationClip* Animator::CurrentClip(int layer) const { return CurrentState(layer).Clip(); }

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }
void Animator::SetLayerWeight(int layer, float weight) {
    LayerAt(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::LayerWeight(int layer) const {
    // Reading does not create a layer: a missing base layer counts as 1, any other as 0.
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].weight
                                                                  : (layer == 0 ? 1.0f : 0.0f);
}
void Animator::SetLayerMask(int layer, std::shared_ptr<const AvatarMask> mask) {
    Layer& l = LayerAt(layer);
    l.mask = std::move(mask);
    l.maskBits.clear();
}

float Animator::GetCurve(std::string_view name) const {
    for (const auto& [n, v] : curves_)
        if (n == name) return v;
    return 0.0f;
}

void Animator::AddIKPass(IKPass* pass) {
    if (std::find(ikPasses_.begin(), ikPasses_.end(), pass) == ikPasses_.end()) ikPasses_.push_back(pass);
}
void Animator::RemoveIKPass(IKPass* pass) { std::erase(ikPasses_, pass); }

// Looking up a bone also binds it, so it takes part in the pose from then on.
Transform* Animator::FindBone(std::string_view name) {
    int index = BindBone(name);
    return index < 0 ? nullptr : bones_[index].transform.Get();
}

int Animator::BindBone(std::string_view name) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    // The animator's own transform is not a bone. A miss is not remembered here, so the next call
    // searches the tree again.
    Transform* t = model::FindInTree(GetTransform(), name);
    if (!t || t == &GetTransform()) return -1;
    // bones_ and the three pose lists must grow together, as one index is used for all of them.
    bones_.push_back({std::string(name), t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    // Bound during a pass (by an IK pass): the bone enters the pose as it stands.
    pose_.position.push_back(t->LocalPosition());
    pose_.rotation.push_back(t->LocalRotation());
    pose_.scale.push_back(t->LocalScale());
    return static_cast<int>(bones_.size() - 1);
}

const std::vector<int>& Animator::Binding(const std::shared_ptr<const AnimationClip>& clip) {
    // The names are looked up only when the clip gets its entry; a bone missing at that time stays
    // -1 in it.
    auto [it, added] = bindings_->byClip.try_emplace(clip);
    if (added)
        for (const auto& tracks : clip->bones) it->second.push_back(BindBone(tracks.bone));
    return it->second;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Each call starts a fresh runtime, so parameters set on the previous one are not carried
    // over. While there is no controller, setting a parameter does nothing.
    controller_ = controller ? std::make_unique<ControllerRuntime>(std::move(controller)) : nullptr;
}
std::string Animator::ControllerState() const {
    return controller_ ? controller_->CurrentName() : std::string();
}
void Animator::SetFloat(std::string_view name, float value) {
    if (controller_) controller_->Set(name, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    // Booleans and triggers share the float parameters, as 1 or 0.
    if (controller_) controller_->Set(name, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(std::string_view name) {
    if (controller_) controller_->Set(name, 1.0f);
}
float Animator::GetFloat(std::string_view name) const { return controller_ ? controller_->Get(name) : 0.0f; }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

void Animator::Step(double dt) {
    // First, so that whatever it plays on this animator is advanced in the same step.
    if (controller_) controller_->Update(*this);
    UpdateBlendWeights();
    std::vector<Pending> pending;
    for (auto& l : layers_) {
        auto slots = l.states;
        for (uint32_t slot : slots) Advance(*states_[slot], dt, pending);
        // Removes the states that have faded out. Events they collected in this very step are not
        // called, since FireEvents no longer finds the state.
        for (uint32_t slot : slots) {
            auto& s = *states_[slot];
            if (s.live && s.target == 0.0f && s.weight <= 0.0f) DropState(slot);
        }
    }
    EvaluatePose();
    if (poseValid_) {
        // A pass may add or remove passes while it runs: the copy keeps the loop valid and the
        // search skips a pass removed meanwhile.
        auto passes = ikPasses_;
        for (IKPass* pass : passes)
            if (std::find(ikPasses_.begin(), ikPasses_.end(), pass) != ikPasses_.end())
                pass->OnAnimatorIK(*this);
    }
    WritePose();
    // Last, so that callbacks find the pose written and can play or stop states without disturbing
    // the loops above.
    FireEvents(pending);
}

void Animator::Advance(PlayedState::StateData& s, double dt, std::vector<Pending>& pending) {
    // Weights move even when the speed is 0, so a paused state still fades; min and max stop them
    // at the target.
    if (s.rate > 0.0f) {
        float step = s.rate * static_cast<float>(dt);
        s.weight =
            s.weight < s.target ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
    }
    if (s.speed == 0.0f || dt <= 0.0) return;
    const uint32_t slot = s.slot;
    const double length = s.Length();
    const bool forward = s.speed > 0.0f;
    // Collects the events after from, up to and including to. Steps from 0.2 to 0.4 and on to 0.6
    // thus take an event at 0.4 once, in the first of them. The start itself counts only when
    // inclusive is set: on a state's first step and after a wrap. Playing backwards walks the list
    // from its end.
    auto collect = [&](double from, double to, bool inclusive) {
        const auto& events = s.events.Events();
        if (forward) {
            for (size_t i = 0; i < events.size(); ++i) {
                double e = events[i].normalizedTime;
                if ((inclusive ? e >= from : e > from) && e <= to)
                    pending.push_back({slot, s.generation, static_cast<int>(i)});
            }
        } else {
            for (size_t i = events.size(); i-- > 0;) {
                double e = events[i].normalizedTime;
                if ((inclusive ? e <= from : e < from) && e >= to)
                    pending.push_back({slot, s.generation, static_cast<int>(i)});
            }
        }
    };
    auto end = [&] {
        // The flag makes the end event come once per state: a looping one reports its first wrap
        // only.
        if (!s.endFired) pending.push_back({slot, s.generation, -1});
        s.endFired = true;
    };
    bool inclusive = !s.moved;
    s.moved = true;
    if (length <= 0.0) {
        // A clip of one key is over as soon as it starts; its events fire on that first step only.
        if (inclusive) collect(forward ? 0.0 : 1.0, forward ? 1.0 : 0.0, true);
        s.norm = 1.0;
        end();
        return;
    }
    double from = s.norm;
    // With a length of 2, speed 1 and a step of 0.5 seconds, 0.9 leads to 1.15. The loop collects
    // up to 1, reports the end and goes on from 0 with 0.15.
    double to = from + s.speed * dt / length;
    if (s.Loops()) {
        // Landing exactly on 1.0 is not a wrap yet; the next step makes it.
        for (int wraps = 0; forward ? to > 1.0 : to < 0.0; ++wraps) {
            collect(from, forward ? 1.0 : 0.0, inclusive);
            end();
            from = forward ? 0.0 : 1.0;
            to += forward ? -1.0 : 1.0;
            inclusive = true;
            // Bounds the work of a very long step: from 0 to 10.5, four laps collect their events,
            // then the remaining 6.5 shrinks to 0.5 and the laps between are skipped. Backwards,
            // -2.25 becomes 0.75.
            if (wraps == 3) to = forward ? std::fmod(to, 1.0) : 1.0 - std::fmod(1.0 - to, 1.0);
        }
        collect(from, to, inclusive);
        s.norm = to;
        return;
    }
    to = std::clamp(to, 0.0, 1.0);
    // A state resting at its end collects nothing more, but one that starts there still gets the
    // events at that point on its first step.
    if (to != from || inclusive) collect(from, to, inclusive);
    s.norm = to;
    if (forward ? to >= 1.0 : to <= 0.0) end();
}

void Animator::FireEvents(std::vector<Pending>& pending) {
    // Becomes null when a callback destroys the animator, so it is tested before any member is
    // used.
    Ref<Animator> self(this);
    for (const auto& p : pending) {
        if (!self) return;
        auto* s = StateAt(p.slot, p.generation);
        if (!s) continue;
        // Copied, because a callback may drop the state, which clears the sequence being walked.
        std::vector<EventSequence::Callback> callbacks =
            p.event < 0 ? s->events.EndCallbacks() : s->events.Events()[p.event].callbacks;
        for (auto& callback : callbacks) {
            // A callback that stops its state cancels the callbacks still to come for it.
            if (!self || !StateAt(p.slot, p.generation)) break;
            try {
                if (callback) callback();
            } catch (const std::exception& e) {
                Log::Error("Animation event on {}: {}", GetGameObject().Name(), e.what());
            }
        }
    }
}

void Animator::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Animator> table{{"unscaledTime", &Animator::unscaledTime}};
    table.Read(fields, *this);
    if (auto it = fields.find("layers"); it != fields.end())
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& layer = (*it)[i];
            // The position in the array is the layer number, so more than 32 entries throw in
            // LayerAt.
            SetLayerWeight(static_cast<int>(i), layer.value("weight", 1.0f));
            if (layer.contains("mask"))
                SetLayerMask(static_cast<int>(i), AvatarMask::Load(layer["mask"].get<std::string>()));
        }
    // A string is loaded by name; anything else is read as the controller itself.
    if (auto it = fields.find("controller"); it != fields.end())
        SetController(it->is_string() ? AnimatorController::Load(it->get<std::string>())
                                      : AnimatorController::FromJson(*it, "inline"));
    if (auto it = fields.find("play"); it != fields.end())
        startTransition_ = std::make_unique<Transition>(Transition::FromJson(*it));
}

}  // namespace engine::anim
