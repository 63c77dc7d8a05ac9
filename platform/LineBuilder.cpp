/*
 * Turns line renderers into camera-facing quads written straight into the sprite batch. For each
 * line, a left and right edge point is worked out at every point, and neighbouring pairs are
 * joined by two triangles. Adjacent quads share their edge points, so the strip has no gaps at
 * bends.
 */
#include "platform/LineBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "platform/FrameView.h"
#include "platform/SpriteBatch.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void LineBuilder::Build(const engine::RenderScene& scene, const FrameView& view, TextureCache& textures,
                        SpriteBatch& batch) {
    for (const engine::Renderer* r : scene.Renderers()) {
        if (r->GetKind() != engine::Renderer::Kind::LINE) continue;
        const auto& line = static_cast<const engine::LineRenderer&>(*r);
        const auto& points = line.Positions();
        const int n = static_cast<int>(points.size());
        if (n < 2 || !(view.cullingMask & (1u << line.Owner().Layer()))) continue;
        const engine::Mat4& toWorld = line.Owner().GetTransform().LocalToWorldMatrix();
        // Wraps the index at both ends for closed lines. The extra `+ n` is there because % keeps
        // the sign in C++: with n = 4, -1 gives 3 and 4 gives 0.
        auto world = [&](int i) {
            const engine::Vec3& p = points[static_cast<std::size_t>(((i % n) + n) % n)];
            return line.useWorldSpace ? p : engine::Vec3(toWorld * engine::Vec4(p, 1));
        };
        const auto& materials = line.SharedMaterials();
        const engine::Color tint = materials.empty() || !materials.front() ? engine::Color{}
                                                                            : materials.front()->Color();
        // A loop has one more segment, back to the start: four points make 4 segments closed and 3
        // open.
        const int segments = line.loop ? n : n - 1;
        // The two edge points of the strip at point i.
        auto edges = [&](int i, engine::Vec3& left, engine::Vec3& right, engine::Color& color) {
            const bool closed = line.loop;
            const engine::Vec3 p = world(i);
            // An open end uses itself as the missing neighbour, so its direction comes from its
            // one segment; other points take the direction from the point before to the point
            // after.
            const engine::Vec3 before = (closed || i > 0) ? world(i - 1) : p;
            const engine::Vec3 after = (closed || i < n - 1) ? world(i + 1) : p;
            // Runs by point index, not by length: in an open line of five points, point 1 is at
            // 0.25 however far away it lies. A loop reaches 1 back at point 0, so differing start
            // and end values meet there.
            const float t = segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f;
            const float width = engine::math::Lerp(line.startWidth, line.endWidth, t);
            color = Multiply(engine::math::Lerp(line.startColor, line.endColor, t), tint);
            // Perpendicular to both the line and the direction to the camera, which turns the
            // strip's flat side to the viewer.
            engine::Vec3 side = glm::cross(after - before, view.cameraPosition - p);
            side = engine::math::Normalized(side);
            // There is no such perpendicular where the line points straight at the camera or the
            // neighbours coincide; the camera's right keeps the strip's width there.
            if (side == engine::Vec3(0)) side = view.cameraRight;
            left = p - side * (width * 0.5f);
            right = p + side * (width * 0.5f);
        };
        ColorVertex* v = batch.Add(segments * 6, textures.White(), SpriteBatch::Shape::PLAIN);
        engine::Vec3 l0, r0, l1, r1;
        engine::Color c0, c1;
        edges(0, l0, r0, c0);
        for (int s = 0; s < segments; ++s, v += 6) {
            edges(s + 1, l1, r1, c1);
            const ColorVertex a = ColorVertex::Make(l0, 0, 0, c0), b = ColorVertex::Make(r0, 1, 0, c0);
            const ColorVertex c = ColorVertex::Make(r1, 1, 1, c1), d = ColorVertex::Make(l1, 0, 1, c1);
            v[0] = a, v[1] = b, v[2] = c, v[3] = a, v[4] = c, v[5] = d;
            // The far edge becomes the next segment's near edge, so it is not computed twice.
            l0 = l1, r0 = r1, c0 = c1;
        }
    }
}

}  // namespace platform
