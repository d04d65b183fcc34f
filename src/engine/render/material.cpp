/*
 * Builds materials from code or JSON and decides where they fall in the drawing order. FromJson
 * derives a shader kind and a default blend from the shader name, then applies the explicit fields
 * over them. Load puts a cache keyed by path in front of it, so everyone asking for one path
 * shares one object and sees changes made to it.
 */
#include "engine/render/material.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/render/render_error.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine::render {
Material::Material(std::string name, ShaderKind shader, BlendMode blend)
    : name_(std::move(name)), shader_(shader), blend_(blend) {}

std::shared_ptr<Material> Material::Lit(glm::vec4 color, std::string name) {
    auto m = std::make_shared<Material>(std::move(name), ShaderKind::Lit);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Unlit(glm::vec4 color, BlendMode blend, std::string name) {
    auto m = std::make_shared<Material>(std::move(name), ShaderKind::Unlit, blend);
    m->SetColor(color);
    return m;
}

// A queue of 0 or more wins over the blend mode. IsTransparent() compares this result with 2500,
// so an Opaque material with queue 2600 counts as transparent.
int Material::RenderQueue() const {
    if (queue_ >= 0) return queue_;
    return blend_ == BlendMode::Opaque ? 2000 : 3000;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string name) {
    // The name is copied, not moved, because the error messages below still use it.
    auto m = std::make_shared<Material>(name);
    std::string shader = j.value("shader", "Lit");
    if (shader == "Lit")
        m->shader_ = ShaderKind::Lit;
    else if (shader == "Unlit")
        m->shader_ = ShaderKind::Unlit;
    else if (shader == "Dissolve")
        m->shader_ = ShaderKind::Dissolve;
    else if (shader == "Frost") {
        m->shader_ = ShaderKind::Frost;
        m->blend_ = BlendMode::Transparent;
    } else if (shader == "Transparent") {
        // "Transparent" is no shader kind of its own, just Unlit with a different blend.
        m->shader_ = ShaderKind::Unlit;
        m->blend_ = BlendMode::Transparent;
    } else
        throw RenderError("Material " + name + ": unknown shader '" + shader + "'");
    // Must come after the shader name, whose default blend it replaces: "Frost" with "blend":
    // "Additive" ends up additive.
    if (auto it = j.find("blend"); it != j.end()) {
        std::string blend = it->get<std::string>();
        if (blend == "Opaque")
            m->blend_ = BlendMode::Opaque;
        else if (blend == "Transparent")
            m->blend_ = BlendMode::Transparent;
        else if (blend == "Additive")
            m->blend_ = BlendMode::Additive;
        else
            throw RenderError("Material " + name + ": unknown blend '" + blend + "'");
    }
    // Values other than "Off" leave back-face culling on without an error, unlike unknown shader
    // and blend names.
    if (j.value("cull", "Back") == "Off") m->cull_ = CullMode::Off;
    m->queue_ = j.value("queue", -1);
    if (auto it = j.find("color"); it != j.end()) m->SetColor(ParseColor(*it));
    if (auto it = j.find("emission"); it != j.end())
        m->SetColor(shader_props::EmissionColor, ParseColor(*it));
    if (auto it = j.find("texture"); it != j.end())
        m->SetTexture(shader_props::MainTex, Texture::Load(it->get<std::string>()));
    if (auto it = j.find("properties"); it != j.end()) {
        // Numbers become floats and everything else goes through ParseColor, so a texture can be
        // given only by the "texture" field.
        for (const auto& [key, value] : it->items()) {
            if (value.is_number())
                m->SetFloat(key, value.get<float>());
            else
                m->SetColor(key, ParseColor(value));
        }
    }
    return m;
}

std::shared_ptr<Material> Material::Load(std::string_view contentPath) {
    // Entries last as long as the program, so a file changed on disk is not read again. A failed
    // load throws before anything is stored, and the next call tries again.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    if (auto it = cache.find(contentPath); it != cache.end()) return it->second;
    auto json = Resources::LoadJson(contentPath);
    if (!json) throw RenderError("Material not found: " + std::string(contentPath));
    auto material = FromJson(*json, std::string(contentPath));
    cache.emplace(std::string(contentPath), material);
    return material;
}

}  // namespace engine::render
