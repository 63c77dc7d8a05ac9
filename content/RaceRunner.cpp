#include "content/RaceRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/scenes/RaceAssets.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FallPutBack.h"
#include "game/race/LevelsController.h"
#include "game/race/RacerController.h"
#include "game/shop/LookShop.h"

namespace content {

using namespace engine;

namespace {
// A reservation, not a cap: a further fall is still recorded, at the price of an allocation.
constexpr std::size_t kFallsReserved = 256;  // per racer and race, more than any race has
}  // namespace

// One racer of the scene and its falls this race: where along the course its flight took
// off and where it met the water.
struct RaceRunner::Tracked {
    struct Fall {
        float takeOff, water;
    };
    Ref<game::RacerController> record;
    Ref<game::CharacterMoveController> move;
    float takeOff = 0;
    Vec3 stoppedAt{0};
    std::vector<Fall> falls;
};

RaceRunner::RaceRunner(World& world, RaceContent content, float frameTime)
    : RaceRunner(world, std::move(content), Settings{.frameTime = frameTime}) {}

RaceRunner::RaceRunner(World& world, RaceContent content, const Settings& settings)
    : world_(&world),
      settings_(settings),
      pilot_(std::make_unique<Autopilot>(world, settings.style, settings.botSeed)),
      levels_(content.levels) {
    int scene = RaceScene::Register(world, std::move(content));
    world.LoadSceneNow(scene);
    RaceScene::Assets(world).getCoin->onInvoke.Add(this, [this](const Ref<SceneObject>&) { ++coinsPicked_; });
    if (game::LookShop* shop = RaceScene::Refs(world).lookShop.Get())
        shop->onUnlocked.Add(this, [this, shop](std::size_t look, int level) {
            unlocked_.push_back({shop->looks[look].id, level});
        });
    TrackFalls();
}

RaceRunner::~RaceRunner() {
    if (!World::CurrentOrNull()) return;
    RaceScene::Assets(*world_).getCoin->onInvoke.Remove(this);
    if (game::LookShop* shop = RaceScene::Refs(*world_).lookShop.Get()) shop->onUnlocked.Remove(this);
    for (Tracked& t : tracked_)
        if (t.move) {
            t.move->onFall.Remove(this);
            t.move->onFly.Remove(this);
            t.move->onStop.Remove(this);
        }
}

void RaceRunner::TrackFalls() {
    const RaceSceneRefs& refs = RaceScene::Refs(*world_);
    std::vector<Ref<SceneObject>> racers = refs.computers;
    racers.insert(racers.begin(), refs.player);
    tracked_.reserve(racers.size());
    for (const Ref<SceneObject>& racer : racers) {
        if (!racer) continue;
        Tracked& t = tracked_.emplace_back();
        t.record = racer->GetComponent<game::RacerController>();
        t.move = racer->GetComponent<game::CharacterMoveController>();
        t.falls.reserve(kFallsReserved);  // races stay free of the heap
    }
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (!tracked_[i].move) continue;
        tracked_[i].move->onFly.Add(this, [this, i](bool flying) {
            if (flying) tracked_[i].takeOff = AlongCourse(tracked_[i]);
        });
        // A fall stops the racer where it meets the water, then floats it a metre on.
        tracked_[i].move->onStop.Add(this, [this, i] {
            if (tracked_[i].move) tracked_[i].stoppedAt = tracked_[i].move->GetTransform().Position();
        });
        tracked_[i].move->onFall.Add(this, [this, i] {
            Tracked& t = tracked_[i];
            t.falls.push_back({t.takeOff, WaterAlong(t)});
        });
    }
}

float RaceRunner::WaterAlong(const Tracked& t) const {
    game::CurvesVariable& curves = *RaceScene::Assets(*world_).levelCurves;
    if (curves.CurveMaths().empty() || !curves.CurveMaths()[0]) return 0;
    return game::FallPutBack::WaterAlong(*curves.CurveMaths()[0], t.takeOff, t.stoppedAt);
}

// Projects the racer onto the first curve and returns the distance of the nearest point. A result
// of 0 can also mean that there is no curve or no move component.
float RaceRunner::AlongCourse(const Tracked& t) const {
    game::CurvesVariable& curves = *RaceScene::Assets(*world_).levelCurves;
    if (curves.CurveMaths().empty() || !curves.CurveMaths()[0] || !t.move) return 0;
    float along = 0;
    curves.CurveMaths()[0]->CalcPositionByClosestPoint(t.move->GetTransform().Position(), &along);
    return along;
}

