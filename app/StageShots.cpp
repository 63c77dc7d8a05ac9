#include "StageShots.h"

#include <filesystem>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/RaceTags.h"
#include "content/scenes/ShopScreen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/framework/BoolVariable.h"
#include "game/camera/CourseFraming.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/race/CharacterMoveController.h"
#include "game/shop/LookShop.h"
#include "game/ui/CarouselView.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"

namespace app {

namespace {

// A racer's splash well under way and in view.
bool SplashInView(engine::World& world) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    // True for a racer whose SplashFX child has at least 15 live particles and lies inside the
    // middle of the screen. On a 540 x 960 screen that means x between 54 and 486 and y between 96
    // and 816, more than 2 units in front of the camera.
    auto splashing = [&](const engine::SceneObject* racer) {
        if (!racer) return false;
        const engine::Transform* fx = racer->GetTransform().Find("SplashFX");
        const auto* splash = fx ? fx->Owner().GetComponent<engine::ParticleSystem>() : nullptr;
        if (!splash || splash->ParticleCount() < 15) return false;
        const engine::Vec3 s = camera->WorldToScreenPoint(fx->Position());
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        return s.z > 2 && s.x > w * 0.1f && s.x < w * 0.9f && s.y > h * 0.1f && s.y < h * 0.85f;
    };
    // The player is tried first, then the computer racers; one visible splash is enough.
    if (splashing(refs.player.Get())) return true;
    for (const auto& c : refs.computers)
        if (splashing(c.Get())) return true;
    return false;
}

bool InPicture(const engine::Camera& camera, const engine::Vec3& at, float margin) {
    const engine::Vec3 s = camera.WorldToScreenPoint(at);
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    return s.z > 2 && s.x > w * margin && s.x < w * (1 - margin) && s.y > h * margin && s.y < h * (1 - margin);
}

// The player flying over the sea toward a landing the picture shows, well inside it.
bool FlightToLandingInView(engine::World& world) {
    const engine::SceneObject* player = content::RaceScene::Refs(world).player.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* target = world.ActiveScene().Find("RaceCameraTarget");
    const auto* framing = target ? target->GetComponent<game::CourseFraming>() : nullptr;
    const auto* move = player ? player->GetComponent<game::CharacterMoveController>() : nullptr;
    if (!camera || !framing || !move || !move->IsFlying() || move->IsFalling() || framing->Share() < 0.9f) return false;
    const engine::Vec3 at = player->GetTransform().Position();
    // Over the sea: nothing of an island anywhere under it (a hop over an island is no flight).
    if (engine::Physics::Raycast(at + engine::Vec3(0, 1, 0), engine::Vec3(0, -1, 0), 100,
                                 engine::LayerMask::GetMask({content::kGroundLayerName})))
        return false;
    return glm::distance(at, framing->Landing()) > 6 && InPicture(*camera, framing->Landing(), 0.05f) &&
           InPicture(*camera, at, 0);
}

// A moving platform out over the sea, water between it and the islands at both of its ends,
// near enough to be seen well and inside the picture, while the player stands or rides on it
// or runs up to it.
bool PlatformOverTheSeaInView(engine::World& world) {
    const engine::SceneObject* player = content::RaceScene::Refs(world).player.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* platform = world.ActiveScene().Find("Platform0");
    const auto* box = platform ? platform->GetComponent<engine::BoxCollider>() : nullptr;
    if (!camera || !player || !box || !platform->ActiveInHierarchy()) return false;
    const engine::Transform& t = platform->GetTransform();
    const engine::Vec3 at = t.Position();
    if (glm::distance(at, player->GetTransform().Position()) > 14 || !InPicture(*camera, at, 0.2f)) return false;
    const engine::Vec3 along = t.Forward() * (box->size.z / 2 + 1.0f);
    for (const engine::Vec3& p : {at - along, at + along})
        if (engine::Physics::Raycast(p + engine::Vec3(0, 3, 0), engine::Vec3(0, -1, 0), 100,
                                     engine::LayerMask::GetMask({content::kGroundLayerName})))
            return false;
    return true;
}

engine::SkinnedMeshRenderer* BodyOf(const engine::SceneObject& racer) {
    const engine::Transform* body = racer.GetTransform().Find("Visual/Body");
    return body ? body->Owner().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

// A computer racer in front of the middle of the player's body, both in the picture.
bool PlayerBehindARacer(engine::World& world) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SkinnedMeshRenderer* mine = refs.player ? BodyOf(*refs.player) : nullptr;
    if (!camera || !mine || !InPicture(*camera, mine->GetTransform().Position(), 0.15f)) return false;
    const engine::Vec3 middle = camera->WorldToScreenPoint(mine->GetTransform().Position());
    for (const auto& c : refs.computers) {
        const engine::SkinnedMeshRenderer* body = c ? BodyOf(*c) : nullptr;
        if (!body || !body->mesh) continue;
        const engine::Vec3 centre = camera->WorldToScreenPoint(body->GetTransform().Position());
        // In front by a body's width at least, and over the middle of the player's body.
        const float radius = body->mesh->bounds.extents.x * body->GetTransform().LossyScale().x;
        const engine::Vec3 edge = camera->WorldToScreenPoint(body->GetTransform().Position() +
                                                             camera->GetTransform().Right() * radius);
        const float pixels = std::abs(edge.x - centre.x) * 0.8f;
        if (centre.z > 0 && centre.z < middle.z - 1.0f && std::abs(centre.x - middle.x) < pixels &&
            std::abs(centre.y - middle.y) < pixels)
            return true;
    }
    return false;
}

}  // namespace

