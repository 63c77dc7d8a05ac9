/*
 * Checks a spawner that draws a kind from a distribution, takes a copy of it from a pool, places
 * it, tells its listeners and then activates it. The fixture builds the pool, puts a distribution
 * and a spawner on one object, and records each spawn with its time and place. Tests advance
 * scaled time in small frames and compare the record with the expected row, intervals or
 * positions. Begin, Stop and Restart control the chains of timed spawns, and several tests turn
 * off the automatic begin to choose the moment themselves.
 */
#include "game/spawning/PoolSpawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/spawning/DistributionPool.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/spawning/ObjectPoolTypeVariable.h"
#include "game/spawning/PoolSpawnerListener.h"

namespace game {
namespace {

// Writes each copy it hears of, with whether it was active then.
struct SpawnNotes : PoolSpawnerListener {
    std::vector<std::string> notes;
    void OnSpawn(engine::SceneObject& o) override {
        // The flag is read during the call, since the copy is activated right after it and would
        // look different later.
        notes.push_back(o.Name() + (o.ActiveSelf() ? " active" : " inactive"));
    }
};

// A pool of crumbs and sparks, and a spawner at (1, 2, 3) whose distribution holds crumbs.
// Every placed copy is written down with the scaled time it came at.
class PoolSpawnerTest : public ::testing::Test {
protected:
    PoolSpawnerTest() {
        crumbs = &world.CreateAsset<ObjectPoolTypeVariable>("Crumbs");
        sparks = &world.CreateAsset<ObjectPoolTypeVariable>("Sparks");
        auto& crumb = world.CreateAsset<engine::Template>("Crumb");
        auto& spark = world.CreateAsset<engine::Template>("Spark");
        world.CreateObject("Pool").AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
            // No test gives a copy back, so a run that places more than four crumbs makes the pool
            // grow.
            p.objectPoolItems = {{&world.TemplateObject(crumb), 4, crumbs}, {&world.TemplateObject(spark), 1, sparks}};
        });
        pool = world.FindObjectOfType<ObjectPoolController>();
    }

    PoolSpawner& Spawner(const std::function<void(PoolSpawner&)>& init, std::vector<ObjectPoolTypeVariable*> kinds = {}) {
        // Tests that do not care about the kind pass none and get crumbs, so that a draw always
        // has something to return.
        if (kinds.empty()) kinds = {crumbs};
        engine::SceneObject& o = world.CreateObject("Spawner");
        o.GetTransform().SetPosition({1, 2, 3});
        // The spawner draws from the distribution on its own object, so both components go on the
        // same one.
        o.AddComponent<DistributionPool>([&](DistributionPool& d) {
            for (ObjectPoolTypeVariable* k : kinds) {
                DistributionItemPool item;
                item.weight = 1;
                item.value = k;
                d.items.push_back(item);
            }
        });
        PoolSpawner& s = o.AddComponent<PoolSpawner>([&](PoolSpawner& s) {
            s.objectPoolController = pool;
            if (init) init(s);
        });
        // Subscribed before the first tick, so the initial row is recorded too. Time and position
        // are copied at the moment of the call, and the fixture's own pointer marks this
        // subscription.
        s.OnSpawn.Add(this, [this](engine::SceneObject& copy) {
            spawns.push_back({world.GetTime().CurrentTime(), copy.GetTransform().Position(), copy.Name(), &copy});
        });
        return s;
    }
    // A surfaces container with one flat child per entry: mesh size (1, 1), given scale and place.
    engine::SceneObject& Surfaces(std::vector<std::pair<engine::Vec3, engine::Vec3>> scaleAndPosition) {
        engine::SceneObject& container = world.CreateObject("Surfaces");
        auto mesh = std::make_shared<engine::Mesh>();
        // The second vector holds half sizes, so 0.5 gives a mesh 1 wide and 1 high, and a child's
        // scale is then directly its size in the world.
        mesh->bounds = engine::Bounds{engine::Vec3(7, 7, 0), engine::Vec3(0.5f, 0.5f, 0)};  // the centre plays no part
        for (auto [scale, position] : scaleAndPosition) {
            engine::SceneObject& s = world.CreateObject("Surface", &container.GetTransform());
            s.GetTransform().SetLocalScale(scale);
            s.GetTransform().SetPosition(position);
            s.GetTransform().SetEulerAngles({0, 45, 0});  // nor does the rotation
            s.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = mesh; });
        }
        return container;
    }
    void Run(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the repeated sum, which could otherwise add one
        // frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Tick(dt);
    }
    std::vector<float> Intervals() const {
        std::vector<float> out;
        // Begins at the second spawn, so the wait before the first is left out and n spawns give n
        // - 1 gaps.
        for (std::size_t i = 1; i < spawns.size(); ++i) out.push_back(spawns[i].time - spawns[i - 1].time);
        return out;
    }

    struct Spawn {
        float time;
        engine::Vec3 position;
        std::string name;
        engine::SceneObject* copy;
    };
    engine::World world;
    ObjectPoolTypeVariable* crumbs;
    ObjectPoolTypeVariable* sparks;
    ObjectPoolController* pool = nullptr;
    std::vector<Spawn> spawns;
};

