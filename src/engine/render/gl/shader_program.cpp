/*
 * Builds a GL program from two GLSL sources and a list of defines, then asks the linked program
 * which uniforms it really uses. Those starting with '_' become the parameter list. Handles own
 * each GL object, so a throw at any stage frees what was made.
 */
#include "engine/render/gl/shader_program.h"

#include "engine/render/render_error.h"

namespace engine::render {
namespace {

std::string Header(const std::vector<std::string>& defines) {
    std::string header = "#version 330 core\n";
    // "LIT" becomes "#define LIT 1". These lines follow #version, which GLSL requires to come
    // first, so the sources must not carry their own.
    for (const auto& d : defines) header += "#define " + d + " 1\n";
    return header;
}

GlShader Compile(GLenum stage, const std::string& source, const std::string& name) {
    GlShader shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.Get(), 1, &text, nullptr);
    glCompileShader(shader.Get());
    GLint ok = 0;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to 2047 characters plus the terminator.
        char log[2048] = {};
        glGetShaderInfoLog(shader.Get(), sizeof log, nullptr, log);
        throw RenderError("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment,
                             const std::vector<std::string>& defines)
    : name_(std::move(name)) {
    std::string header = Header(defines);
    // Both stages get the same header, so their defines always agree.
    GlShader vs = Compile(GL_VERTEX_SHADER, header + std::string(vertex), name_);
    GlShader fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragment), name_);
    program_ = GlProgram(glCreateProgram());
    glAttachShader(program_.Get(), vs.Get());
    glAttachShader(program_.Get(), fs.Get());
    glLinkProgram(program_.Get());
    GLint ok = 0;
    glGetProgramiv(program_.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_.Get(), sizeof log, nullptr, log);
        throw RenderError("Shader " + name_ + " does not link: " + log);
    }
    GLint count = 0;
    glGetProgramiv(program_.Get(), GL_ACTIVE_UNIFORMS, &count);
    // Only active uniforms are listed: one the linker removed as unused gets no entry.
    for (GLint i = 0; i < count; ++i) {
        char uniform[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_.Get(), static_cast<GLuint>(i), sizeof uniform, nullptr, &size, &type,
                           uniform);
        if (uniform[0] != '_') continue;
        parameters_.push_back({PropertyToId(uniform), glGetUniformLocation(program_.Get(), uniform), type});
    }
}

}  // namespace engine::render
