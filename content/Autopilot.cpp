#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FoodController.h"
#include "game/race/LevelsController.h"
#include "game/race/PlayerMoveController.h"

namespace content {

using namespace engine;

namespace {
constexpr int kSteeringFinger = 7;
constexpr int kTapFinger = 8;

float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

Vec2 ToPixels(Vec2 viewport) {
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height())};
}
}  // namespace

const char* PlayStyleName(PlayStyle style) {
    switch (style) {
        case PlayStyle::AUTOPILOT: return "autopilot";
        case PlayStyle::IDLE: return "idle";
        case PlayStyle::RESTLESS: return "restless";
        case PlayStyle::ONE_SIDED: return "one-sided";
    }
    return "?";
}

const std::vector<PlayStyle>& AllPlayStyles() {
    static const std::vector<PlayStyle> all{PlayStyle::AUTOPILOT, PlayStyle::IDLE, PlayStyle::RESTLESS,
                                            PlayStyle::ONE_SIDED};
    return all;
}

std::optional<PlayStyle> ParsePlayStyle(const std::string& name) {
    for (PlayStyle s : AllPlayStyles())
        if (name == PlayStyleName(s)) return s;
    return std::nullopt;
}

Autopilot::Autopilot(World& world, PlayStyle style, unsigned seed)
    : world_(&world), style_(style), random_(seed == 0 ? 1 : seed) {
    if (style_ == PlayStyle::ONE_SIDED && (random_() & 1)) oneSidedOffset_ = -oneSidedOffset_;
}

void Autopilot::Press(Vec2 viewport) {
    finger_ = viewport;
    world_->System<InputSystem>().InjectTouchDown(kSteeringFinger, ToPixels(viewport));
    fingerDown_ = true;
}

void Autopilot::Move(Vec2 viewport) {
    finger_ = viewport;
    world_->System<InputSystem>().InjectTouchMove(kSteeringFinger, ToPixels(viewport));
}

void Autopilot::Release() {
    if (!fingerDown_) return;
    world_->System<InputSystem>().InjectTouchUp(kSteeringFinger, ToPixels(finger_));
    fingerDown_ = false;
}

void Autopilot::Tap(Vec2 pixels) {
    world_->System<InputSystem>().InjectTouchDown(kTapFinger, pixels);
    tapAt_ = pixels;
    tapFrames_ = 2;
}

RaceAssets& Autopilot::Assets() {
    if (!assets_) assets_ = &RaceScene::Assets(*world_);
    return *assets_;
}

const RaceSceneRefs& Autopilot::Refs() {
    if (!refs_) refs_ = &RaceScene::Refs(*world_);
    return *refs_;
}

void Autopilot::Step(float dt) {
    RaceAssets& a = Assets();
    const void* state = a.state->Value().Get();
    if (state != lastState_) {
        lastState_ = state;
        stateTime_ = 0;
        claimed_ = false;
        Release();
    }
    stateTime_ += dt;
    bool tapping = tapFrames_ > 0;
    if (tapFrames_ > 0 && --tapFrames_ == 0) world_->System<InputSystem>().InjectTouchUp(kTapFinger, tapAt_);
    if (tapping) return;  // one finger at a time, as a player's thumb

    if (a.state->Is(game::GlobalStateType::MENU)) {
        if (stateTime_ >= menuWait && tapFrames_ == 0 && stateTime_ - dt < menuWait)
            Tap({Screen::Width() * 0.5f, Screen::Height() * 0.3f});
    } else if (a.state->Is(game::GlobalStateType::IN_GAME)) {
        switch (style_) {
            case PlayStyle::AUTOPILOT: Steer(); break;
            case PlayStyle::IDLE: break;
            case PlayStyle::RESTLESS: SteerRestless(dt); break;
            case PlayStyle::ONE_SIDED: SteerOneSided(); break;
        }
    } else if (a.state->Is(game::GlobalStateType::FINISH)) {
        const RaceSceneRefs& refs = Refs();
        Button* claim = refs.claimButton.Get();
        if (!claimed_ && !holdClaim && stateTime_ >= claimWait && claim && claim->Owner().ActiveInHierarchy()) {
            if (auto* rect = claim->Owner().GetComponent<RectTransform>()) {
                Vec3 corners[4];
                rect->GetWorldCorners(corners);
                Vec3 centre = (corners[0] + corners[2]) * 0.5f;
                Tap({centre.x, centre.y});
                claimed_ = true;
            }
        }
    }
}

Autopilot::PlayerParts& Autopilot::Parts(SceneObject& player) {
    PlayerParts& p = parts_;
    if (p.of.Get() != &player || !p.move || !p.body || !p.steer) {
        p.of = Ref<SceneObject>(&player);
        p.move = Ref<game::CharacterMoveController>(player.GetComponent<game::CharacterMoveController>());
        p.body = Ref<Rigidbody>(player.GetComponent<Rigidbody>());
        p.steer = Ref<game::PlayerMoveController>(player.GetComponent<game::PlayerMoveController>());
    }
    return p;
}

SceneObject* Autopilot::RacingPlayer() {
    SceneObject* player = Refs().player.Get();
    if (!player) return nullptr;
    const PlayerParts& parts = Parts(*player);
    auto* move = parts.move.Get();
    auto* body = parts.body.Get();
    // A racer held still during the race is floating after a fall: let go until it is back
    // on the course, then take a new grip from its new heading.
    if (!move || (body && body->IsKinematic())) {
        Release();
        return nullptr;
    }
    return player;
}

