/*
 * Ties an OpenGL object to one C++ owner that deletes it. GlHandle takes its delete function as a
 * template argument, so a buffer handle and a texture handle are different types and cannot be
 * mixed up. The Gen functions return bare names, which leak unless they are put into a handle.
 */
#pragma once
// Owning wrappers for OpenGL object names. A name is freed once, when its owner dies, and only
// while the context that made it is current (owners live inside the renderer, which outlives them).
#include <epoxy/gl.h>

#include <utility>

namespace engine::render {

template <void (*Delete)(GLuint)>
class GlHandle {
  public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    GlHandle(GlHandle&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
    // The held object is deleted before the new name is taken. Without the self check, a handle
    // moved onto itself would delete its own object.
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            name_ = std::exchange(o.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { Reset(); }

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Name 0 means empty, so a second call does nothing.
    void Reset() {
        if (name_) Delete(name_);
        name_ = 0;
    }

  private:
    GLuint name_ = 0;
};

namespace gl_delete {
// Epoxy's GL entry points are function pointers set at run time and cannot be template arguments;
// these plain functions can.
inline void Buffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void VertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void Texture(GLuint n) { glDeleteTextures(1, &n); }
inline void Framebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void Renderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void Program(GLuint n) { glDeleteProgram(n); }
inline void Shader(GLuint n) { glDeleteShader(n); }
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlFramebuffer = GlHandle<gl_delete::Framebuffer>;
using GlRenderbuffer = GlHandle<gl_delete::Renderbuffer>;
using GlProgram = GlHandle<gl_delete::Program>;
using GlShader = GlHandle<gl_delete::Shader>;

inline GLuint GenBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return n;
}
inline GLuint GenVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return n;
}
inline GLuint GenTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return n;
}
inline GLuint GenFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return n;
}

}  // namespace engine::render
