#pragma once
// Builds a model's node tree as objects: a model with one root node becomes the target object
// itself (its children below it), several roots become children. Nodes keep their names, rest
// poses and an extras flag "active": false; mesh nodes get renderers, skinned ones their bones.
#include <string>

#include "engine/core/game_object.h"
#include "engine/model/model.h"

namespace engine::model {

void BuildModel(GameObject& target, const Model& model);

// The first transform named `name` in the tree below `root` (root included), depth first.
Transform* FindInTree(Transform& root, std::string_view name);

// Lets templates say "model": "Models/Enemy" and model meshes be named "Models/Crate#Body".
void RegisterModelHooks();

}  // namespace engine::model