TEST_F(PoolSpawnerTest, BeginPlacesTheInitialRowStepByStepAlongZ) {
    Spawner([](PoolSpawner& s) {
        s.nbSpawnedInitial = 3;
        s.zDistanceBetweenInitials = 10;
        s.spawnPeriodically = false;
    });
    world.Tick(0.05f);
    ASSERT_EQ(spawns.size(), 3u);
    // The row starts at the spawner's own place and adds 10 to z each time: 3, 13, 23.
    const engine::Vec3 expected[] = {{1, 2, 3}, {1, 2, 13}, {1, 2, 23}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(engine::math::Equal(spawns[std::size_t(i)].position, expected[i])) << i;
        EXPECT_TRUE(spawns[std::size_t(i)].copy->ActiveSelf());
        EXPECT_EQ(spawns[std::size_t(i)].name, "Crumbs (ObjectPoolTypeVariable)");
    }
    Run(5);
    EXPECT_EQ(spawns.size(), 3u);  // no periodic spawning
}

TEST_F(PoolSpawnerTest, ListenersHearEachCopyPlacedButNotYetActive) {
    engine::SceneObject& o = Spawner([](PoolSpawner& s) {
                                 // The notes component is added after the spawner is built.
                                 // Without the automatic begin, the tick only lets it start and
                                 // subscribe, and the row is placed later by the direct call to
                                 // Begin.
                                 s.beginOnStart = false;
                                 s.nbSpawnedInitial = 2;
                                 s.spawnPeriodically = false;
                             }).Owner();
    auto& notes = o.AddComponent<SpawnNotes>();
    world.Tick(0.05f);
    o.GetComponent<PoolSpawner>()->Begin();
    EXPECT_EQ(notes.notes, (std::vector<std::string>{"Crumbs (ObjectPoolTypeVariable) inactive",
                                                     "Crumbs (ObjectPoolTypeVariable) inactive"}));
    // Once destroyed, the listener must take its subscription with it, or the spawner would go on
    // calling an object that is gone.
    world.Destroy(notes);
    world.Tick(0.05f);
    EXPECT_EQ(o.GetComponent<PoolSpawner>()->OnSpawn.Count(), 1u);  // only the fixture's own

    engine::LogCapture errors;
    // A listener looks for its spawner when it starts; without one it logs an error with the
    // object's path, and the world goes on.
    world.CreateObject("Lonely").AddComponent<SpawnNotes>();
    world.Tick(0.05f);
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"No pool spawner found on /Lonely"}));
}

TEST_F(PoolSpawnerTest, PeriodsAreDrawnAnewWithinTheirVariation) {
    engine::Random::InitState(99);
    Spawner([](PoolSpawner& s) {
        s.averageTime = 2;
        s.variationTime = 0.5f;
    });
    Run(40);
    const std::vector<float> gaps = Intervals();
    // A gap is at most 2.5 seconds plus one frame of 0.05, so 40 seconds hold at least 15 spawns
    // and thus 14 gaps.
    ASSERT_GE(gaps.size(), 14u);
    float least = 10, most = 0;
    for (float g : gaps) {
        EXPECT_GE(g, 1.5f - 1e-3f);
        EXPECT_LE(g, 2.5f + 0.05f + 1e-3f);  // one frame of lateness at most
        least = std::min(least, g);
        most = std::max(most, g);
    }
    EXPECT_GT(most - least, 0.3f);  // not one interval repeated
}

