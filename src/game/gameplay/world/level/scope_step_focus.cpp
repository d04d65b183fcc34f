/*
 * Puts a Poi on a step point and registers it for the camera focus, then unregisters it on
 * release. Focus and Release work on the point's own object, while blend speed and blend end go
 * through Scope(), where a failed lookup becomes null and a neutral answer is given.
 */
#include "game/gameplay/world/level/scope_step_focus.h"

#include "engine/core/game_object.h"
#include "game/gameplay/world/level/poi_scope.h"

namespace rumpus::gameplay::world {

void ScopeStepFocus::Inject(ioc::Resolver& r) {
    scope_ = core::LazyInject<PoiScope>(r);
    injector_ = &r.Container();
}

PoiScope* ScopeStepFocus::Scope() const {
    try {
        return &scope_.Value();
    } catch (const std::exception&) {
        // No scope in this scene (a level opened on its own): the stairs work without the camera.
        return nullptr;
    }
}

void ScopeStepFocus::Focus(engine::Transform& point) {
    auto& object = point.GetGameObject();
    auto* poi = object.GetComponent<Poi>();
    if (!poi) {
        auto& added = object.AddComponent<SimplePoi>();
        // Injection comes before Registrate, so the new component has its dependencies by the time
        // it registers.
        if (injector_) injector_->InjectInto(added);
        poi = &added;
    }
    poi->Registrate();
}

void ScopeStepFocus::Release(engine::Transform& point) {
    if (auto* poi = point.GetGameObject().GetComponent<Poi>()) poi->Unregistrate();
}

float ScopeStepFocus::BlendSpeed() const {
    auto* scope = Scope();
    return scope ? scope->blendSpeed : 1.0f;
}

void ScopeStepFocus::SetBlendSpeed(float speed) {
    if (auto* scope = Scope()) scope->blendSpeed = speed;
}

ioc::Signal<>& ScopeStepFocus::OnBlendEnd() {
    auto* scope = Scope();
    // Without a scope a listener can still connect, but nothing in this class fires noBlends_, so
    // it must not count on being called.
    return scope ? scope->OnBlendEnd() : noBlends_;
}

}  // namespace rumpus::gameplay::world
