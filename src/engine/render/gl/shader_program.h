#pragma once
// A linked GLSL program. Uniforms whose names start with '_' are material parameters: the program
// lists them with their property ids so a draw can fill each from the block, the material or
// the parameter's default.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/gl_handle.h"
#include "engine/render/shader_property.h"

namespace engine::render {

class ShaderProgram {
  public:
    struct Parameter {
        PropertyId id;
        GLint location;
        GLenum type;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
    };

    // Compiles both stages with "#version 330 core" and the defines ("LIT", "SKINNED") in front.
    // Throws RenderError with the compiler's log when a stage or the link fails.
    ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment,
                  const std::vector<std::string>& defines = {});

    GLuint Id() const { return program_.Get(); }
    const std::string& Name() const { return name_; }
    // -1 when the program has no such active uniform.
    GLint Location(const char* uniform) const { return glGetUniformLocation(program_.Get(), uniform); }
    const std::vector<Parameter>& Parameters() const { return parameters_; }

  private:
    std::string name_;
    GlProgram program_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine::render
