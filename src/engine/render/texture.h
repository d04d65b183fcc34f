#pragma once
// A 2D RGBA texture: pixels on the CPU, a GPU copy made by the renderer on first use.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/resource_id.h"

namespace engine::render {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture : public GpuResource {
  public:
    explicit Texture(Image image, std::string name = {});

    // Loads a PNG from a content path ("UI/Sprites/button.png"); cached by path. Throws
    // RenderError when the file is missing or not an image.
    static std::shared_ptr<Texture> Load(std::string_view contentPath);
    // A 1x1 white texture: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& GetImage() const { return image_; }
    // Replaces the pixels (for example the glyph atlas growing); uploads again on next use.
    void SetImage(Image image);
    // For small updates in place (the glyph atlas); call MarkChanged after writing.
    Image& MutableImage() { return image_; }
    void MarkChanged() { Touch(); }
    const std::string& Name() const { return name_; }

    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        Touch();
    }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) {
        wrap_ = w;
        Touch();
    }

  private:
    Image image_;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
};

}  // namespace engine::render
