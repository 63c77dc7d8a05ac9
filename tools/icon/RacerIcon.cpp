// The page's icons, drawn by the game's own renderer: the player's racer's face on a
// coloured disc.
//   racer_icon FOLDER    writes icon-192.png and icon-512.png (the disc, clear around it)
//                        and icon-maskable-512.png (the colour to the edges and the face
//                        inside the middle circle that launchers keep whatever their mask)
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/RaceArt.h"
#include "content/scenes/RacerLook.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/PngWriter.h"
#include "platform/Renderer.h"

namespace {

struct Pixel {
    float r, g, b, a;
};

// The face, straight on, as colour with coverage: drawn once over black and once over white,
// the difference of the two is what shows through.
class FacePicture {
public:
    explicit FacePicture(int size) : size_(size) {
        engine::Screen::SetSize(size, size);
        engine::World world;
        const content::RaceArt& art = content::RaceArt::Of(world);
        engine::SceneObject& racer = world.CreateObject("Player");
        racer.GetTransform().SetRotation(engine::math::Euler(0, 180, 0));  // facing the camera
        content::RacerLook::Build(world, racer.GetTransform(), art, art.racerPlayer);
        engine::SceneObject& sun = world.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({35, 160, 0});  // from above, behind the camera's left
        sun.AddComponent<engine::Light>();
        engine::SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 0.8f, -4.0f});
        eye.GetTransform().LookAt({0, 0.8f, 0});
        eye.AddComponent<engine::Camera>([](engine::Camera& c) {
            c.fieldOfView = 21;  // the head and its ears, nearly to the edges
            c.clearFlags = engine::Camera::ClearFlags::DEPTH_ONLY;
        });
        world.Tick(1.0f / 60.0f);

        platform::Renderer renderer;
        platform::OffscreenTarget target(size, size, 4);
        std::vector<std::uint8_t> black, white;
        for (auto* into : {&black, &white}) {
            target.Bind();
            const float v = into == &black ? 0.0f : 1.0f;
            glClearColor(v, v, v, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer.Render(world, size, size);
            target.ReadPixels(*into);
        }
        pixels_.resize(static_cast<std::size_t>(size) * size);
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            float a = 0, c[3];
            for (int k = 0; k < 3; ++k) a += 1.0f - (white[i * 4 + k] - black[i * 4 + k]) / 255.0f;
            a = std::clamp(a / 3.0f, 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k) c[k] = a > 0.004f ? std::min(black[i * 4 + k] / 255.0f / a, 1.0f) : 0.0f;
            pixels_[i] = {c[0], c[1], c[2], a};
        }
    }

    // Bilinear, at fractions of the picture (0..1 from the bottom left); clear outside it.
    Pixel At(float u, float v) const {
        const float x = u * size_ - 0.5f, y = v * size_ - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        Pixel out{0, 0, 0, 0};
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int px = x0 + dx, py = y0 + dy;
                if (px < 0 || py < 0 || px >= size_ || py >= size_) continue;
                const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
                const Pixel& p = pixels_[static_cast<std::size_t>(py) * size_ + px];
                out.r += p.r * p.a * w;  // premultiplied while mixed
                out.g += p.g * p.a * w;
                out.b += p.b * p.a * w;
                out.a += p.a * w;
            }
        if (out.a > 0) out = {out.r / out.a, out.g / out.a, out.b / out.a, out.a};
        return out;
    }

private:
    int size_;
    std::vector<Pixel> pixels_;
};

constexpr Pixel kDisc{1.0f, 0.82f, 0.235f, 1};  // the page's yellow (#ffd23c)
constexpr Pixel kRing{1.0f, 1.0f, 1.0f, 1};

// One icon of `size` pixels: the disc (radius in fractions of the size; 0.5 and more fills
// the square), a thin white ring inside its edge, and the face over it at `face` of the size.
bool WriteIcon(const FacePicture& face, int size, float disc, float faceScale, const std::string& path) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float ring = 0.025f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
            const float r = std::sqrt(u * u + v * v);
            const float px = 1.0f / size;  // the edges are a pixel soft
            const float inside = disc >= 0.5f ? 1.0f : std::clamp((disc - r) / px + 0.5f, 0.0f, 1.0f);
            const float onRing = disc >= 0.5f ? 0.0f : std::clamp((r - (disc - ring)) / px + 0.5f, 0.0f, 1.0f);
            Pixel bg{kDisc.r + (kRing.r - kDisc.r) * onRing, kDisc.g + (kRing.g - kDisc.g) * onRing,
                     kDisc.b + (kRing.b - kDisc.b) * onRing, inside};
            const Pixel f = face.At(u / faceScale + 0.5f, v / faceScale + 0.5f);
            const float a = f.a * inside;  // the face stays on its disc
            const float outA = a + bg.a * (1 - a);
            Pixel o{0, 0, 0, outA};
            if (outA > 0) {
                o.r = (f.r * a + bg.r * bg.a * (1 - a)) / outA;
                o.g = (f.g * a + bg.g * bg.a * (1 - a)) / outA;
                o.b = (f.b * a + bg.b * bg.a * (1 - a)) / outA;
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(o.r * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(o.g * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(o.b * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(o.a * 255));
        }
    return platform::PngWriter::WriteBottomUp(path, size, size, rgba.data());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: racer_icon FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string why;
    auto context = platform::HeadlessContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "racer_icon: no headless OpenGL ES 3 context: %s\n", why.c_str());
        return 1;
    }
    const FacePicture face(1024);
    // The plain icons: a disc nearly to the edges, the face most of it. The maskable one:
    // the colour everywhere, the face within the middle 80 % circle a launcher always shows.
    const struct {
        const char* name;
        int size;
        float disc, face;
    } icons[] = {{"icon-192.png", 192, 0.48f, 1.0f}, {"icon-512.png", 512, 0.48f, 1.0f},
                 {"icon-maskable-512.png", 512, 0.5f, 0.8f}};
    for (const auto& icon : icons) {
        const std::string path = (folder / icon.name).string();
        if (!WriteIcon(face, icon.size, icon.disc, icon.face, path)) {
            std::fprintf(stderr, "racer_icon: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("Icon: %s\n", path.c_str());
    }
    return 0;
}
