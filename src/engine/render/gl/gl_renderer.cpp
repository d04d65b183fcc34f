/*
 * Draws a RenderFrame with OpenGL: first an optional shadow map, then each camera in the order
 * given, then the UI over the whole framebuffer. Within a camera, opaque items come first, then
 * outlines, transparent items and the overlay passes, because the later ones rely on the depth
 * already written. Surface builds shader variants on first use, and ForEachRun merges equal
 * neighbours into instanced draws. currentProgram_ and the pass stamps save repeated GL calls, so
 * code that switches programs directly must reset currentProgram_.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_error.h"
#include "engine/render/texture.h"

namespace engine::render {
namespace {

// Unit 0 is kept for the shadow map in surface draws, so material textures count up from unit 1.
constexpr GLint ShadowUnit = 0;
constexpr GLint FirstMaterialUnit = 1;

// Named properties are answered before the type is checked. A shader must therefore declare Color
// and DissolveColor as vec4 and Alpha and DissolveStep as float, or the std::get calls in
// BindParameters throw.
PropertyValue DefaultValue(PropertyId id, GLenum type) {
    if (type == GL_SAMPLER_2D) return Texture::White();
    if (id == shader_props::Color) return glm::vec4(1);
    if (id == shader_props::Alpha) return 1.0f;
    if (id == shader_props::DissolveStep) return 0.04f;
    if (id == shader_props::DissolveColor) return glm::vec4(1.0f, 0.55f, 0.15f, 1.0f);
    if (type == GL_FLOAT) return 0.0f;
    return glm::vec4(0);
}

glm::mat4 ViewProjection(const CameraView& c) { return c.projection * c.view; }

}  // namespace

// Covers only the passes a material can choose. Outline, Flat and ShadowCaster are requested
// directly by the code that draws them.
GlRenderer::Pass GlRenderer::PassOf(ShaderKind shader) {
    switch (shader) {
        case ShaderKind::Lit:
            return Pass::Lit;
        case ShaderKind::Unlit:
            return Pass::Unlit;
        case ShaderKind::Dissolve:
            return Pass::Dissolve;
        case ShaderKind::Frost:
            return Pass::Frost;
    }
    return Pass::Lit;
}

namespace {

// Distance from the camera, for sorting.
float Depth(const CameraView& camera, const DrawItem& item) {
    // A skinned item is drawn with its bone matrices and not with model, so its place comes from
    // the first bone's translation.
    glm::vec3 p = item.bones.empty() ? glm::vec3(item.model[3]) : glm::vec3(item.bones[0][3]);
    glm::vec3 d = p - camera.position;
    // The squared distance sorts the same way and saves a square root.
    return glm::dot(d, d);
}

}  // namespace

GlRenderer::GlRenderer() {
    shadowMap_ = GlTexture(GenTexture());
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a depth comparison instead of the depth itself, so the
    // shader has to read this texture through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFramebuffer_ = GlFramebuffer(GenFramebuffer());
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.Get(), 0);
    // There is no colour attachment, so drawing to and reading from colour buffers is switched off
    // for this framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("The shadow map framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::~GlRenderer() = default;

// Returns the program for a pass and variant, building it on first request. Each pass owns a block
// of Variant::Count slots; with three variants, pass 1 and variant 2 use slot 5. The programs sit
// behind unique_ptr, so their addresses can serve as currentProgram_ and as keys of
// programStamps_.
ShaderProgram& GlRenderer::Surface(Pass pass, Variant variant) {
    size_t index =
        static_cast<size_t>(pass) * static_cast<size_t>(Variant::Count) + static_cast<size_t>(variant);
    auto& slot = surfaces_[index];
    if (!slot) {
        // Both tables are indexed by enum value and must keep the order of Pass and Variant. The
        // strings also become the shader's defines.
        static const char* const names[] = {"LIT",           "UNLIT",    "OUTLINE", "FLAT",
                                            "SHADOW_CASTER", "DISSOLVE", "FROST"};
        static const char* const variants[] = {"", "SKINNED", "INSTANCED"};
        std::vector<std::string> defines{names[static_cast<size_t>(pass)]};
        // The dissolve is the lit surface with its noise cut on top.
        if (pass == Pass::Dissolve) defines.emplace_back("LIT");
        std::string name = std::string("Surface/") + names[static_cast<size_t>(pass)];
        if (variant != Variant::Plain) {
            defines.emplace_back(variants[static_cast<size_t>(variant)]);
            name += std::string("/") + variants[static_cast<size_t>(variant)];
        }
        slot = std::make_unique<ShaderProgram>(name, shader_sources::SurfaceVertex,
                                               shader_sources::SurfaceFragment, defines);
    }
    return *slot;
}

// Draws one whole frame into the default framebuffer. drawCalls and items describe this frame
// only, while frames keeps counting.
void GlRenderer::Render(const RenderFrame& frame, glm::ivec2 framebufferSize) {
    cache_.Collect();
    framebufferSize_ = framebufferSize;
    stats_.drawCalls = 0;
    stats_.items = frame.items.size();
    ++stats_.frames;
    currentProgram_ = nullptr;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor test and the depth mask, so both are reset before it. The clear
    // also blackens the areas that no camera's viewport covers.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Stays false when there is no camera or no shadow-casting light, and UseProgram then sends a
    // shadow strength of 0.
    shadowsThisFrame_ = false;
    if (!frame.cameras.empty() && frame.light && frame.light->shadows) RenderShadowMap(frame);
    for (const auto& camera : frame.cameras) RenderCamera(frame, camera);

    // Each camera leaves its own viewport set, while the UI is laid out over the full framebuffer.
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    stats_.drawCalls += overlay_.DrawUi(frame.ui, framebufferSize, cache_);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Renders the casters' depth as seen from the light, into a box fitted around the first camera's
// view. The other cameras reuse that map. The caller must make sure that the frame has a camera
// and a light.
void GlRenderer::RenderShadowMap(const RenderFrame& frame) {
    const CameraView& camera = frame.cameras.front();
    glm::vec3 direction = glm::normalize(frame.light->direction);
    // Fit the light's box around the part of the first camera's view that shadows are drawn in.
    float farClip = std::min(camera.farClip, frame.light->shadowDistance);
    glm::mat4 projection = camera.projection;
    // A perspective matrix holds 1/tan(fov/2) in [1][1] and the same divided by the aspect in
    // [0][0], so their ratio gives the aspect back. At 60 degrees and 16:9 that is about 1.732 /
    // 0.974 = 1.78.
    float aspect = projection[1][1] / projection[0][0];
    glm::mat4 limited = glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, farClip);
    glm::mat4 inverse = glm::inverse(limited * camera.view);
    glm::vec3 corners[8];
    glm::vec3 center(0);
    // The three bits of i choose the sides of the clip cube: 5 is right, bottom, far. The inverse
    // matrix takes each corner back to world space, and dividing by w undoes the perspective.
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c = inverse * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = glm::vec3(c) / c.w;
        center += corners[i] / 8.0f;
    }
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses the z axis.
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(center - direction * 50.0f, center, up);
    // The bounds start inside out, so the first corner sets both. The light looks down negative z,
    // which makes lo.z the farthest corner: a value of -80 gives a far plane of 81.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& c : corners) {
        glm::vec3 p(lightView * glm::vec4(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Casters between the light and the view box still throw shadows into it.
    glm::mat4 lightProjection = glm::ortho(lo.x, hi.x, lo.y, hi.y, 0.0f, -lo.z + 1.0f);
    // Maps world space to the light's clip space. It draws the casters here and is sent as
    // uShadowMatrix to the surface programs later.
    shadowMatrix_ = lightProjection * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.Get());
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // Transparent items cast no shadow, and the first camera's culling mask decides the casters
    // for every camera.
    std::vector<const render::DrawItem*> casters;
    for (const auto& item : frame.items) {
        if (!item.castShadows || !item.mesh || !item.material || item.material->IsTransparent()) continue;
        if (item.layerMask & camera.cullingMask) casters.push_back(&item);
    }
    // Brings equal meshes together so that ForEachRun can instance them. Distance does not matter
    // in a pass that writes only depth.
    std::sort(casters.begin(), casters.end(), [](const render::DrawItem* a, const render::DrawItem* b) {
        return std::tie(a->mesh, a->submesh) < std::tie(b->mesh, b->submesh);
    });
    // Replaces UseProgram in this pass, since the casters need only the light's matrix in place of
    // the camera's.
    auto use = [&](ShaderProgram& program) {
        if (currentProgram_ == &program) return;
        glUseProgram(program.Id());
        currentProgram_ = &program;
        glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    };
    // Materials are not compared, because this pass binds none of their parameters.
    ForEachRun(casters, false, [&](size_t first, size_t count) {
        const render::DrawItem& item = *casters[first];
        if (count > 1) {
            use(Surface(Pass::ShadowCaster, Variant::Instanced));
            DrawInstanced(*item.mesh, item.submesh, std::span(casters).subspan(first, count));
            return;
        }
        ShaderProgram& program =
            Surface(Pass::ShadowCaster, item.bones.empty() ? Variant::Plain : Variant::Skinned);
        use(program);
        DrawMesh(*item.mesh, item.submesh, item.model, item.bones, program);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    currentProgram_ = nullptr;
    shadowsThisFrame_ = true;
}

// Draws the frame's items, outlines and effects for one camera into its part of the framebuffer.
void GlRenderer::RenderCamera(const RenderFrame& frame, const CameraView& camera) {
    // A new stamp makes UseProgram send the camera and light values again to each program it
    // meets.
    ++passStamp_;
    currentProgram_ = nullptr;
    // The viewport is a fraction of the framebuffer: {0.5, 0, 0.5, 1} on 1920 by 1080 becomes 960,
    // 0, 960, 1080.
    glm::ivec4 vp{static_cast<int>(camera.viewport.x * framebufferSize_.x),
                  static_cast<int>(camera.viewport.y * framebufferSize_.y),
                  static_cast<int>(camera.viewport.z * framebufferSize_.x),
                  static_cast<int>(camera.viewport.w * framebufferSize_.y)};
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport does not limit glClear, so the scissor keeps one camera from wiping another's
    // area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        glClearColor(camera.clearColor->r, camera.clearColor->g, camera.clearColor->b, camera.clearColor->a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // Allows a surface drawn again at the same depth to pass, where GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);

    std::vector<const render::DrawItem*> opaque, transparent;
    for (const auto& item : frame.items) {
        if (!item.mesh || !item.material || !(item.layerMask & camera.cullingMask)) continue;
        (item.material->IsTransparent() ? transparent : opaque).push_back(&item);
    }
    // Sorting by queue, shader, material and mesh limits state changes and builds runs for
    // instancing. Only items equal in all of these go near to far, which lets the depth test
    // reject hidden pixels early.
    std::sort(opaque.begin(), opaque.end(), [&](const render::DrawItem* a, const render::DrawItem* b) {
        if (a->material->RenderQueue() != b->material->RenderQueue())
            return a->material->RenderQueue() < b->material->RenderQueue();
        if (a->material->Shader() != b->material->Shader())
            return a->material->Shader() < b->material->Shader();
        if (a->material != b->material) return a->material < b->material;
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        return Depth(camera, *a) < Depth(camera, *b);
    });
    // Blending needs the far items first within a queue. The stable sort keeps items at equal
    // distance in frame order, so they do not swap from frame to frame.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const render::DrawItem* a, const render::DrawItem* b) {
                         if (a->material->RenderQueue() != b->material->RenderQueue())
                             return a->material->RenderQueue() < b->material->RenderQueue();
                         return Depth(camera, *a) > Depth(camera, *b);
                     });

    glDepthMask(GL_TRUE);
    ForEachRun(opaque, true, [&](size_t first, size_t count) {
        // Skinned items and items with a property block always arrive here alone, and DrawItem
        // handles both.
        if (count == 1) return DrawItem(frame, camera, *opaque[first]);
        const render::DrawItem& item = *opaque[first];
        ShaderProgram& program = Surface(PassOf(item.material->Shader()), Variant::Instanced);
        UseProgram(program, frame, camera);
        BindParameters(program, *item.material, nullptr);
        ApplyBlend(item.material->Blend());
        ApplyCull(item.material->Cull());
        DrawInstanced(*item.mesh, item.submesh, std::span(opaque).subspan(first, count));
    });
    // Outlines follow the opaque items so that the bodies' depth can hide the inner part of the
    // hull.
    for (const auto& outline : frame.outlines)
        if (outline.mesh && (outline.layerMask & camera.cullingMask)) DrawOutline(camera, outline);
    // Transparent items are tested against the opaque depth but write none, so they cannot cut out
    // what is blended after them.
    glDepthMask(GL_FALSE);
    for (const auto* item : transparent) DrawItem(frame, camera, *item);
    // The overlay passes call glUseProgram themselves, so the remembered program is no longer the
    // one in use.
    currentProgram_ = nullptr;
    stats_.drawCalls += overlay_.DrawParticles(frame.particles, camera, cache_);
    stats_.drawCalls += overlay_.DrawRibbons(frame.ribbons, camera, cache_);
    stats_.drawCalls += overlay_.DrawLines(frame.lines, camera);
    currentProgram_ = nullptr;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Makes the program current and sends the camera and light values once per camera pass. Uniforms
// stay with their program, so returning to it within the same pass needs only the switch.
void GlRenderer::UseProgram(ShaderProgram& program, const RenderFrame& frame, const CameraView& camera) {
    if (currentProgram_ != &program) {
        glUseProgram(program.Id());
        currentProgram_ = &program;
    }
    uint64_t& stamp = programStamps_[&program];
    if (stamp == passStamp_) return;
    stamp = passStamp_;
    glm::mat4 vp = ViewProjection(camera);
    glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(program.Location("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform3fv(program.Location("uCameraPosition"), 1, glm::value_ptr(camera.position));
    glm::vec3 direction(0, -1, 0), color(0);
    float shadowStrength = 0;
    if (frame.light) {
        direction = glm::normalize(frame.light->direction);
        color = frame.light->color * frame.light->intensity;
        // Without a map drawn this frame the texture may still hold an older one, so the strength
        // stays 0.
        if (shadowsThisFrame_) shadowStrength = frame.light->shadowStrength;
    }
    glUniform3fv(program.Location("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(program.Location("uLightColor"), 1, glm::value_ptr(color));
    glUniform3fv(program.Location("uAmbient"), 1, glm::value_ptr(frame.ambient));
    glUniform1f(program.Location("uShadowStrength"), shadowStrength);
    glUniform1i(program.Location("uShadowMap"), ShadowUnit);
    // The overlay passes bind their textures to unit 0 as well, so the shadow map is bound again
    // in every camera pass.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Get());
}

// Fills each parameter the shader declares from the item's block, then the material, then
// DefaultValue. The program must already be in use, because glUniform writes to the current one.
void GlRenderer::BindParameters(const ShaderProgram& program, const Material& material,
                                const PropertySet* block) {
    GLint unit = FirstMaterialUnit;
    for (const auto& p : program.Parameters()) {
        const PropertyValue* value = block ? block->Find(p.id) : nullptr;
        if (!value) value = material.Find(p.id);
        // Declared outside the if because value may point to it until the end of the iteration.
        PropertyValue fallback;
        if (!value) {
            fallback = DefaultValue(p.id, p.type);
            value = &fallback;
        }
        // A null texture or a value of another type becomes white. Each sampler takes the next
        // unit, so two of them use units 1 and 2.
        if (p.type == GL_SAMPLER_2D) {
            const auto* texture = std::get_if<std::shared_ptr<Texture>>(value);
            const Texture& t = texture && *texture ? **texture : *Texture::White();
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, cache_.Get(t));
            glUniform1i(p.location, unit++);
        } else if (p.type == GL_FLOAT) {
            // A value of the wrong type is replaced by the default instead of throwing.
            const auto* f = std::get_if<float>(value);
            glUniform1f(p.location, f ? *f : std::get<float>(DefaultValue(p.id, p.type)));
        } else if (p.type == GL_FLOAT_VEC4) {
            const auto* v = std::get_if<glm::vec4>(value);
            glm::vec4 c = v ? *v : std::get<glm::vec4>(DefaultValue(p.id, p.type));
            glUniform4fv(p.location, 1, glm::value_ptr(c));
        }
    }
}

// Draws one submesh with the program in use, which must be the skinned variant exactly when bones
// is not empty. A submesh that is out of range or empty is skipped and not counted.
void GlRenderer::DrawMesh(const Mesh& mesh, uint32_t submesh, const glm::mat4& model,
                          std::span<const glm::mat4> bones, ShaderProgram& program) {
    const GpuMesh& gpu = cache_.Get(mesh);
    if (submesh >= gpu.submeshes.size() || gpu.submeshes[submesh].count == 0) return;
    if (bones.empty()) {
        glUniformMatrix4fv(program.Location("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    } else {
        // Bones beyond the size of the shader's array are left out.
        auto count = static_cast<GLsizei>(std::min<size_t>(bones.size(), shader_sources::MaxBones));
        glUniformMatrix4fv(program.Location("uBones"), count, GL_FALSE, glm::value_ptr(bones[0]));
    }
    glBindVertexArray(gpu.vao.Get());
    const auto& range = gpu.submeshes[submesh];
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.byteOffset));
    ++stats_.drawCalls;
}

// Splits the list into runs and calls draw with the start and length of each, covering every item
// once. Only neighbours are merged, so the list must be sorted first. For one mesh with two plain
// items, a skinned one and a plain one, the runs are (0, 2), (2, 1) and (3, 1).
template <typename F>
void GlRenderer::ForEachRun(const std::vector<const render::DrawItem*>& items, bool compareMaterial,
                            F&& draw) {
    // An instance carries only its model matrix, so items with bones or their own properties are
    // drawn alone.
    auto instanceable = [](const render::DrawItem& i) { return i.bones.empty() && !i.block; };
    size_t first = 0;
    while (first < items.size()) {
        const render::DrawItem& a = *items[first];
        size_t end = first + 1;
        if (instanceable(a)) {
            while (end < items.size()) {
                const render::DrawItem& b = *items[end];
                if (!instanceable(b) || b.mesh != a.mesh || b.submesh != a.submesh ||
                    (compareMaterial && b.material != a.material))
                    break;
                ++end;
            }
        }
        draw(first, end - first);
        first = end;
    }
}

// Draws all items of a run in one call, taking only the model matrix from each. The caller has
// already bound the program and any material for the whole run.
void GlRenderer::DrawInstanced(const Mesh& mesh, uint32_t submesh,
                               std::span<const render::DrawItem* const> items) {
    const GpuMesh& gpu = cache_.Get(mesh);
    if (submesh >= gpu.submeshes.size() || gpu.submeshes[submesh].count == 0) return;
    instanceModels_.clear();
    for (const auto* item : items) instanceModels_.push_back(item->model);
    if (!instanceBuffer_) instanceBuffer_ = GlBuffer(GenBuffer());
    glBindVertexArray(gpu.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
    auto bytes = static_cast<GLsizeiptr>(instanceModels_.size() * sizeof(glm::mat4));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceModels_.data());
    // A mat4 attribute takes four consecutive locations, one per column, at byte offsets 0, 16, 32
    // and 48. The setup is stored in this mesh's vertex array, so every mesh needs its own.
    for (GLuint column = 0; column < 4; ++column) {
        GLuint location = shader_sources::InstanceAttribute + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        // Moves to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    const auto& range = gpu.submeshes[submesh];
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.byteOffset),
                            static_cast<GLsizei>(instanceModels_.size()));
    ++stats_.drawCalls;
}

// Mesh and material must not be null; RenderCamera filters out items without them. The program is
// made current first, because the parameters are written to it.
void GlRenderer::DrawItem(const RenderFrame& frame, const CameraView& camera, const render::DrawItem& item) {
    const Material& material = *item.material;
    ShaderProgram& program =
        Surface(PassOf(material.Shader()), item.bones.empty() ? Variant::Plain : Variant::Skinned);
    UseProgram(program, frame, camera);
    BindParameters(program, material, item.block);
    ApplyBlend(material.Blend());
    ApplyCull(material.Cull());
    DrawMesh(*item.mesh, item.submesh, item.model, item.bones, program);
}

void GlRenderer::DrawOutline(const CameraView& camera, const OutlineItem& item) {
    // An empty frame has no light. Its values reach only the Outline and Flat programs, which
    // PassOf never returns, so lit surfaces are unaffected.
    RenderFrame none;
    bool skinned = !item.bones.empty();
    // The hull: back faces pushed out along the normals, so only the rim shows around the body.
    Variant variant = skinned ? Variant::Skinned : Variant::Plain;
    ShaderProgram& hull = Surface(Pass::Outline, variant);
    UseProgram(hull, none, camera);
    glUniform1f(hull.Location("uOutlineWidth"), item.width);
    glUniform4fv(hull.Location("uFlatColor"), 1, glm::value_ptr(item.color));
    ApplyBlend(item.color.a < 1.0f ? BlendMode::Transparent : BlendMode::Opaque);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    const GpuMesh& gpu = cache_.Get(*item.mesh);
    for (uint32_t s = 0; s < gpu.submeshes.size(); ++s) DrawMesh(*item.mesh, s, item.model, item.bones, hull);
    // Puts back the usual culled side, since GL_FRONT would otherwise stay set for later draws.
    glCullFace(GL_BACK);
    // An optional tint over the whole body; an alpha of 0 skips it. It is blended without writing
    // depth.
    if (item.fillColor.a > 0.0f) {
        ShaderProgram& fill = Surface(Pass::Flat, variant);
        UseProgram(fill, none, camera);
        glUniform4fv(fill.Location("uFlatColor"), 1, glm::value_ptr(item.fillColor));
        ApplyBlend(BlendMode::Transparent);
        glDepthMask(GL_FALSE);
        for (uint32_t s = 0; s < gpu.submeshes.size(); ++s)
            DrawMesh(*item.mesh, s, item.model, item.bones, fill);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
}

// Reads the framebuffer at the size given to the last Render call. After a buffer swap the back
// buffer's content is undefined, so read before it.
std::optional<Image> GlRenderer::ReadPixels() {
    Image image(framebufferSize_.x, framebufferSize_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the image's pixel array expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL returns the bottom row first.
    image.FlipVertically();
    // Blending leaves arbitrary alpha in the framebuffer, so every fourth byte is set to opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine::render