TEST_F(PoolSpawnerTest, NothingSpawnsWhileTimeStands) {
    // Set before the spawner exists, so not even the first period can make progress.
    world.GetTime().SetTimeScale(0);
    Spawner([](PoolSpawner& s) { s.averageTime = 0.5f; });
    Run(10);
    EXPECT_TRUE(spawns.empty());
    world.GetTime().SetTimeScale(1);
    // One period of 0.5 fits in 0.6 seconds and a second does not. Had the 10 seconds of frames
    // counted, there would be more than one spawn.
    Run(0.6f);
    EXPECT_EQ(spawns.size(), 1u);
}

TEST_F(PoolSpawnerTest, TheStartDelayComesBeforeTheFirstPeriodAndRestartCanSkipIt) {
    struct Case {
        const char* what;
        int restart;  // -1: none; 0: Restart(false); 1: Restart(true), right after Begin
        float first;  // seconds after Begin
    };
    // The first spawn comes after the delay plus one period, 3 + 1 = 4 seconds. Restart(false)
    // leaves only the period of 1 second, and Restart(true) begins the delay again.
    const Case cases[] = {{"through the delay", -1, 4}, {"restart without delay", 0, 1}, {"restart with delay", 1, 4}};
    for (const Case& c : cases) {
        spawns.clear();
        PoolSpawner& s = Spawner([](PoolSpawner& s) {
            s.beginOnStart = false;
            s.delayBeforeStart = 3;
            s.averageTime = 1;
        });
        world.Tick(0.05f);
        const float begun = world.GetTime().CurrentTime();
        s.Begin();
        if (c.restart >= 0) s.Restart(c.restart == 1);
        // Stops half a second after the expected spawn, before the next one is due a full second
        // later. In the last case a first delay still running would also spawn at 4 seconds and
        // make the count 2.
        Run(c.first + 0.5f);
        ASSERT_FALSE(spawns.empty()) << c.what;
        EXPECT_NEAR(spawns[0].time - begun, c.first, 0.051f) << c.what;
        EXPECT_EQ(spawns.size(), 1u) << c.what;  // the cancelled delay spawns nothing
        // Removes the spawner so that its chain does not add spawns to the next case.
        world.Destroy(s.Owner());
        world.Tick(0.05f);
    }
}

TEST_F(PoolSpawnerTest, StopEndsOnlyTheChainStartedLast) {
    PoolSpawner& s = Spawner([](PoolSpawner& s) {
        s.beginOnStart = false;
        s.averageTime = 1;
    });
    world.Tick(0.05f);
    s.Begin();
    Run(0.5f);
    // The first chain spawns at 1, 2 and 3 seconds and this one at 1.5, 2.5 and 3.5. The run ends
    // at 3.6 seconds, which makes six.
    s.Begin();  // a second chain, half a period behind
    Run(3.1f);
    EXPECT_EQ(spawns.size(), 6u);
    // Only the newest chain is remembered, so this ends the second one. The first goes on and
    // spawns at 4, 5 and 6 seconds.
    s.Stop();
    spawns.clear();
    Run(3);
    EXPECT_EQ(spawns.size(), 3u);  // the first chain goes on
}

TEST_F(PoolSpawnerTest, DeactivatingTheSpawnerEndsItsChains) {
    PoolSpawner& s = Spawner([](PoolSpawner& s) { s.averageTime = 1; });
    Run(1.5f);
    EXPECT_EQ(spawns.size(), 1u);
    // Switching the object off ends the waiting chain, and switching it on does not bring it back,
    // since start-up runs only once. Spawning resumes only on an explicit Restart.
    s.Owner().SetActive(false);
    s.Owner().SetActive(true);
    Run(5);
    EXPECT_EQ(spawns.size(), 1u);
    s.Restart(false);
    Run(1.1f);
    EXPECT_EQ(spawns.size(), 2u);
}

