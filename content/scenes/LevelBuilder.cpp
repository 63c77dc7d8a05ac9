#include "content/scenes/LevelBuilder.h"

#include <algorithm>

#include "content/ThemeFile.h"
#include "content/Tuning.h"
#include "content/scenes/LevelLook.h"
#include "content/scenes/PropMeshes.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceTags.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CheckPointController.h"
#include "game/race/CoinController.h"
#include "game/race/FoodController.h"
#include "game/race/LevelController.h"

namespace content {

using namespace engine;

namespace {

// Metres around an item that its animation stays within: the snack's bob, the coin's pop.
constexpr float kFoodBounds = 1.0f;
constexpr float kSceneryEvery = 23;  // metres along the course between two props
constexpr float kCoinBounds = 2.2f;

// A free-standing curve over the level's main line, for laying things out along it.
struct CourseLine {
    CurveMath math;
    explicit CourseLine(const LevelData& level) {
        std::vector<CurvePoint> pts;
        for (const Vec3& p : level.curves[0]) pts.push_back({p, {}, {}});
        math.Build(pts, false);
    }
    // The point `lane` metres to the right of the course at distance d, and the heading there.
    // Before the start and past the end the line runs straight on along the end's tangent, so
    // that an island laid out from behind the start line (where the field lines up) is there.
    void At(float d, float lane, Vec3& pos, Vec3& forward) const {
        Vec3 p, t;
        const float onCurve = std::clamp(d, 0.0f, math.Length());
        math.CalcPositionAndTangentByDistance(onCurve, &p, &t);
        p += math::Normalized(t) * (d - onCurve);
        forward = math::Normalized(Vec3(t.x, 0, t.z));
        if (forward == Vec3(0)) forward = {0, 0, 1};
        Vec3 right(forward.z, 0, -forward.x);
        pos = p + right * lane;
    }
};

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The corner order decides which way the quad faces, and the first three corners alone set the
    // normal. Every quad gets its own four vertices, so neighbouring quads keep hard edges and
    // their own colours.
    Vec3 n = math::Normalized(glm::cross(b - a, c - a));
    for (const Vec3& v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
        m.colors.push_back(colour);
        m.uv.push_back({0, 0});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A quad turned to face `facing` (its normal and its winding), whatever order the corners come in.
void AddFacingQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour, const Vec3& facing) {
    AddQuad(m, a, b, c, d, colour);
    // The quad just added is the last 4 vertices and the last 6 indices, so this has to follow
    // AddQuad directly.
    const std::size_t v = m.vertices.size() - 4, t = m.indices.size() - 6;
    if (glm::dot(m.normals[v], facing) >= 0) return;
    for (std::size_t i = v; i < v + 4; ++i) m.normals[i] = -m.normals[i];
    // Swapping the last two indices of each triangle reverses its winding: (0, 1, 2) and (0, 2, 3)
    // become (0, 2, 1) and (0, 3, 2). It goes with the negated normals; changing one without the
    // other would light the quad from the wrong side.
    std::swap(m.indices[t + 1], m.indices[t + 2]);
    std::swap(m.indices[t + 4], m.indices[t + 5]);
}

// Items along the course, every `every` metres in each lane.
template <class F>
void ForEachItem(const ItemRow& row, const CourseLine& line, F&& place) {
    // Both ends count: from 10 to 30 every 5 gives 20 / 5 + 1 = 5 places, at 10, 15, 20, 25 and
    // 30. A spacing of zero or less means a single place at `from`.
    int count = row.every > 0 ? static_cast<int>((row.to - row.from) / row.every) + 1 : 1;
    // Numbers the items lane by lane at each distance, and starts again at 0 for each row.
    int index = 0;
    for (int i = 0; i < count; ++i)
        for (float lane : row.lanes) {
            Vec3 pos, fwd;
            line.At(row.from + static_cast<float>(i) * row.every, lane, pos, fwd);
            place(pos + Vec3(0, row.height, 0), fwd, index++);
        }
}

// The two edges of an island's top, sampled along the course about every `step` metres,
// with the outward (rightward) direction at each sample.
struct IslandEdges {
    std::vector<Vec3> left, right, outward;
    IslandEdges(const LevelData& level, const GroundRun& run, float step) {
        CourseLine line(level);
        // At least two samples, so there is always one segment and the division by samples - 1
        // below is never by zero.
        const int samples = std::max(2, static_cast<int>((run.to - run.from) / step) + 1);
        for (int i = 0; i < samples; ++i) {
            // The samples are spread evenly and land on both ends of the run, so the real spacing
            // may differ from `step`: a 10 m run with a step of 3 gets 4 samples, 3.33 m apart.
            const float d = run.from + (run.to - run.from) * static_cast<float>(i) / static_cast<float>(samples - 1);
            Vec3 p, f;
            line.At(d, 0, p, f);
            const Vec3 r(f.z, 0, -f.x);
            // left[i], right[i] and outward[i] belong to the same sample; both mesh builders index
            // the three together.
            left.push_back(p - r * (run.width * 0.5f));
            right.push_back(p + r * (run.width * 0.5f));
            outward.push_back(r);
        }
    }
};

}  // namespace

std::shared_ptr<Mesh> LevelBuilder::IslandMesh(const LevelData& level, const GroundRun& run) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = level.name + " island";
    const IslandEdges edges(level, run, 1.5f);
    const std::vector<Vec3>&left = edges.left, &right = edges.right;
    const int samples = static_cast<int>(left.size());
    Vec3 down(0, -run.depth, 0);
    const Color rockDark = level.base;
    for (int i = 0; i + 1 < samples; ++i) {
        auto k = static_cast<std::size_t>(i);
        AddQuad(*mesh, left[k], left[k + 1], right[k + 1], right[k], level.grass);                       // top
        AddQuad(*mesh, right[k], right[k + 1], right[k + 1] + down, right[k] + down, level.rock);        // right side
        AddQuad(*mesh, left[k + 1], left[k], left[k] + down, left[k + 1] + down, level.rock);            // left side
        AddQuad(*mesh, left[k] + down, right[k] + down, right[k + 1] + down, left[k + 1] + down, rockDark);  // base
    }
    auto last = left.size() - 1;
    AddQuad(*mesh, right[0], right[0] + down, left[0] + down, left[0], level.rock);                    // start cap
    AddQuad(*mesh, left[last], left[last] + down, right[last] + down, right[last], level.rock);        // end cap
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> LevelBuilder::IslandLook(const LevelData& level, const GroundRun& run, float seaSurface) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = level.name + " island look";
    // Coarser than the collider: a gentle curve bends little in 3 m.
    const IslandEdges edges(level, run, 3.0f);
    const std::vector<Vec3>&left = edges.left, &right = edges.right, &outward = edges.outward;
    const int samples = static_cast<int>(left.size());
    auto shade = [](Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
    const Color lip = shade(level.grass, 0.78f), band = shade(level.rock, 0.78f), deep = shade(level.base, 0.78f);
    const Color foam{0.95f, 0.98f, 1.0f, 1};
    const float lipDepth = 0.3f;
    const float bandTop = -run.depth * 0.45f, bandBottom = -run.depth * 0.6f;
    const float bottom = std::min(-run.depth, seaSurface - 0.5f);
    // The layers of a side, top down, and the foam on the sea outside it.
    struct Layer {
        float top, bottom;
        Color colour;
    };
    const Layer layers[] = {{0, -lipDepth, lip}, {-lipDepth, bandTop, level.rock}, {bandTop, bandBottom, band},
                            {bandBottom, -run.depth, level.rock}, {-run.depth, bottom, deep}};
    constexpr float kFoamWidth = 0.7f;
    const Vec3 foamUp(0, seaSurface + 0.03f, 0);
    auto side = [&](const Vec3& a, const Vec3& b, const Vec3& out) {  // a to b, seen from outside
        for (const Layer& l : layers)
            AddFacingQuad(*mesh, a + Vec3(0, l.top, 0), b + Vec3(0, l.top, 0), b + Vec3(0, l.bottom, 0),
                          a + Vec3(0, l.bottom, 0), l.colour, out);
        const Vec3 a0(a.x, 0, a.z), b0(b.x, 0, b.z);
        AddFacingQuad(*mesh, a0 + foamUp + out * kFoamWidth, b0 + foamUp + out * kFoamWidth, b0 + foamUp, a0 + foamUp,
                      foam, {0, 1, 0});
    };
    for (int i = 0; i + 1 < samples; ++i) {
        auto k = static_cast<std::size_t>(i);
        AddFacingQuad(*mesh, left[k], left[k + 1], right[k + 1], right[k], level.grass, {0, 1, 0});  // top
        side(right[k], right[k + 1], (outward[k] + outward[k + 1]) * 0.5f);
        side(left[k + 1], left[k], -(outward[k] + outward[k + 1]) * 0.5f);
    }
    const auto last = left.size() - 1;
    const Vec3 back(outward[0].z, 0, -outward[0].x), ahead(-outward[last].z, 0, outward[last].x);
    side(left[0], right[0], back);                                // start cap, facing back along the course
    side(right[last], left[last], ahead);                         // end cap
    mesh->RecalculateBounds();
    return mesh;
}

const Template& LevelBuilder::MakeTemplate(World& world, const LevelData& level, const RaceAssets& assets,
                                           const RaceArt& art, const Tuning& tuning) {
    // Everything that does not change between copies is made once, here.
    auto line = std::make_shared<CourseLine>(level);
    // The islands' triangles, and the trees Bullet finds them by, are shared by every race on
    // this level: built at the first, kept for the next.
    std::vector<std::shared_ptr<CollisionMesh>> islands;
    for (const GroundRun& run : level.ground) {
        const std::shared_ptr<Mesh> island = IslandMesh(level, run);
        islands.push_back(std::make_shared<CollisionMesh>(island->vertices, island->indices));
    }
    // The sea is drawn this far above the water level (the level at which racers float).
    constexpr float kSeaAboveWaterLevel = 0.6f;
    const float seaSurface = tuning.Float("Level", "waterLevel") + kSeaAboveWaterLevel;
    std::vector<std::shared_ptr<Mesh>> looks;
    for (const GroundRun& run : level.ground) looks.push_back(IslandLook(level, run, seaSurface));
    float foodDelay = tuning.Float("FoodController", "delayReappear");
    float checkpointWidth = tuning.Float("Level", "checkPointWidth");
    const float waterLevel = tuning.Float("Level", "waterLevel");
    // The theme's food, by the art's order of kinds, and its flags on the checkpoints.
    std::vector<std::size_t> foodKinds;
    for (const std::string& kind : level.look.food) {
        const auto& kinds = ThemeFile::FoodKinds();
        foodKinds.push_back(static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()));
    }
    if (foodKinds.empty()) foodKinds = {0, 1, 2, 3};
    std::shared_ptr<Mesh> sceneryMesh;  // the theme's props; none for "none"
    const auto& propKinds = ThemeFile::PropKinds();
    if (auto kind = std::find(propKinds.begin(), propKinds.end(), level.look.props); kind != propKinds.end())
        sceneryMesh = art.sceneryMeshes[static_cast<std::size_t>(kind - propKinds.begin()) % art.sceneryMeshes.size()];
    const bool ownFlags = level.look.flags != ThemeData{}.flags;
    const std::shared_ptr<Mesh> checkpointPost =
        ownFlags ? std::make_shared<Mesh>(PropMeshes::Post(level.look.flags)) : art.checkpointPost;
    const std::shared_ptr<Mesh> checkpointBanner =
        ownFlags ? std::make_shared<Mesh>(PropMeshes::Banner(level.look.flags)) : art.checkpointBanner;

