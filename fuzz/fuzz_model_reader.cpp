// The glTF model reader on arbitrary bytes: a ModelError is the only acceptable failure.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto model = engine::model::Model::Parse(std::span<const uint8_t>(data, size), "fuzz");
        for (const auto& mesh : model.meshes) mesh.mesh->Validate();
        for (const auto& clip : model.clips)
            for (const auto& bone : clip->bones)
                if (!bone.rotation.Empty()) (void)bone.rotation.Sample(clip->length * 0.5f);
    } catch (const engine::model::ModelError&) {
    }
    return 0;
}
