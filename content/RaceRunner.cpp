#include "content/RaceRunner.h"

#include <algorithm>
#include <sstream>

#include "content/Autopilot.h"
#include "content/scenes/RaceAssets.h"
#include "engine/core/World.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/race/LevelsController.h"
#include "game/race/RacerController.h"

namespace content {

using namespace engine;

RaceRunner::RaceRunner(World& world, RaceContent content, float frameTime)
    : world_(&world), dt_(frameTime), pilot_(std::make_unique<Autopilot>(world)) {
    int scene = RaceScene::Register(world, std::move(content));
    world.LoadSceneNow(scene);
    RaceScene::Assets(world).getCoin->onInvoke.Add(this, [this](const Ref<SceneObject>&) { ++coinsPicked_; });
}

RaceRunner::~RaceRunner() {
    if (World::CurrentOrNull()) RaceScene::Assets(*world_).getCoin->onInvoke.Remove(this);
}

void RaceRunner::Frame() {
    pilot_->Step(dt_);
    world_->Tick(dt_);
    if (frameHook_) frameHook_(dt_);
}

std::string RaceRunner::SaveFilePath() const {
    for (auto& o : world_->PersistentScene().Objects())
        if (auto* c = o->GetComponent<game::PlayerDataController>()) return c->dataPath;
    return "";
}

void RaceRunner::Snapshot(RaceResult& r) const {
    RaceAssets& a = RaceScene::Assets(*world_);
    r.standings.clear();
    for (auto& ref : *a.racers->Value()) {
        if (!ref) continue;
        r.standings.push_back({ref->Position(), ref->Pseudo(), ref->IsPlayer(), ref->Finished()});
    }
    std::stable_sort(r.standings.begin(), r.standings.end(), [](const auto& x, const auto& y) {
        int px = x.position < 0 ? 1 << 20 : x.position, py = y.position < 0 ? 1 << 20 : y.position;
        return px < py;
    });
}

RaceResult RaceRunner::PlayOne(float timeLimit, const std::function<void(float)>& onRaceFrame) {
    RaceAssets& a = RaceScene::Assets(*world_);
    RaceResult r;
    r.level = a.currentLevel->Value();
    if (auto levels = RaceScene::Refs(*world_).levels.Get())
        if (const SceneObject* t = levels->TemplateForLevel(r.level)) r.levelName = t->Name();
    r.coinsBefore = a.nbCoins->Value();

    // Menu, then the race until the player's finish or the time limit.
    float elapsed = 0;
    while (!a.state->Is(game::GlobalStateType::IN_GAME) && elapsed < 10) {
        Frame();
        elapsed += dt_;
    }
    coinsPicked_ = 0;
    float raceTime = 0;
    while (a.state->Is(game::GlobalStateType::IN_GAME) && raceTime < timeLimit) {
        Frame();
        raceTime += dt_;
        if (onRaceFrame) onRaceFrame(raceTime);
    }
    r.raceSeconds = raceTime;
    if (a.state->Is(game::GlobalStateType::IN_GAME)) {
        a.state->Fail();  // out of time: the race is lost and the level played again
        r.coinsPickedUp = coinsPicked_;
        Snapshot(r);
    } else {
        r.playerFinished = true;
        r.victory = a.playerFinishedFirst->Value();
        r.reward = a.nbCoinsToClaim->Value();
        r.coinsPickedUp = coinsPicked_;
        // The finish: others finish or go on racing until the claim takes us back.
        for (float t = 0; a.state->Is(game::GlobalStateType::FINISH) && t < 30; t += dt_) {
            Snapshot(r);
            Frame();
        }
    }
    elapsed = 0;
    while (!a.state->Is(game::GlobalStateType::MENU) && elapsed < 10) {
        Frame();
        elapsed += dt_;
    }
    r.coinsAfter = a.nbCoins->Value();
    r.levelAfter = a.currentLevel->Value();
    return r;
}

std::string Describe(const RaceResult& r) {
    std::ostringstream out;
    out << "Level " << r.level + 1 << " (" << r.levelName << "): "
        << (r.playerFinished ? (r.victory ? "victory" : "defeat") : "not finished") << " in " << static_cast<int>(r.raceSeconds)
        << " s\n";
    for (auto& s : r.standings)
        out << "  " << (s.position >= 0 ? std::to_string(s.position + 1) : std::string("-")) << ". " << s.name
            << (s.isPlayer ? " (you)" : "") << (s.finished ? "  finished" : "  still racing") << "\n";
    out << "  coins picked up: " << r.coinsPickedUp << ", reward: " << r.reward << ", coins: " << r.coinsBefore
        << " -> " << r.coinsAfter << ", next level: " << r.levelAfter + 1 << "\n";
    return out.str();
}

}  // namespace content