void RaceRunner::Frame() {
    // The bot steps first so that its input is there for this same tick; the hook runs last and
    // sees the finished frame.
    pilot_->Step(settings_.frameTime);
    world_->Tick(settings_.frameTime);
    if (frameHook_) frameHook_(settings_.frameTime);
}

std::string RaceRunner::SaveFilePath() const {
    for (auto& o : world_->PersistentScene().Objects())
        if (auto* c = o->GetComponent<game::PlayerDataController>()) return c->dataPath;
    return "";
}

bool RaceRunner::EveryoneFinished() const {
    // Racers without a record are not waited for, as they could never report a finish.
    for (const Tracked& t : tracked_)
        if (t.record && !t.record->Finished()) return false;
    return true;
}

void RaceRunner::Snapshot(RaceResult& r) const {
    const LevelData* level = nullptr;
    for (const LevelData& l : levels_)
        if (l.name == r.levelName) level = &l;
    game::CurvesVariable& curves = *RaceScene::Assets(*world_).levelCurves;
    const CurveMath* course = curves.CurveMaths().empty() ? nullptr : curves.CurveMaths()[0].Get();

    r.standings.clear();
    for (const Tracked& t : tracked_) {
        if (!t.record) continue;
        RaceResult::Standing s{t.record->Position(), t.record->Pseudo(), t.record->IsPlayer(), t.record->Finished()};
        s.falls = static_cast<int>(t.falls.size());
        s.where = t.record->GetTransform().Position();
        if (course) course->CalcPositionByClosestPoint(s.where, &s.along);
        // Falls into each gap between two islands of the level, in flights that took off
        // before it: the course point nearest to where the racer met the water, ahead of
        // where it took off, lies between the islands (beside an island it fell off the side).
        // A flight over the gap's far half began on a platform over the gap, and counts for it.
        if (level)
            for (std::size_t g = 0; g + 1 < level->ground.size(); ++g) {
                const float edge = level->ground[g].to, farEdge = level->ground[g + 1].from;
                if (farEdge <= edge) continue;
                const int n = static_cast<int>(std::count_if(t.falls.begin(), t.falls.end(), [&](const Tracked::Fall& f) {
                    return f.water > edge && f.water < farEdge && f.takeOff < farEdge;
                }));
                s.mostFallsAtOneGap = std::max(s.mostFallsAtOneGap, n);
            }
        r.standings.push_back(s);
    }
    std::stable_sort(r.standings.begin(), r.standings.end(), [](const auto& x, const auto& y) {
        int px = x.position < 0 ? 1 << 20 : x.position, py = y.position < 0 ? 1 << 20 : y.position;
        return px < py;
    });
    r.allFinished = !r.standings.empty() && std::all_of(r.standings.begin(), r.standings.end(), [](auto& s) { return s.finished; });
    if (level) r.courseLength = level->finish;
}

