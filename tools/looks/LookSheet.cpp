// Every look of a content folder on the player's racer, side by side, drawn by the game's own
// renderer, to see them as a content author changes them:
//   look_sheet FOLDER [CONTENT]   writes looks-front.png (from the front), looks-back.png
//                                 (from behind, as in the race) and looks-fat.png (the
//                                 front again, every racer at its heaviest)
// CONTENT is a content folder (the shipped one when left out); its looks.json is read and
// checked as the game reads it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/RacerLook.h"
#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "platform/Screenshot.h"

namespace {

constexpr int kColumns = 7;
constexpr float kSpacing = 1.6f;  // metres between racers
constexpr int kCell = 220;        // pixels of the picture per racer

bool Sheet(const std::vector<content::LookData>& looks, bool fromBehind, bool fat, const std::string& path) {
    engine::World world;
    const content::RaceArt& art = content::RaceArt::Of(world);
    const int rows = (static_cast<int>(looks.size()) + kColumns - 1) / kColumns;
    const float rowSpacing = 2.4f;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        engine::SceneObject& racer = world.CreateObject("Racer" + std::to_string(i));
        racer.GetTransform().SetPosition({(column - (kColumns - 1) * 0.5f) * kSpacing, (rows - 1 - row) * rowSpacing, 0});
        // Turned a little, so that what sits on the sides shows too.
        racer.GetTransform().SetRotation(engine::math::Euler(0, fromBehind ? 25.0f : 205.0f, 0));
        const content::RacerLook look = content::RacerLook::Build(world, racer.GetTransform(), art, art.racerPlayer->Instantiate());
        content::LookWearer& wearer = content::LookWearer::AddTo(world, racer, look, art);
        wearer.Wear(looks[i]);
        if (fat) look.skin->SetBlendShapeWeight(0, 100);
        wearer.LateUpdate();
    }
    engine::SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({35, 160, 0});  // from above, behind the camera's left
    sun.AddComponent<engine::Light>();
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    const float middle = (rows - 1) * rowSpacing * 0.5f + 0.9f;
    const float distance = 2.0f + 1.6f * kColumns;
    eye.GetTransform().SetPosition({0, middle + 1.2f, -distance});
    eye.GetTransform().LookAt({0, middle, 0});
    eye.AddComponent<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 22;
        c.backgroundColor = {0.55f, 0.8f, 1.0f, 1};
    });
    world.Tick(1.0f / 60.0f);
    std::string error;
    if (!platform::Screenshot::WriteHeadless(world, kCell * kColumns, kCell * rows + kCell / 2, path, &error)) {
        std::fprintf(stderr, "look_sheet: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("Looks: %s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: look_sheet FOLDER [CONTENT]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<content::LookData> looks;
    try {
        looks = content::RaceContent::Load(argc == 3 ? argv[2] : content::ContentDirectory()).looks;
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "look_sheet: %s\n", e.what());
        return 1;
    }
    bool ok = Sheet(looks, false, false, (folder / "looks-front.png").string());
    ok = Sheet(looks, true, false, (folder / "looks-back.png").string()) && ok;
    ok = Sheet(looks, false, true, (folder / "looks-fat.png").string()) && ok;
    return ok ? 0 : 1;
}
