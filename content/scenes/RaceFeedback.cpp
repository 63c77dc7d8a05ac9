/*
 * Builds the audible and tactile side of the race under one "Feedback" object. Each named clip
 * gets its own child audio source, and small closures that play those sources are attached to the
 * race events, to the coin event, to the farting flag and to the finish state. The shared
 * variables and events in the race assets drive it all, so no gameplay code calls in here
 * directly. The sources must exist before any reaction is wired, because each closure looks its
 * source up when it is made.
 */
#include "content/scenes/RaceFeedback.h"

#include <functional>
#include <map>
#include <string>

#include "content/Tuning.h"
#include "content/scenes/RaceAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/camera/SlowMotionController.h"
#include "game/camera/SlowMotionType.h"
#include "game/feedback/VibrationController.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateTypeListener.h"
#include "game/framework/IntVariable.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

// The game's sounds by name; the mixer makes each one itself from its name.
const std::pair<const char*, float> kClips[] = {{"eat", 0.18f},  {"fart", 0.5f}, {"splash", 0.6f}, {"coin", 0.25f},
                                               {"win", 1.0f},   {"lose", 1.0f}, {"button", 0.08f}};

// Finds the clip by name before creating it, so building the scene again in the same world reuses
// the first clip. The duration is applied only on creation; a later call with another duration
// returns the clip unchanged.
const AudioClip& Clip(World& world, const char* name, float duration) {
    if (auto* c = world.FindAsset<AudioClip>(name)) return *c;
    return world.CreateAsset<AudioClip>(name, [&](AudioClip& c) { c.duration = duration; });
}

}  // namespace

void RaceFeedback::Build(World& world, RaceAssets& a, const Tuning& tuning) {
    SceneObject& root = world.CreateObject("Feedback");
    std::map<std::string, Ref<AudioSource>> sources;
    for (const auto& [clipName, clipDuration] : kClips) {
        const char* name = clipName;  // copies for the lambdas: not every compiler captures bindings
        const float duration = clipDuration;
        SceneObject& o = world.CreateObject(std::string("Sound ") + name, &root.GetTransform());
        const AudioClip& clip = Clip(world, name, duration);
        auto& s = o.AddComponent<AudioSource>([&](AudioSource& src) {
            src.clip = &clip;
            src.playOnAwake = false;
            // Only the fart loops, because it has to last until the flag drops; the other sounds
            // end by themselves.
            src.loop = std::string(name) == "fart";
            src.volume = tuning.Float("Sound", name, 0.8f);
        });
        sources[name] = &s;
    }
    // Turns a clip name into a callable that holds its own reference to the source, so it can
    // outlive Build and does nothing once the source is gone. The name must be one from the clip
    // table: at() throws on any other.
    auto play = [sources](const char* name) {
        return [s = sources.at(name)] {
            if (s) s->Play();
        };
    };

    // The sound switch is the listener's volume.
    auto applySound = [sound = a.soundActive] { AudioListener::SetVolume(sound->Value() ? 1.0f : 0.0f); };
    a.soundActive->AddOnChangeCallback(&root, applySound, &root);
    // The callback above covers later changes; this call applies the value the switch already has.
    applySound();

    auto& haptics = root.AddComponent<VibrationController>([&](VibrationController& v) { v.vibrationActive = a.vibrationActive; });
    auto& slowMotion = root.AddComponent<SlowMotionController>();
    auto& finishSlow = world.FindAsset<SlowMotionType>("FinishSlowMotion")
                           ? *world.FindAsset<SlowMotionType>("FinishSlowMotion")
                           : world.CreateAsset<SlowMotionType>("FinishSlowMotion", [&](SlowMotionType& t) {
                                 t.InDuration = tuning.Float("SlowMotion", "in", 0.15f);
                                 t.FreezeDuration = tuning.Float("SlowMotion", "freeze", 0.35f);
                                 t.OutDuration = tuning.Float("SlowMotion", "out", 0.5f);
                             });

    Ref<VibrationController> h(haptics);
    // Adds a separate listener component for each event. The reaction is moved into it, so each
    // call needs a callable of its own.
    auto listen = [&](BasicGameEvent* event, std::function<void()> reaction) {
        root.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& l) {
            l.gameEvents.push_back(event);
            l.AddCallback(std::move(reaction));
        });
    };
    listen(a.playerEat, [eat = play("eat"), h] {
        eat();
        if (h) h->VibrateLight();
    });
    listen(a.playerFell, [splash = play("splash"), h] {
        splash();
        if (h) h->VibrateHeavy();
    });
    listen(a.playerFinished, [s = Ref<SlowMotionController>(slowMotion), type = &finishSlow] {
        if (s) s->Do(type);
    });
    // This event carries the coin object, unlike the plain events above, so it is hooked directly
    // and the argument is ignored.
    a.getCoin->onInvoke.Add(&root, [coin = play("coin"), h](const Ref<SceneObject>&) {
        coin();
        if (h) h->VibrateSelectionChange();
    }, &root);
    // The fart sound lasts as long as the player farts.
    a.playerIsFarting->AddOnChangeCallback(&root, [s = sources.at("fart"), farting = a.playerIsFarting] {
        if (!s) return;
        if (farting->Value())
            s->Play();
        else
            s->Stop();
    }, &root);

    root.AddComponent<GlobalStateTypeListener>([&](GlobalStateTypeListener& l) {
        l.state = a.state;
        l.callbacks.emplace();
        GlobalStateCallbacks finish;
        finish.type = a.finish;
        finish.onEnterCallbackDelayed.emplace();
        // The winner flag is read when the callback runs, not while building, so one entry serves
        // both the won and the lost race.
        finish.onEnterCallbackDelayed->callbackEvent.AddPersistentListener(
            [win = play("win"), lose = play("lose"), first = a.playerFinishedFirst, h] {
                if (first->Value()) {
                    win();
                    if (h) h->VibrateSuccess();
                } else {
                    lose();
                    if (h) h->VibrateFailure();
                }
            });
        l.callbacks->push_back(std::move(finish));
    });
}

}  // namespace content