RaceResult RaceRunner::PlayOne(float timeLimit, const std::function<void(float)>& onRaceFrame) {
    RaceAssets& a = RaceScene::Assets(*world_);
    // The scene built again from new content (a watched content folder): follow its racers.
    if (tracked_.empty() || !tracked_.front().record) {
        tracked_.clear();
        levels_ = RaceScene::Content(*world_).levels;
        TrackFalls();
    }
    const float dt = settings_.frameTime;
    RaceResult r;
    r.level = a.currentLevel->Value();
    if (auto levels = RaceScene::Refs(*world_).levels.Get())
        if (const SceneObject* t = levels->TemplateForLevel(r.level)) r.levelName = t->Name();
    r.coinsBefore = a.nbCoins->Value();
    for (Tracked& t : tracked_) t.falls.clear();
    unlocked_.clear();

    // Menu, then the race until the player's finish or the time limit.
    float elapsed = 0;
    while (!a.state->Is(game::GlobalStateType::IN_GAME) && elapsed < 10) {
        Frame();
        elapsed += dt;
    }
    coinsPicked_ = 0;
    float raceTime = 0;
    while (a.state->Is(game::GlobalStateType::IN_GAME) && raceTime < timeLimit) {
        Frame();
        raceTime += dt;
        if (onRaceFrame) onRaceFrame(raceTime);
    }
    r.raceSeconds = raceTime;
    if (a.state->Is(game::GlobalStateType::IN_GAME)) {
        r.timedOut = true;
        r.coinsPickedUp = coinsPicked_;
        Snapshot(r);
        a.state->Fail();  // out of time: the race is lost and the level played again
    } else {
        r.playerFinished = true;
        r.victory = a.playerFinishedFirst->Value();
        r.reward = a.nbCoinsToClaim->Value();
        r.coinsPickedUp = coinsPicked_;
        // The finish: the others run in while the claim waits (within the time limit), then
        // the claim takes us back to the menu.
        float finishTime = 0;
        pilot_->holdClaim = settings_.waitForAllRacers;
        // The standings are taken at the player's finish, and again once the claim is let go:
        // when everyone is in, or the time limit has come with racers still out.
        Snapshot(r);
        while (a.state->Is(game::GlobalStateType::FINISH) && finishTime < 30) {
            if (pilot_->holdClaim && (EveryoneFinished() || raceTime >= timeLimit)) {
                r.timedOut = !EveryoneFinished();
                pilot_->holdClaim = false;
                Snapshot(r);
            }
            Frame();
            raceTime += dt;
            if (!pilot_->holdClaim) finishTime += dt;
        }
        pilot_->holdClaim = false;
    }
    elapsed = 0;
    while (!a.state->Is(game::GlobalStateType::MENU) && elapsed < 10) {
        Frame();
        elapsed += dt;
    }
    r.unlocked = unlocked_;
    if (settings_.shop) Shop(r);
    r.coinsAfter = a.nbCoins->Value();
    r.levelAfter = a.currentLevel->Value();
    return r;
}

void RaceRunner::Shop(RaceResult& r) {
    game::LookShop* shop = RaceScene::Refs(*world_).lookShop.Get();
    if (!shop) return;
    const std::size_t look = shop->CheapestAffordable();
    if (look == game::LookShop::kNone) return;
    const game::LookShop::Purchase p = shop->Buy(look);
    if (p.done) r.bought = RaceResult::LookBought{shop->looks[look].id, p.price, p.coinsBefore, p.coinsAfter};
}

std::string Describe(const RaceResult& r) {
    std::ostringstream out;
    out << "Level " << static_cast<long long>(r.level) + 1 << " (" << r.levelName << "): "
        << (r.playerFinished ? (r.victory ? "victory" : "defeat") : "not finished") << " in " << static_cast<int>(r.raceSeconds)
        << " s\n";
    for (auto& s : r.standings) {
        // The player's name is "You" unless the tuning gives another; only another needs the mark.
        const bool mark = s.isPlayer && s.name != "You";
        out << "  " << (s.position >= 0 ? std::to_string(s.position + 1) : std::string("-")) << ". " << s.name
            << (mark ? " (you)" : "") << ", " << (s.finished ? "finished" : "still racing") << "\n";
    }
    // The race's own line ends at what the race paid; a purchase after it has its own line.
    out << "  coins picked up: " << r.coinsPickedUp << ", reward: " << r.reward << ", coins: " << r.coinsBefore
        << " -> " << (r.bought ? r.bought->coinsBefore : r.coinsAfter) << ", next level: " << static_cast<long long>(r.levelAfter) + 1 << "\n";
    for (const auto& u : r.unlocked) out << "  unlocked " << u.look << " at level " << u.level << "\n";
    if (r.bought)
        out << "  bought " << r.bought->look << " for " << r.bought->price << " coins: coins " << r.bought->coinsBefore
            << " -> " << r.bought->coinsAfter << "\n";
    return out.str();
}

std::string DescribeTimeLimit(const RaceResult& r) {
    if (!r.timedOut) return "";
    std::ostringstream out;
    // Fixed notation without decimals rounds to whole metres, so 812.6 prints as 813. The stream
    // keeps this setting for every number that follows.
    out.setf(std::ios::fixed);
    out.precision(0);
    for (auto& s : r.standings) {
        if (s.finished) continue;
        out << "Time limit: level " << static_cast<long long>(r.level) + 1 << " (" << r.levelName << "): " << s.name
            << (s.isPlayer ? " (you)" : "") << " still racing at " << s.along << " m of " << r.courseLength
            << " m, at (" << s.where.x << ", " << s.where.y << ", " << s.where.z << "), after " << s.falls
            << " falls\n";
    }
    return out.str();
}

}  // namespace content