// A restless finger: down and up at odd moments, wandering sideways while down, now and then
// far enough to send the racer off the side.
void Autopilot::SteerRestless(float dt) {
    if (!RacingPlayer()) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (!fingerDown_) {
        if (unit(random_) < 2.0f * dt) {  // about twice a second
            Press({0.2f + 0.6f * unit(random_), 0.3f + 0.4f * unit(random_)});
            restlessTarget_ = finger_.x;
        }
        return;
    }
    if (unit(random_) < 0.8f * dt) {
        Release();
        return;
    }
    if (unit(random_) < 3.0f * dt) restlessTarget_ = std::clamp(finger_.x + (unit(random_) - 0.5f) * 0.5f, 0.05f, 0.95f);
    const float speed = 0.8f;  // viewport widths per second
    const float step = std::clamp(restlessTarget_ - finger_.x, -speed * dt, speed * dt);
    Move({finger_.x + step, finger_.y});
}

// Pulls a little to one side and holds still: a new grip after every fall pulls again.
void Autopilot::SteerOneSided() {
    if (!RacingPlayer()) return;
    if (!fingerDown_) {
        Press({0.5f, 0.5f});
        return;
    }
    const float x = 0.5f + oneSidedOffset_;
    if (finger_.x != x) Move({x, finger_.y});
}

void Autopilot::Steer() {
    SceneObject* player = RacingPlayer();
    RaceAssets& a = Assets();
    if (!player || a.levelCurves->CurveMaths().empty() || !a.levelCurves->CurveMaths()[0]) return;
    auto* move = Parts(*player).move.Get();
    const CurveMath& curve = *a.levelCurves->CurveMaths()[0];
    Transform& t = player->GetTransform();
    float along = 0;
    curve.CalcPositionByClosestPoint(t.Position(), &along);
    Vec3 target = curve.CalcPositionByDistance(along + lookAhead);
    RefreshFood();
    // On a moving platform, narrower than the islands, no detour for food off its side.
    if (!move->IsRiding()) AimAtFood(along, t.Position(), target);
    Vec3 to = target - t.Position();
    float wanted = glm::degrees(std::atan2(to.x, to.z));
    if (!fingerDown_) {
        // The heading the steering holds is the locomotion's direction, not the body's
        // rotation, which lags behind it while turning.
        Vec3 dir = move->CurrentDirection();
        headingAtPress_ = (dir.x == 0 && dir.z == 0) ? t.EulerAngles().y : glm::degrees(std::atan2(dir.x, dir.z));
        Press({0.5f, 0.3f});
        return;
    }
    float multiplier = 220;
    if (auto* steer = Parts(*player).steer.Get()) multiplier = steer->rotationMultiplier;
    float dx = Wrap180(wanted - headingAtPress_) / multiplier * Screen::DragSpan();
    if (std::abs(dx) > 0.45f) {  // the finger would leave the screen: take a new grip
        Release();
        return;
    }
    Move({0.5f + dx, 0.3f});
}

void Autopilot::RefreshFood() {
    const game::LevelsController* levels = Refs().levels.Get();
    const SceneObject* level = levels ? levels->CurrentLevelGO().Get() : nullptr;
    if (level == snacksLevel_) return;
    snacksLevel_ = level;
    snacks_.clear();
    RaceAssets& a = Assets();
    if (!level || a.levelCurves->CurveMaths().empty() || !a.levelCurves->CurveMaths()[0]) return;
    const CurveMath& curve = *a.levelCurves->CurveMaths()[0];
    for (game::FoodController* f : level->GetComponentsInChildren<game::FoodController>()) {
        float d = 0;
        curve.CalcPositionByClosestPoint(f->GetTransform().Position(), &d);
        snacks_.push_back({Ref<game::FoodController>(f), d});
    }
    // By distance along the course, so that a frame looks only at the stretch ahead; stable,
    // so that food at the same distance keeps the order the level gave it.
    std::stable_sort(snacks_.begin(), snacks_.end(), [](const Snack& a, const Snack& b) { return a.along < b.along; });
}

// The nearest food ahead that is still there and within reach sideways.
bool Autopilot::AimAtFood(float along, const Vec3& from, Vec3& target) const {
    const Snack* best = nullptr;
    // The snacks are in order of distance: start at the first one far enough ahead.
    auto first = std::partition_point(snacks_.begin(), snacks_.end(),
                                      [&](const Snack& s) { return s.along < along + 2; });
    for (auto it = first; it != snacks_.end(); ++it) {
        const Snack& s = *it;
        if (s.along > along + lookAhead + 4) break;
        if (!s.food || s.food->IsEaten()) continue;
        Vec3 p = s.food->GetTransform().Position();
        Vec3 to = p - from;
        float ahead = glm::length(Vec3(to.x, 0, to.z));
        if (ahead < 1e-3f) continue;
        // Sideways distance against the distance ahead: no sharp turns for a snack.
        Vec3 toward = math::Normalized(target - from);
        float side = std::abs(toward.x * to.z - toward.z * to.x);
        if (side > snackReach || side > ahead * 0.6f) continue;
        best = &s;  // the nearest along the course: the rest lie farther
        break;
    }
    if (!best) return false;
    target = best->food->GetTransform().Position();
    return true;
}

}  // namespace content