TEST_F(PoolSpawnerTest, RandomPointsLieOnTheSurfaceRectanglesInTheXYPlane) {
    engine::Random::InitState(5);
    // A scale of 4 by 2 on the 1 by 1 mesh, centred on (10, 0), covers x from 8 to 12 and y from
    // -1 to 1. If the mesh centre of 7 counted, the points would fall outside.
    engine::SceneObject& surfaces = Surfaces({{{4, 2, 1}, {10, 0, 50}}});
    Spawner([&](PoolSpawner& s) {
        s.randomPositionInsideSurface = true;
        // The initial row takes its places from this container, while later spawns use
        // surfacesContainer.
        s.initialSurfacesContainer = &surfaces;
        s.nbSpawnedInitial = 40;
        s.spawnPeriodically = false;
    });
    world.Tick(0.05f);
    ASSERT_EQ(spawns.size(), 40u);
    float minX = 100, maxX = -100, minY = 100, maxY = -100;
    for (const Spawn& p : spawns) {
        EXPECT_FLOAT_EQ(p.position.z, 50);  // no z step when zDistanceBetweenInitials is 0
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    EXPECT_GE(minX, 8);
    EXPECT_LE(maxX, 12);
    EXPECT_GE(minY, -1);
    EXPECT_LE(maxY, 1);
    EXPECT_LT(minX, 8.5f);  // and the whole rectangle is used
    EXPECT_GT(maxX, 11.5f);
}

TEST_F(PoolSpawnerTest, InstantiateOneUsesTheGivenKindOrDrawsOne) {
    engine::Random::InitState(8);
    // The surfaces cover x from -1 to 1 and from 99 to 101, so comparing x with 50 tells which one
    // was picked.
    engine::SceneObject& surfaces = Surfaces({{{2, 2, 1}, {0, 0, 0}}, {{2, 2, 1}, {100, 0, 0}}});
    PoolSpawner& s = Spawner([&](PoolSpawner& s) {
        s.randomPositionInsideSurface = true;
        s.surfacesContainer = &surfaces;
        s.spawnPeriodically = false;
    });
    world.Tick(0.05f);
    // The distribution holds only crumbs, so a spark shows that the given kind is used without a
    // draw.
    s.InstantiateOne(sparks);
    EXPECT_EQ(spawns.back().name, "Sparks (ObjectPoolTypeVariable)");
    bool near = false, far = false;
    for (int i = 0; i < 20; ++i) {
        s.InstantiateOne(nullptr);
        EXPECT_EQ(spawns.back().name, "Crumbs (ObjectPoolTypeVariable)");
        (spawns.back().position.x < 50 ? near : far) = true;
    }
    EXPECT_TRUE(near && far);  // both surfaces are picked
}

TEST_F(PoolSpawnerTest, FaultsStopTheSpawnBeforeAnythingIsPlaced) {
    engine::LogCapture errors;
    PoolSpawner& s = Spawner([](PoolSpawner& s) {
        s.beginOnStart = false;
        s.spawnPeriodically = false;
    });
    world.Tick(0.05f);
    auto& distribution = *s.Owner().GetComponent<DistributionPool>();
    // Emptied only now, so that a draw is bound to fail. The later cases pass a kind themselves
    // and so get past the draw to the search for surfaces.
    distribution.RemoveAt(0);
    engine::SceneObject& bare = world.CreateObject("Bare");
    struct Case {
        const char* what;
        std::function<void()> spawn;
        std::string error;
    };
    // The cases must run in this order, because each leaves its settings on the spawner: the
    // second turns random places on without a container, and the third adds a container that has
    // no surfaces.
    const Case cases[] = {
        {"empty distribution", [&] { s.InstantiateOne(nullptr); }, "Can't draw an item from an empty distribution!"},
        {"no surfaces", [&] { s.randomPositionInsideSurface = true; s.InstantiateOne(crumbs); },
         "No surfaces container found on /Spawner"},
        {"no surface under the container", [&] { s.surfacesContainer = &bare; s.InstantiateOne(crumbs); },
         "No surface found under /Bare"},
    };
    for (const Case& c : cases) {
        try {
            c.spawn();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const engine::Error& e) {
            EXPECT_EQ(e.what(), c.error) << c.what;
        }
    }
    // Each error comes before the listeners are called, so a failed spawn leaves no record behind.
    EXPECT_TRUE(spawns.empty());
}

}  // namespace
}  // namespace game
