/*
 * Scene names as C strings; compare them through std::string, as SwitchSceneCommand does, because
 * == on two pointers compares addresses.
 */
#pragma once

namespace rumpus::wiring {

// The application's scene names.
struct Scenes {
    static constexpr const char* Loader = "Loader";
    static constexpr const char* Splash = "Splash";
    static constexpr const char* Menu = "Menu";
    static constexpr const char* Game = "Game";
    static constexpr const char* PhysicsSimulation = "PhysicsSimulation";
};

}  // namespace rumpus::wiring
