#include "content/scenes/RaceArt.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace content {

using namespace engine;

namespace {

struct RaceArtHolder : Asset {
    RaceArt art;
};

std::shared_ptr<Material> Colour(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

std::shared_ptr<Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// Idle bob, a running squash, floating sway; "victory" jumps, "defeat" slumps.
const AnimatorController& RacerController(World& world) {
    return world.CreateAsset<AnimatorController>("RacerAnimator", [](AnimatorController& c) {
        using P = AnimatorParameterType;
        using M = AnimatorConditionMode;
        for (const char* b : {"isMoving", "isFlying", "isFarting", "isFloating"}) c.AddParameter(b, P::BOOL);
        c.AddParameter("victory", P::TRIGGER);
        c.AddParameter("defeat", P::TRIGGER);
        c.AddParameter("moveSpeed", P::FLOAT, 1);
        c.AddParameter("pop", P::TRIGGER);
        AnimationClip idle{"Idle", 1.2f, true, {ClipTrack::Bob("Body", {0, 1, 0}, 0.05f, 0.8f)}, {}};
        AnimationClip run{"Run", 0.4f, true,
                          {ClipTrack::SquashStretch("Body", {0, 1, 0}, 0.08f, 2.5f),
                           ClipTrack::Wave("Body", {0, 0, 1}, 6, 2.5f)},
                          {}};
        AnimationClip fly{"Fly", 0.5f, true, {ClipTrack::Wave("Body", {1, 0, 0}, 12, 1.5f)}, {}};
        AnimationClip fart{"Fart", 0.3f, true, {ClipTrack::SquashStretch("Body", {0, 1, 0}, 0.15f, 6)}, {}};
        AnimationClip floating{"Float", 1.0f, true, {ClipTrack::Bob("Body", {0, 1, 0}, 0.15f, 1.2f)}, {}};
        AnimationClip win{"Victory", 0.5f, true, {ClipTrack::Bob("Body", {0, 1, 0}, 0.4f, 2)}, {}};
        AnimationClip lose{"Defeat", 1.0f, false, {ClipTrack::Wave("Body", {1, 0, 0}, 25, 0.25f)}, {}};
        int sIdle = c.AddState("Idle", idle);
        int sRun = c.AddState("Run", run);
        int sFly = c.AddState("Fly", fly);
        int sFart = c.AddState("Fart", fart);
        int sFloat = c.AddState("Float", floating);
        int sWin = c.AddState("Victory", win);
        int sLose = c.AddState("Defeat", lose);
        c.AddAnyStateTransition(sWin, 0.1f).When("victory", M::IF);
        c.AddAnyStateTransition(sLose, 0.1f).When("defeat", M::IF);
        c.AddAnyStateTransition(sFloat, 0.1f).When("isFloating", M::IF);
        c.AddTransition(sFloat, sIdle, 0.2f).When("isFloating", M::IF_NOT);
        c.AddTransition(sIdle, sRun, 0.15f).When("isMoving", M::IF);
        c.AddTransition(sRun, sIdle, 0.15f).When("isMoving", M::IF_NOT);
        c.AddTransition(sRun, sFly, 0.1f).When("isFlying", M::IF);
        c.AddTransition(sIdle, sFly, 0.1f).When("isFlying", M::IF);
        c.AddTransition(sFly, sFart, 0.05f).When("isFarting", M::IF);
        c.AddTransition(sFart, sFly, 0.1f).When("isFarting", M::IF_NOT);
        c.AddTransition(sFly, sRun, 0.1f).When("isFlying", M::IF_NOT);
        c.AddTransition(sFart, sRun, 0.1f).When("isFlying", M::IF_NOT);
    });
}

// Food spins gently; "pick" shrinks it away, "unpick" grows it back.
const AnimatorController& FoodController(World& world) {
    return world.CreateAsset<AnimatorController>("FoodAnimator", [](AnimatorController& c) {
        using M = AnimatorConditionMode;
        c.AddParameter("pick", AnimatorParameterType::TRIGGER);
        c.AddParameter("unpick", AnimatorParameterType::TRIGGER);
        AnimationClip idle{"Idle", 2, true,
                           {ClipTrack::Spin("Snack", {0, 1, 0}, 0.3f), ClipTrack::Bob("Snack", {0, 1, 0}, 0.1f, 0.7f)},
                           {}};
        AnimationClip gone{"Eaten", 0.2f, false, {ClipTrack::Make("Snack", ClipMotion::SCALE_OUT, {0, 1, 0}, 0, 1)}, {}};
        AnimationClip back{"Back", 0.3f, false, {ClipTrack::Make("Snack", ClipMotion::SCALE_IN, {0, 1, 0}, 0, 1)}, {}};
        int sIdle = c.AddState("Idle", idle);
        int sGone = c.AddState("Eaten", gone);
        int sBack = c.AddState("Back", back);
        c.AddTransition(sIdle, sGone, 0).When("pick", M::IF);
        c.AddTransition(sBack, sGone, 0).When("pick", M::IF);
        c.AddTransition(sGone, sBack, 0).When("unpick", M::IF);
        c.AddTransition(sBack, sIdle, 0).ExitTime(1);
    });
}

// Coins spin; "get" pops them up and away.
const AnimatorController& CoinController(World& world) {
    return world.CreateAsset<AnimatorController>("CoinAnimator", [](AnimatorController& c) {
        c.AddParameter("get", AnimatorParameterType::TRIGGER);
        AnimationClip spin{"Spin", 1, true, {ClipTrack::Spin("Coin", {0, 1, 0}, 0.8f)}, {}};
        AnimationClip got{"Got", 0.3f, false,
                          {ClipTrack::Bob("Coin", {0, 1, 0}, 1.5f, 0.8f),
                           ClipTrack::Make("Coin", ClipMotion::SCALE_OUT, {0, 1, 0}, 0, 1)},
                          {}};
        int sSpin = c.AddState("Spin", spin);
        int sGot = c.AddState("Got", got);
        c.AddTransition(sSpin, sGot, 0).When("get", AnimatorConditionMode::IF);
    });
}

}  // namespace

const RaceArt& RaceArt::Of(World& world) {
    if (auto* held = world.FindAsset<RaceArtHolder>("RaceArt")) return held->art;
    RaceArt a;
    a.racerBody = Share(MeshFactory::RoundedBody(0.5f, 1.3f, 0.7f));
    a.eye = Share(MeshFactory::Sphere(0.09f, 10, 8));
    a.food = Share(MeshFactory::Sphere(0.38f, 16, 12));
    Mesh coin = MeshFactory::Cylinder(0.35f, 0.08f, 20);
    for (auto& v : coin.vertices) v = Vec3(v.x, v.z, v.y);  // stand the disc up, facing +Z
    for (auto& n : coin.normals) n = Vec3(n.x, n.z, n.y);
    coin.RecalculateBounds();
    a.coin = Share(std::move(coin));
    a.crown = Share(MeshFactory::Cylinder(0.28f, 0.22f, 8));
    a.post = Share(MeshFactory::Box({0.35f, 4, 0.35f}));
    a.banner = Share(MeshFactory::Box({1, 0.6f, 0.2f}));
    a.white = Colour("Ground", {1, 1, 1, 1});
    a.racerPlayer = Colour("Player", {1.0f, 0.55f, 0.7f, 1});
    a.dark = Colour("Eyes", {0.08f, 0.08f, 0.1f, 1});
    a.foods = {Colour("Donut", {0.95f, 0.45f, 0.3f, 1}), Colour("Melon", {0.45f, 0.85f, 0.35f, 1}),
               Colour("Cake", {0.98f, 0.85f, 0.45f, 1}), Colour("Berry", {0.7f, 0.35f, 0.85f, 1})};
    a.gold = Colour("Gold", {1.0f, 0.82f, 0.2f, 1});
    a.checkpoint = Colour("CheckPoint", {0.3f, 0.75f, 1.0f, 1});
    a.finish = Colour("Finish", {1.0f, 0.3f, 0.35f, 1});
    a.fart = Colour("Fart", {0.65f, 0.85f, 0.45f, 0.8f});
    a.splash = Colour("Splash", {0.75f, 0.9f, 1.0f, 0.9f});
    a.racerAnimator = &RacerController(world);
    a.foodAnimator = &FoodController(world);
    a.coinAnimator = &CoinController(world);
    return world.CreateAsset<RaceArtHolder>("RaceArt", [&](RaceArtHolder& h) { h.art = a; }).art;
}

}  // namespace content
