/*
 * Turns an image's settings into textured quads. Populate settles the colour and the rectangle,
 * then hands both to one of three drawers: a single quad, a grid of up to nine, or a part of the
 * rectangle. Without a sprite they draw with a null texture and the full 0 to 1 texture range.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/field_table.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/ui/ui_error.h"

namespace engine::ui {
namespace {

const render::Texture* TextureOf(const Sprite* s) { return s && s->texture ? s->texture.get() : nullptr; }

}  // namespace

glm::vec2 Image::PreferredSize() { return sprite ? sprite->Size() : glm::vec2(-1.0f); }

void Image::Populate(UiDrawContext& ctx) {
    glm::vec4 c = EffectiveColor(ctx.Alpha());
    if (c.a <= 0.0f) return;
    Rect r = ctx.GetRect();
    // Shrinks the longer side and centres the result: a square sprite in a 200 by 100 rectangle is
    // drawn 100 by 100, with 50 free on the left and right.
    if (preserveAspect && sprite && sprite->rect.z > 0 && sprite->rect.w > 0) {
        float aspect = sprite->rect.z / sprite->rect.w;
        glm::vec2 size = r.size;
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        r = {r.Center() - size * 0.5f, size};
    }
    switch (type) {
        case ImageType::Simple:
            Simple(ctx, r, c);
            break;
        case ImageType::Sliced:
            Sliced(ctx, r, c);
            break;
        case ImageType::Filled:
            Filled(ctx, r, c);
            break;
    }
}

void Image::Simple(UiDrawContext& ctx, Rect r, glm::vec4 color) {
    glm::vec2 uvMin = sprite ? sprite->Uv({0, 0}) : glm::vec2(0);
    glm::vec2 uvMax = sprite ? sprite->Uv(sprite->Size()) : glm::vec2(1);
    ctx.Quad(r.min, r.Max(), uvMin, uvMax, color, TextureOf(sprite.get()));
}

void Image::Sliced(UiDrawContext& ctx, Rect r, glm::vec4 color) {
    // Without borders there is nothing to hold fixed, so one stretched quad does; fillCenter has
    // no effect then.
    if (!sprite || sprite->border == glm::vec4(0)) return Simple(ctx, r, color);
    // Borders keep their size in canvas units; when the rectangle is too small they shrink together.
    glm::vec4 b = sprite->border;
    // The border is left, bottom, right, top. Each axis shrinks by itself: borders of 30 and 30 in
    // a width of 40 are scaled by 2/3 to 20 each, which leaves no middle column.
    glm::vec2 needed{b.x + b.z, b.y + b.w};
    glm::vec2 shrink{needed.x > r.size.x ? r.size.x / needed.x : 1.0f,
                     needed.y > r.size.y ? r.size.y / needed.y : 1.0f};
    const float xs[4] = {r.min.x, r.min.x + b.x * shrink.x, r.Max().x - b.z * shrink.x, r.Max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y * shrink.y, r.Max().y - b.w * shrink.y, r.Max().y};
    glm::vec2 size = sprite->Size();
    // Texture cuts stay at the full border, so a shrunken border shows its whole picture squeezed,
    // not cropped.
    const float us[4] = {0, b.x, size.x - b.z, size.x};
    const float vs[4] = {0, b.y, size.y - b.w, size.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops cells without area, such as those of a missing border or a middle that the
            // borders have used up.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            ctx.Quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, sprite->Uv({us[x], vs[y]}),
                     sprite->Uv({us[x + 1], vs[y + 1]}), color, sprite->texture.get());
        }
}

void Image::Filled(UiDrawContext& ctx, Rect r, glm::vec4 color) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    glm::vec2 uvMin = sprite ? sprite->Uv({0, 0}) : glm::vec2(0);
    glm::vec2 uvMax = sprite ? sprite->Uv(sprite->Size()) : glm::vec2(1);
    const render::Texture* texture = TextureOf(sprite.get());
    // Maps a point of the full rectangle to its place in the sprite, so a partial fill uncovers
    // the picture instead of squeezing it. The lower bound avoids dividing by a zero size.
    auto uvAt = [&](glm::vec2 p) {
        return uvMin + (uvMax - uvMin) * ((p - r.min) / glm::max(r.size, glm::vec2(1e-6f)));
    };
    if (fillMethod != FillMethod::Radial360) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 min = r.min, max = r.Max();
        // Any origin other than 0 fills from the far side: at amount 0.25 a 200 wide bar covers
        // its rightmost 50. The radial fill does not read fillOrigin.
        if (fillOrigin == 0)
            max[axis] = r.min[axis] + r.size[axis] * amount;
        else
            min[axis] = r.Max()[axis] - r.size[axis] * amount;
        ctx.Quad(min, max, uvAt(min), uvAt(max), color, texture);
        return;
    }
    // Radial: a fan from the centre, each slice ending where its ray leaves the rectangle.
    glm::vec2 center = r.Center(), half = r.size * 0.5f;
    // Follows the ray to the nearer of the vertical and horizontal sides. A component near zero
    // never reaches its side and is skipped. With half sizes 100 and 50, angle 0 stops after 50 at
    // the top, and a quarter turn after 100 at the right.
    auto edgePoint = [&](float angle) {
        glm::vec2 d{std::sin(angle), std::cos(angle)};  // 0 = up
        float t = 1e9f;
        if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
        if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
        return center + d * t;
    };
    // A full circle takes 48 slices of 7.5 degrees. Rounding up keeps slices at or below that:
    // amount 0.3 gives 14.4, so 15 slices of 7.2 degrees.
    const int slices = std::max(1, static_cast<int>(std::ceil(amount * 48)));
    // As angles grow clockwise from the top, a negative total sweeps anticlockwise.
    float total = amount * glm::two_pi<float>() * (fillClockwise ? 1.0f : -1.0f);
    for (int i = 0; i < slices; ++i) {
        glm::vec2 a = edgePoint(total * static_cast<float>(i) / slices);
        glm::vec2 b = edgePoint(total * static_cast<float>(i + 1) / slices);
        // A triangle as a quad with a repeated corner (the UI is drawn without face culling).
        glm::vec2 corners[4] = {center, a, b, b};
        glm::vec2 uvs[4] = {uvAt(corners[0]), uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3])};
        ctx.Polygon(corners, uvs, color, texture);
    }
}

void Image::Load(const nlohmann::json& fields, LoadContext& ctx) {
    Graphic::Load(fields, ctx);
    // Read before the sprite, since Sprite::Load takes it; without a "sprite" string the border
    // goes unused and the current sprite stays.
    glm::vec4 border(0);
    ReadVec4(fields, "border", border);
    if (auto it = fields.find("sprite"); it != fields.end() && it->is_string())
        sprite = Sprite::Load(it->get<std::string>(), border);
    static const FieldTable<Image> table{
        {"imageType", &Image::type},        {"fillMethod", &Image::fillMethod},
        {"fillOrigin", &Image::fillOrigin}, {"fillClockwise", &Image::fillClockwise},
        {"fillAmount", &Image::fillAmount}, {"preserveAspect", &Image::preserveAspect},
        {"fillCenter", &Image::fillCenter}};
    table.Read(fields, *this);
}

}  // namespace engine::ui