bool StageShots::Prepare(std::string* error) const {
    if (folder_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Catches a path that exists but is not a folder, where creating directories need not report
    // an error.
    if (!ec && !std::filesystem::is_directory(folder_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    if (error) *error = "cannot make the folder: " + ec.message();
    return false;
}

bool StageShots::Done() const {
    if (failed_) return true;
    if (taken_ < kStages) return false;
    for (int i = 0; i < kMoments; ++i)
        if (!momentTaken_[i] && i != kPlatform) return false;
    return true;
}

void StageShots::UpdateMoments(engine::World& world, float dt) {
    content::RaceAssets& a = content::RaceScene::Assets(world);
    const auto& state = *a.state;
    const auto& claim = content::RaceScene::Refs(world).claimButton;
    const bool racing = state.Is(game::GlobalStateType::IN_GAME);
    const bool claimed = state.Is(game::GlobalStateType::FINISH) && claim && !claim->Owner().ActiveInHierarchy();
    struct Moment {
        const char* file;
        bool now;      // the moment is on screen this frame
        float settle;  // seconds it must last before the picture
    };
    const Moment moments[kMoments] = {
        {"flight.png", racing && a.playerIsFarting && a.playerIsFarting->Value() && FlightToLandingInView(world), 0.3f},
        {"splash.png", racing && SplashInView(world), 0.3f},
        {"claim.png", claimed, 0.45f},
        {"silhouette.png", racing && PlayerBehindARacer(world), 0.1f},
        {"platform.png", racing && PlatformOverTheSeaInView(world), 0.1f},
    };
    for (int i = 0; i < kMoments; ++i) {
        held_[i] = moments[i].now ? held_[i] + dt : 0;
        if (momentTaken_[i] || !moments[i].now || held_[i] < moments[i].settle) continue;
        std::string path = (std::filesystem::path(folder_) / moments[i].file).string();
        if (!shoot_(path)) {
            failed_ = true;
            return;
        }
        engine::Log::Info("Screenshot: " + path);
        momentTaken_[i] = true;
    }
}

void StageShots::ShootShop(engine::World& world, const std::function<void()>& frame) {
    if (folder_.empty() || failed_) return;
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    content::ShopScreen* shop = refs.shop.Get();
    if (!shop || !refs.lookShop || !content::RaceScene::Assets(world).state->Is(game::GlobalStateType::MENU)) return;
    shop->Open();
    if (!shop->IsOpen()) return;
    const std::size_t worn = refs.lookShop->Worn();
    if (game::CarouselView* pages = shop->carousel.Get())
        pages->ShowPage(static_cast<int>(worn == game::LookShop::kNone ? 0 : worn + 1));
    for (int i = 0; i < 60; ++i) frame();  // the page grows to its size, the racer turns to it
    const std::string path = (std::filesystem::path(folder_) / "shop.png").string();
    if (shoot_(path))
        engine::Log::Info("Screenshot: " + path);
    else
        failed_ = true;
    shop->Close();
}

void StageShots::Update(engine::World& world, float dt) {
    if (folder_.empty() || Done()) return;
    // Not while the settings column is opened for its picture.
    if (taken_ != 1) UpdateMoments(world, dt);
    if (failed_ || taken_ == kStages) return;
    auto& state = *content::RaceScene::Assets(world).state;
    if (state.Value().Get() != state_) {
        state_ = state.Value().Get();
        inState_ = 0;
    }
    inState_ += dt;
    struct Stage {
        game::GlobalStateType type;
        float settle;  // seconds in the stage before the picture
        const char* file;
        bool settingsOpen;  // the settings column opened (for its 0.3 s slide) before the picture
    };
    static const Stage stages[kStages] = {{game::GlobalStateType::MENU, 0.6f, "menu.png", false},
                                          {game::GlobalStateType::IN_GAME, 3.0f, "settings.png", true},
                                          {game::GlobalStateType::IN_GAME, 7.0f, "race.png", false},
                                          {game::GlobalStateType::FINISH, 0.5f, "finish.png", false}};
    const Stage& next = stages[taken_];
    game::SubSettingsController* settings = content::RaceScene::Refs(world).ui.settings.Get();
    // Opened during a race, the column is the pause.
    game::PauseController* pause = content::RaceScene::Refs(world).ui.pause.Get();
    if (next.settingsOpen && settings && !settingsOpened_ && state.Is(next.type) && inState_ >= next.settle - 0.5f) {
        if (pause)
            pause->OpenOrCloseSettings();
        else
            settings->Open();
        settingsOpened_ = true;
    }
    if (!state.Is(next.type) || inState_ < next.settle) return;
    std::string path = (std::filesystem::path(folder_) / next.file).string();
    const bool shot = shoot_(path);
    if (next.settingsOpen && pause)
        pause->CloseSettings();
    else if (next.settingsOpen && settings)
        settings->Close();
    if (!shot) {
        failed_ = true;
        return;
    }
    engine::Log::Info("Screenshot: " + path);
    ++taken_;
}

}  // namespace app
