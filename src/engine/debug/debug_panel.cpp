/*
 * Owns the Dear ImGui context with its SDL2 and OpenGL 3 backends, feeds it SDL events and draws
 * one window from the recorded timings and the registered views. HandleEvent tells the caller
 * whether the panel kept an event; Draw builds and renders a whole ImGui frame. While the panel is
 * hidden both return early, apart from the toggle keys.
 */
#include "engine/debug/debug_panel.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "engine/debug/debug_views.h"
#include "engine/log/guarded_call.h"

namespace engine::debug {

DebugPanel::DebugPanel(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugPanel::~DebugPanel() {
    // Reverse order of the constructor: the backends' shutdown still needs the ImGui context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugPanel::HandleEvent(const SDL_Event& event) {
    // Tested before visibility so the key can also bring a hidden panel back. Key repeats are left
    // out, or holding the key would make the panel flicker.
    if (event.type == SDL_KEYDOWN && !event.key.repeat &&
        (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_BACKQUOTE)) {
        Toggle();
        return true;
    }
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            // ImGui updates the capture flags in NewFrame, so they reflect the last frame drawn.
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DebugPanel::Draw() {
    if (!visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug")) {
        ImGui::Text("%.1f FPS", timings_.Fps());
        std::string logic = fmt::format("logic {:.2f} ms", timings_.AverageLogicMs());
        std::string render = fmt::format("render {:.2f} ms", timings_.AverageRenderMs());
        auto count = static_cast<int>(timings_.Count());
        // PlotLines starts reading at the offset and wraps round. Until the ring is full the
        // oldest sample is at 0, afterwards at the next write position: 10 frames give count 10
        // and offset 0, 250 frames give count 240 and offset 10.
        auto offset = static_cast<int>(timings_.Count() < FrameTimings::Capacity ? 0 : timings_.Offset());
        ImGui::PlotLines("##logic", timings_.Logic().data(), count, offset, logic.c_str(), 0.0f, 33.0f,
                         ImVec2(0, 60));
        ImGui::PlotLines("##render", timings_.Render().data(), count, offset, render.c_str(), 0.0f, 33.0f,
                         ImVec2(0, 60));
        for (const auto& view : DebugViews::All()) {
            if (!ImGui::CollapsingHeader(view.name.c_str())) continue;
            ImGui::PushID(static_cast<int>(view.id));
            InvokeGuarded("debug view " + view.name, view.draw);
            ImGui::PopID();
        }
    }
    // ImGui wants End even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::debug
