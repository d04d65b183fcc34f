/*
 * Turns a material's blend and cull modes into GL context state, which stays in force for later
 * draws until changed again.
 */
#pragma once
// Small helpers for the fixed-function state the passes switch between.
#include <epoxy/gl.h>

#include "engine/render/material.h"

namespace engine::render {

inline void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1
            // gives 0.5 + 1 * 0.5 = 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour scaled by source alpha and leaves the target's alpha untouched.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

inline void ApplyCull(CullMode cull) {
    if (cull == CullMode::Off)
        glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

}  // namespace engine::render
