#include "content/scenes/RaceArt.h"

#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/IconArt.h"
#include "content/scenes/PropMeshes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"

namespace content {

using namespace engine;

namespace {

// Wraps the record in an Asset so that the world can keep it and find it by type and name.
// References handed out by RaceArt::Of point into this object.
struct RaceArtHolder : Asset {
    RaceArt art;
};

std::shared_ptr<Material> Colour(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

std::shared_ptr<Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// Food and coins below about 24 pixels across on a phone's 960 (15 m and more down the
// course) are drawn from their low-detail meshes: a course's worth of them in view is most of
// the frame's triangles otherwise.
constexpr float kLowDetailBelow = 1.0f / 40.0f;

// The full mesh holds the low one, so a user needs only the one pointer. The threshold is a
// fraction: 24 of 960 pixels is 0.025, or 1/40.
std::shared_ptr<Mesh> ShareWithLowDetail(Mesh full, Mesh low) {
    auto shared = Share(std::move(full));
    shared->lowDetail = Share(std::move(low));
    shared->lowDetailBelow = kLowDetailBelow;
    return shared;
}

// The name serves both as the asset's name and as the sprite's texture name. The image must not be
// null, because its size is read here.
const Sprite& Picture(World& world, const char* name, std::shared_ptr<Texture> image) {
    return world.CreateAsset<Sprite>(name, [&](Sprite& s) {
        s.texture = name;
        s.rect = {0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height())};
        // This has to stay last: the size above is read through the pointer that is moved from
        // here.
        s.image = std::move(image);
    });
}

// The racer's moves. Tracks name the parts that RacerLook builds: "Visual/Body" and its
// hands, eyes and mouth, and the feet under "Visual". A pose held through a state is a
// track at frequency 0 with its phase at the top of the wave (0.25).
const AnimatorController& RacerController(World& world) {
    return world.CreateAsset<AnimatorController>("RacerAnimator", [](AnimatorController& c) {
        using P = AnimatorParameterType;
        using M = AnimatorConditionMode;
        // The flags stand for lasting conditions: the transitions below test each one both ways,
        // set to enter a state and cleared to leave it. The triggers have no such test for
        // leaving.
        for (const char* b : {"isMoving", "isFlying", "isFarting", "isFloating"}) c.AddParameter(b, P::BOOL);
        c.AddParameter("victory", P::TRIGGER);
        c.AddParameter("defeat", P::TRIGGER);
        // The default of 1 leaves Run at its authored pace until something sets another value.
        c.AddParameter("moveSpeed", P::FLOAT, 1);
        c.AddParameter("pop", P::TRIGGER);
        const std::string body = "Visual/Body", handL = "Visual/Body/HandL", handR = "Visual/Body/HandR";
        const std::string footL = "Visual/FootL", footR = "Visual/FootR", mouth = "Visual/Body/Mouth";
        // A sine a quarter of the way through its cycle is 1, so the track rests at its full
        // amplitude. Without the phase, a wave of frequency 0 would rest at zero and show no pose.
        // In Victory, a held bob of 0.2 plus a moving one of 0.2 spans 0 to 0.4, so the hop does
        // not sink below the rest height.
        auto hold = [](ClipTrack t) { return t.Phase(0.25f); };
        auto arms = [&](float degrees) {  // both arms raised (or lowered) about the shoulders
            return std::vector<ClipTrack>{hold(ClipTrack::Wave(handL, {0, 0, 1}, degrees, 0)),
                                          hold(ClipTrack::Wave(handR, {0, 0, 1}, degrees, 0))};
        };
        // The first list is taken by value, so joining leaves the caller's list as it was; flight
        // relies on this, being used for two clips.
        auto with = [](std::vector<ClipTrack> a, const std::vector<ClipTrack>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        // Length and frequency go together so that the loop closes: 1.25 s at 0.8 is one whole
        // wave. In Run below, 0.4 s at 2.5 is one wave for the feet and hands, while the body's
        // squash at 5 makes two, one for each step.
        AnimationClip idle{"Idle", 1.25f, true,
                           with({ClipTrack::Bob(body, {0, 1, 0}, 0.03f, 0.8f),
                                 ClipTrack::SquashStretch(body, {0, 1, 0}, 0.03f, 0.8f),
                                 ClipTrack::Wave(handL, {0, 0, 1}, 8, 0.8f), ClipTrack::Wave(handR, {0, 0, 1}, 8, 0.8f)},
                                arms(-15)),
                           {}};
        // Feet patter and arms swing once per 0.4 s play; "moveSpeed" (heavier is faster) speeds it.
        AnimationClip run{"Run", 0.4f, true,
                          with({ClipTrack::SquashStretch(body, {0, 1, 0}, 0.07f, 5),
                                ClipTrack::Wave(body, {0, 0, 1}, 7, 2.5f), hold(ClipTrack::Wave(body, {1, 0, 0}, 8, 0)),
                                ClipTrack::Bob(footL, {0, 1, 0}, 0.07f, 2.5f),
                                ClipTrack::Bob(footR, {0, 1, 0}, 0.07f, 2.5f).Phase(0.5f),
                                ClipTrack::Wave(footL, {1, 0, 0}, 30, 2.5f), ClipTrack::Wave(footR, {1, 0, 0}, 30, 2.5f).Phase(0.5f),
                                ClipTrack::Wave(handL, {1, 0, 0}, 40, 2.5f), ClipTrack::Wave(handR, {1, 0, 0}, 40, 2.5f)},
                               arms(-20)),
                          {}};
        // Flight: stretched along the way, leaning in, arms out like wings, feet trailing.
        const std::vector<ClipTrack> flight = with(
            {hold(ClipTrack::SquashStretch(body, {0, 0, 1}, 0.2f, 0)), hold(ClipTrack::Wave(body, {1, 0, 0}, 18, 0)),
             hold(ClipTrack::Wave(footL, {1, 0, 0}, -45, 0)), hold(ClipTrack::Wave(footR, {1, 0, 0}, -45, 0)),
             ClipTrack::Wave(handL, {0, 0, 1}, 25, 3), ClipTrack::Wave(handR, {0, 0, 1}, 25, 3)},
            arms(55));
        AnimationClip fly{"Fly", 1.0f, true, flight, {}};
        // The whole flight pose with a fast body shake on top: 0.5 s at 6 gives three shakes per
        // loop. A change to flight shows in both clips.
        AnimationClip fart{"Fart", 0.5f, true, with(flight, {ClipTrack::SquashStretch(body, {0, 1, 0}, 0.1f, 6)}), {}};
        // The half-cycle phase on one hand makes the two paddle in turn, unlike the flight wave
        // where they share a phase. The mouth is held upside down, as in Defeat.
        AnimationClip floating{"Float", 1.0f, true,
                               {ClipTrack::Bob(body, {0, 1, 0}, 0.12f, 1),
                                ClipTrack::Wave(handL, {0, 0, 1}, 45, 3), ClipTrack::Wave(handR, {0, 0, 1}, 45, 3).Phase(0.5f),
                                hold(ClipTrack::Wave(mouth, {0, 0, 1}, 180, 0))},
                               {}};
        // "victory": hops with both arms up, waving; "defeat": slumps, arms down, a frown.
        AnimationClip win{"Victory", 0.5f, true,
                          with({hold(ClipTrack::Bob(body, {0, 1, 0}, 0.2f, 0)), ClipTrack::Bob(body, {0, 1, 0}, 0.2f, 2),
                                ClipTrack::SquashStretch(body, {0, 1, 0}, 0.1f, 2),
                                ClipTrack::Wave(handL, {0, 0, 1}, 20, 4), ClipTrack::Wave(handR, {0, 0, 1}, 20, 4)},
                               arms(130)),
                          {}};
        // Each track here is held, so the clip is a still pose and has no need to loop. The
        // negative squash amplitude flattens the body where a positive one would stretch it.
        AnimationClip lose{"Defeat", 1.0f, false,
                           with({hold(ClipTrack::Wave(body, {1, 0, 0}, 22, 0)),
                                 hold(ClipTrack::SquashStretch(body, {0, 1, 0}, -0.1f, 0)),
                                 hold(ClipTrack::Wave(mouth, {0, 0, 1}, 180, 0))},
                                arms(-45)),
                           {}};
        // The states are added first because the transitions below refer to them by the returned
        // numbers.
        int sIdle = c.AddState("Idle", idle);
        int sRun = c.AddState("Run", run);
        // Only Run is tied to the parameter; the other states keep their own pace.
        c.SetSpeedParameter(sRun, "moveSpeed");
        int sFly = c.AddState("Fly", fly);
        int sFart = c.AddState("Fart", fart);
        int sFloat = c.AddState("Float", floating);
        int sWin = c.AddState("Victory", win);
        int sLose = c.AddState("Defeat", lose);
        // Victory and Defeat have no transitions of their own leading out, so a racer stays in
        // either until another any-state transition takes it away.
        c.AddAnyStateTransition(sWin, 0.1f).When("victory", M::IF);
        c.AddAnyStateTransition(sLose, 0.1f).When("defeat", M::IF);
        c.AddAnyStateTransition(sFloat, 0.1f).When("isFloating", M::IF);
        // Floating ends in Idle whatever the racer does next; if isMoving or isFlying is set, the
        // transitions from Idle carry it on.
        c.AddTransition(sFloat, sIdle, 0.2f).When("isFloating", M::IF_NOT);
        c.AddTransition(sIdle, sRun, 0.15f).When("isMoving", M::IF);
        c.AddTransition(sRun, sIdle, 0.15f).When("isMoving", M::IF_NOT);
        c.AddTransition(sRun, sFly, 0.1f).When("isFlying", M::IF);
        c.AddTransition(sIdle, sFly, 0.1f).When("isFlying", M::IF);
        // Fart can be entered only from Fly, so isFarting on its own changes nothing for a racer
        // on the ground.
        c.AddTransition(sFly, sFart, 0.05f).When("isFarting", M::IF);
        c.AddTransition(sFart, sFly, 0.1f).When("isFarting", M::IF_NOT);
        // Landing leads to Run, not Idle. A racer that lands without moving passes through Run and
        // leaves it by the cleared isMoving flag.
        c.AddTransition(sFly, sRun, 0.1f).When("isFlying", M::IF_NOT);
        // Lets a racer land while isFarting is still set; with only the transition back to Fly it
        // would stay in Fart until that flag cleared.
        c.AddTransition(sFart, sRun, 0.1f).When("isFlying", M::IF_NOT);
    });
}

// The racer's visual container: a blink every few seconds, and "pop" (a bite) squashes and
// stretches the whole racer from its feet.
const AnimatorController& RacerVisualController(World& world) {
    return world.CreateAsset<AnimatorController>("RacerVisualAnimator", [](AnimatorController& c) {
        c.AddParameter("pop", AnimatorParameterType::TRIGGER);
        // The same blink track goes into both clips, so the eyes have it during a pop as well. The
        // path starts at "Body" because this animator sits on the container, one level below the
        // racer's root.
        const ClipTrack blink = ClipTrack::Blink("Body/Eyes", {0, 1, 0}, 0.14f, 0.3f);
        AnimationClip still{"Still", 1, true, {blink}, {}};
        // A frequency of 1 / 0.3 fits exactly one wave into the 0.3 s clip: the negative amplitude
        // squashes first, then stretches, and ends back at rest. Changing the length means
        // changing the frequency with it.
        AnimationClip pop{"Pop", 0.3f, false,
                          {blink, ClipTrack::SquashStretch("", {0, 1, 0}, -0.28f, 1 / 0.3f),
                           ClipTrack::Make("", ClipMotion::PUNCH_SCALE, {0, 1, 0}, 0.12f, 0)},
                          {}};
        int sStill = c.AddState("Still", still);
        int sPop = c.AddState("Pop", pop);
        // Allowing a transition to itself lets a second bite restart the pop while the first is
        // still playing.
        c.AddAnyStateTransition(sPop, 0).When("pop", AnimatorConditionMode::IF).canTransitionToSelf = true;
        // Pop does not loop, so its end (exit time 1) is what brings the container back to Still.
        c.AddTransition(sPop, sStill, 0.05f).ExitTime(1);
    });
}

// Food spins gently; "pick" pops it away, "unpick" grows it back.
const AnimatorController& FoodController(World& world) {
    return world.CreateAsset<AnimatorController>("FoodAnimator", [](AnimatorController& c) {
        using M = AnimatorConditionMode;
        c.AddParameter("pick", AnimatorParameterType::TRIGGER);
        c.AddParameter("unpick", AnimatorParameterType::TRIGGER);
        AnimationClip idle{"Idle", 2, true,
                           {ClipTrack::Spin("Snack", {0, 1, 0}, 0.3f), ClipTrack::Bob("Snack", {0, 1, 0}, 0.1f, 0.7f)},
                           {}};
        // A bite pops it: a quick swell, then gone.
        AnimationClip gone{"Eaten", 0.25f, false,
                           {ClipTrack::Make("Snack", ClipMotion::PUNCH_SCALE, {0, 1, 0}, 0.9f, 0),
                            ClipTrack::Make("Snack", ClipMotion::SCALE_OUT, {0, 1, 0}, 0, 1)},
                           {}};
        // The reverse of Eaten, used when a picked food is restored; when it ends, the last
        // transition below returns it to Idle.
        AnimationClip back{"Back", 0.3f, false, {ClipTrack::Make("Snack", ClipMotion::SCALE_IN, {0, 1, 0}, 0, 1)}, {}};
        int sIdle = c.AddState("Idle", idle);
        int sGone = c.AddState("Eaten", gone);
        int sBack = c.AddState("Back", back);
        c.AddTransition(sIdle, sGone, 0).When("pick", M::IF);
        // A food can be eaten again while it is still growing back, without waiting for Idle.
        c.AddTransition(sBack, sGone, 0).When("pick", M::IF);
        // The only way out of Eaten, so a picked food stays shrunk away until "unpick" arrives.
        c.AddTransition(sGone, sBack, 0).When("unpick", M::IF);
        c.AddTransition(sBack, sIdle, 0).ExitTime(1);
    });
}

// Coins spin; "get" pops them up and away.
const AnimatorController& CoinController(World& world) {
    return world.CreateAsset<AnimatorController>("CoinAnimator", [](AnimatorController& c) {
        c.AddParameter("get", AnimatorParameterType::TRIGGER);
        AnimationClip spin{"Spin", 1, true, {ClipTrack::Spin("Coin", {0, 1, 0}, 0.8f)}, {}};
        // The bob covers 0.3 * 0.8 = 0.24 of a wave, just short of the quarter where it peaks, so
        // the coin only rises, to about 1.5, while it shrinks. A longer clip or higher frequency
        // would bring it down again.
        AnimationClip got{"Got", 0.3f, false,
                          {ClipTrack::Bob("Coin", {0, 1, 0}, 1.5f, 0.8f),
                           ClipTrack::Make("Coin", ClipMotion::SCALE_OUT, {0, 1, 0}, 0, 1)},
                          {}};
        int sSpin = c.AddState("Spin", spin);
        int sGot = c.AddState("Got", got);
        // Got has no transition out, so within this controller a taken coin does not return to
        // spinning.
        c.AddTransition(sSpin, sGot, 0).When("get", AnimatorConditionMode::IF);
    });
}

// A gentle pulse of the whole element, about 6% either way, for a prompt that asks to be tapped.
const AnimatorController& PulseController(World& world) {
    // One looping state with no parameters or transitions, so it needs nothing from outside to
    // run. The figures give 0.37 * 0.16 = 0.059, the 6% above.
    return world.CreateAsset<AnimatorController>("PulseAnimator", [](AnimatorController& c) {
        // Squash-stretch along the diagonal scales all three axes alike: 1 + 0.37 * amplitude * sin.
        c.AddState("Pulse", AnimationClip{"Pulse", 1, true, {ClipTrack::SquashStretch("", {1, 1, 1}, 0.16f, 1.1f)}, {}});
    });
}

}  // namespace

const RaceArt& RaceArt::Of(World& world) {
    if (auto* held = world.FindAsset<RaceArtHolder>("RaceArt")) return held->art;
    RaceArt a;
    a.racerBody = Share(CharacterMeshes::Body());
    a.racerEyes = Share(CharacterMeshes::Eyes());
    a.racerMouth = Share(CharacterMeshes::Mouth());
    a.racerHand = Share(CharacterMeshes::Hand());
    a.racerFoot = Share(CharacterMeshes::Foot());
    std::vector<Mesh> foods = PropMeshes::Foods(), farFoods = PropMeshes::Foods(PropMeshes::Detail::LOW);
    for (std::size_t i = 0; i < foods.size(); ++i)
        a.foodMeshes.push_back(ShareWithLowDetail(std::move(foods[i]), std::move(farFoods[i])));
    for (std::size_t kind = 0; kind < 4; ++kind) a.sceneryMeshes.push_back(Share(PropMeshes::Scenery(kind)));
    a.coin = ShareWithLowDetail(PropMeshes::Coin(), PropMeshes::Coin(PropMeshes::Detail::LOW));
    a.crown = Share(CharacterMeshes::Crown());
    const Color checkpointColour{0.3f, 0.75f, 1.0f, 1}, finishColour{1.0f, 0.3f, 0.35f, 1};
    a.checkpointPost = Share(PropMeshes::Post(checkpointColour));
    a.checkpointBanner = Share(PropMeshes::Banner(checkpointColour));
    a.finishPost = Share(PropMeshes::Post(finishColour));
    a.finishBanner = Share(PropMeshes::FinishBanner(finishColour));
    a.white = Colour("Ground", {1, 1, 1, 1});
    a.racerPlayer = Colour("Player", {1.0f, 0.55f, 0.7f, 1});
    a.dark = Colour("Eyes", {0.08f, 0.08f, 0.1f, 1});
    a.foods = {Colour("Donut", {0.95f, 0.45f, 0.3f, 1}), Colour("Melon", {0.45f, 0.85f, 0.35f, 1}),
               Colour("Cake", {0.98f, 0.85f, 0.45f, 1}), Colour("Berry", {0.7f, 0.35f, 0.85f, 1})};
    a.gold = Colour("Gold", {1.0f, 0.82f, 0.2f, 1});
    a.checkpoint = Colour("CheckPoint", checkpointColour);
    a.finish = Colour("Finish", finishColour);
    a.fart = Colour("Fart", {0.72f, 0.9f, 0.5f, 0.85f});
    a.splash = Colour("Splash", {0.95f, 0.98f, 1.0f, 1});
    a.dust = Colour("Dust", {0.95f, 0.9f, 0.75f, 0.6f});
    a.crumbs = Colour("Crumbs", {0.95f, 0.7f, 0.35f, 1});
    a.coinIcon = &Picture(world, "CoinIconSprite", IconArt::Coin());
    a.gearIcon = &Picture(world, "GearSprite", IconArt::Gear());
    a.button = &Picture(world, "ButtonSprite", IconArt::RoundedButton(256, 80, 28, 10));
    a.panel = &Picture(world, "PanelSprite", IconArt::RoundedButton(240, 216, 22, 4));
    a.dot = &Picture(world, "DotSprite", IconArt::RoundedButton(64, 64, 30, 0));
    a.pulseAnimator = &PulseController(world);
    a.racerAnimator = &RacerController(world);
    a.racerVisualAnimator = &RacerVisualController(world);
    a.foodAnimator = &FoodController(world);
    a.coinAnimator = &CoinController(world);
    return world.CreateAsset<RaceArtHolder>("RaceArt", [&](RaceArtHolder& h) { h.art = a; }).art;
}

}  // namespace content