    return world.CreateAsset<Template>(level.name, [=, &assets, &art](Template& t) {
        t.recipe = [=, &assets, &art](SceneObject& root) {
            World& w = root.GetWorld();
            Transform* rootT = &root.GetTransform();

            std::vector<Ref<SplineCurve>> curves;
            for (std::size_t c = 0; c < level.curves.size(); ++c) {
                SceneObject& o = w.CreateObject("Curve" + std::to_string(c), rootT);
                auto& spline = o.AddComponent<SplineCurve>([&](SplineCurve& s) {
                    for (const Vec3& p : level.curves[c]) s.points.push_back({p, {}, {}});
                });
                o.AddComponent<CurveMath>();
                curves.emplace_back(&spline);
            }

            SceneObject& ground = w.CreateObject("Ground", rootT);
            for (std::size_t i = 0; i < islands.size(); ++i) {
                SceneObject& island = w.CreateObject("Island" + std::to_string(i), &ground.GetTransform());
                island.SetLayer(kGroundLayer);
                island.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                    r.mesh = looks[i];
                    r.SetSharedMaterial(art.white);
                });
                island.AddComponent<MeshCollider>([&](MeshCollider& m) {
                    m.sharedMesh = islands[i];
                    m.friction = 0;
                });
            }

            SceneObject& foods = w.CreateObject("Food", rootT);
            for (const ItemRow& row : level.food)
                ForEachItem(row, *line, [&](Vec3 pos, Vec3 fwd, int index) {
                    SceneObject& item = w.CreateObject("Food", &foods.GetTransform());
                    item.SetTag(kFoodTag);
                    item.GetTransform().SetPositionAndRotation(pos, math::LookRotation(fwd));
                    item.AddComponent<SphereCollider>([](SphereCollider& s) {
                        s.isTrigger = true;
                        s.radius = 0.8f;
                    });
                    // Food is only looked at: off screen its spin rests.
                    auto& animator = item.AddComponent<Animator>([&](Animator& a) {
                        a.controller = art.foodAnimator;
                        a.cullingMode = Animator::CullingMode::CULL_UPDATE_TRANSFORMS;
                        a.boundsRadius = kFoodBounds;
                    });
                    item.AddComponent<game::FoodController>([&](game::FoodController& f) {
                        f.animator = &animator;
                        f.delayReappear = foodDelay;
                    });
                    SceneObject& snack = w.CreateObject("Snack", &item.GetTransform());
                    snack.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                        r.mesh = art.foodMeshes[foodKinds[static_cast<std::size_t>(index) % foodKinds.size()] %
                                                art.foodMeshes.size()];
                        r.SetSharedMaterial(art.white);
                    });
                });

            // The theme's props along the islands' edges, every few metres on alternate sides, off
            // the racers' line and clear of the gates; they are only looked at: no collider.
            if (sceneryMesh) {
                SceneObject& scenery = w.CreateObject("Scenery", rootT);
                int placed = 0;
                for (const GroundRun& run : level.ground) {
                    const float end = std::min(run.to, level.finish + 10) - 4;
                    for (float d = std::max(run.from, 0.0f) + 10; d < end; d += kSceneryEvery) {
                        bool byAGate = std::abs(d - level.finish) < 5;
                        for (float c : level.checkpoints) byAGate |= std::abs(d - c) < 5;
                        if (byAGate) continue;
                        const float side = placed++ % 2 == 0 ? 1.0f : -1.0f;
                        Vec3 pos, fwd;
                        line->At(d, side * (run.width * 0.5f - 0.8f), pos, fwd);
                        SceneObject& prop = w.CreateObject("Prop", &scenery.GetTransform());
                        prop.GetTransform().SetPositionAndRotation(pos, math::LookRotation(fwd));
                        prop.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                            r.mesh = sceneryMesh;
                            r.SetSharedMaterial(art.white);
                        });
                    }
                }
            }

            SceneObject& coins = w.CreateObject("Coins", rootT);
            for (const ItemRow& row : level.coins)
                ForEachItem(row, *line, [&](Vec3 pos, Vec3 fwd, int) {
                    SceneObject& item = w.CreateObject("CoinItem", &coins.GetTransform());
                    item.GetTransform().SetPositionAndRotation(pos, math::LookRotation(fwd));
                    item.AddComponent<SphereCollider>([](SphereCollider& s) {
                        s.isTrigger = true;
                        s.radius = 0.7f;
                    });
                    auto& animator = item.AddComponent<Animator>([&](Animator& a) {
                        a.controller = art.coinAnimator;
                        a.cullingMode = Animator::CullingMode::CULL_UPDATE_TRANSFORMS;
                        a.boundsRadius = kCoinBounds;
                    });
                    item.AddComponent<game::CoinController>([&](game::CoinController& c) {
                        c.playerTag = kPlayerTag;
                        c.animator = &animator;
                        c.getCoin = assets.getCoin;
                    });
                    SceneObject& coin = w.CreateObject("Coin", &item.GetTransform());
                    coin.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                        r.mesh = art.coin;
                        r.SetSharedMaterial(art.white);
                    });
                });

            // A gate across the course: two striped posts, a banner, and a trigger between them
            // (a box in the gate's own frame: across, up, along the course; centred `lift` up).
            auto gate = [&](const char* name, Transform* parent, float distance, const char* tag,
                            const std::shared_ptr<Mesh>& postMesh, const std::shared_ptr<Mesh>& bannerMesh,
                            Vec3 triggerSize, float lift) -> SceneObject& {
                Vec3 pos, fwd;
                line->At(distance, 0, pos, fwd);
                SceneObject& g = w.CreateObject(name, parent);
                g.GetTransform().SetPositionAndRotation(pos, math::LookRotation(fwd));
                SceneObject& trigger = w.CreateObject("Trigger", &g.GetTransform());
                trigger.SetTag(tag);
                trigger.GetTransform().SetLocalPosition({0, lift, 0});
                trigger.AddComponent<BoxCollider>([&](BoxCollider& b) {
                    b.isTrigger = true;
                    b.size = triggerSize;
                });
                for (float side : {-1.0f, 1.0f}) {
                    SceneObject& post = w.CreateObject("Post", &g.GetTransform());
                    post.GetTransform().SetLocalPosition({side * (checkpointWidth * 0.5f - 1), 2, 0});
                    post.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                        r.mesh = postMesh;
                        r.SetSharedMaterial(art.white);
                    });
                }
                SceneObject& bar = w.CreateObject("Bar", &g.GetTransform());
                bar.GetTransform().SetLocalPosition({0, 4, 0});
                bar.GetTransform().SetLocalScale({checkpointWidth - 1.6f, 1, 1});
                bar.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                    r.mesh = bannerMesh;
                    r.SetSharedMaterial(art.white);
                });
                return g;
            };

            SceneObject& checkPointsParent = w.CreateObject("CheckPoints", rootT);
            for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
                SceneObject& cp = gate(("CheckPoint" + std::to_string(i)).c_str(), &checkPointsParent.GetTransform(),
                                       level.checkpoints[i], kCheckPointTag, checkpointPost, checkpointBanner,
                                       {checkpointWidth, 8, 1}, 3);
                cp.AddComponent<game::CheckPointController>();
            }
            // The finish is crossed whatever the racer's path (kFinishTriggerSize).
            Vec3 finishPos, finishFwd;
            line->At(level.finish, 0, finishPos, finishFwd);
            // Above the body (1 m tall) of a racer whose feet are at the height of a fall.
            const float fallLine = waterLevel + game::CharacterMoveController::kWaterMargin + 1;
            gate("Finish", rootT, level.finish, kFinishTag, art.finishPost, art.finishBanner, kFinishTriggerSize,
                 kFinishTriggerSize.y / 2 + fallLine - finishPos.y);
            Vec3 endPos, endFwd;
            line->At(level.finish, 0, endPos, endFwd);
            SceneObject& end = w.CreateObject("End", rootT);
            end.GetTransform().SetPosition(endPos);

            root.AddComponent<LevelLook>([&](LevelLook& look) {
                look.sky = level.look.sky;
                look.fog = level.look.fog;
                look.sea = level.look.sea;
            });
            root.AddComponent<game::LevelController>([&](game::LevelController& l) {
                l.levelCurves = assets.levelCurves;
                l.curves = curves;
                l.raceTotalDistance = assets.raceTotalDistance;
                l.levelEndPosition = assets.levelEndPosition;
                l.end = &end;
                l.levelGenerated = assets.levelGenerated;
                l.checkPointsParent = &checkPointsParent;
                l.checkPoints = assets.checkPoints;
            });
        };
    });
}

}  // namespace content
