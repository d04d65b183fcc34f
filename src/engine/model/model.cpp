/*
 * Loads models by content path, keeps them in a cache shared by the process, and finds their parts
 * by name. A "path#name" reference is split, the path goes through Model::Load, and the name is
 * searched in the loaded model. Load resolves the path, tries the cache, checks the file, parses
 * it and stores the result; a failure throws before anything is stored, so a later call tries
 * again.
 */
#include "engine/model/model.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/resources/resources.h"

namespace engine::model {
namespace {

std::map<std::string, std::shared_ptr<const Model>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> cache;
    return cache;
}

// Splits at the first '#': "A#b#c" gives "A" and "b#c". Both views point into the reference's
// text.
std::pair<std::string_view, std::string_view> Split(std::string_view reference) {
    auto hash = reference.find('#');
    if (hash == std::string_view::npos)
        throw ModelError("'" + std::string(reference) + "' does not name a part of a model (path#name)");
    return {reference.substr(0, hash), reference.substr(hash + 1)};
}

}  // namespace

// Returns the first match, so a later node of the same name stays hidden; -1 if none.
int Model::FindNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

const ModelMesh* Model::FindMesh(std::string_view name) const {
    for (const auto& m : meshes)
        if (m.name == name) return &m;
    return nullptr;
}

std::shared_ptr<const anim::AnimationClip> Model::FindClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

std::shared_ptr<const Model> Model::Load(std::string_view contentPath) {
    std::string origin(contentPath);
    auto file = Resources::Resolve(contentPath);
    if (!file) throw ModelError(origin + ": no such model");
    // Keyed by the file, so that a change of content folder never serves another folder's model.
    std::string key = file->lexically_normal().string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) throw ModelError(origin + ": not a regular file");
    ModelLimits limits;
    // Measured before loading, so an oversized file is not read into memory.
    auto size = std::filesystem::file_size(*file, ec);
    if (ec || size > limits.maxBytes)
        throw ModelError(origin + ": the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    auto bytes = Resources::LoadBytes(contentPath);
    if (!bytes) throw ModelError(origin + ": cannot be read");
    auto model = std::make_shared<const Model>(Parse(*bytes, origin, limits));
    Cache().emplace(key, model);
    return model;
}

// Drops just the cache's share; models held elsewhere live on.
void Model::ClearCache() { Cache().clear(); }

// The reference points into the cached model, so it must not be used after ClearCache unless the
// model is also held elsewhere.
const ModelMesh& RequireMesh(std::string_view reference) {
    auto [path, name] = Split(reference);
    auto model = Model::Load(path);
    if (const auto* mesh = model->FindMesh(name)) return *mesh;
    throw ModelError(std::string(path) + ": no mesh named '" + std::string(name) + "'");
}

std::shared_ptr<const anim::AnimationClip> RequireClip(std::string_view reference) {
    auto [path, name] = Split(reference);
    if (auto clip = Model::Load(path)->FindClip(name)) return clip;
    throw ModelError(std::string(path) + ": no clip named '" + std::string(name) + "'");
}

std::shared_ptr<const anim::AnimationClip> ReadClipField(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return nullptr;
    return RequireClip(it->get<std::string>());
}

}  // namespace engine::model
