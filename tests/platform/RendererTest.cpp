#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

using namespace platform_test;
using engine::Color;
using engine::Vec3;

namespace {

class RendererTest : public GlTest {};

TEST_F(RendererTest, BoxWhereTheCameraLooksAndSkyAboveIt) {
    MakeCamera();
    MakeSun();
    MakeBox({0, 1, 0}, BoxMesh(Vec3(2)), Colored({0.9f, 0.1f, 0.1f, 1}));
    Frame();
    EXPECT_TRUE(Reddish(Centre())) << Centre();
    // Looking level with a 60 degree view, the top row is 30 degrees up: the clear colour.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight - 1), {0.2f, 0.4f, 0.9f, 1})) << At(kWidth / 2, kHeight - 1);
    // Lower down, towards the horizon, the sky is paler than overhead.
    const Rgba horizon = At(2, kHeight / 2);
    // The overhead colour has little red, about 51 of 255, so a paler sky shows as more red.
    // Column 2 is at the left edge, clear of the box in the middle.
    EXPECT_GT(horizon.r, At(2, kHeight - 1).r) << horizon;
}

TEST_F(RendererTest, NothingIsDrawnWithoutACameraButTheTargetIsCleared) {
    MakeBox({0, 1, 0}, BoxMesh(Vec3(2)), Colored({0.9f, 0.1f, 0.1f, 1}));
    Frame();
    // The box is in the world, yet the centre must be opaque black: the target is cleared even
    // when there is no view to draw.
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 1})) << Centre();
    EXPECT_EQ(renderer_->Stats().meshDrawCalls, 0);
}

TEST_F(RendererTest, CameraCullingMaskAndDisabledRenderersHideObjects) {
    engine::Camera& camera = MakeCamera();
    MakeSun();
    engine::MeshRenderer& box = MakeBox({0, 1, 0}, BoxMesh(Vec3(2)), Colored({0.9f, 0.1f, 0.1f, 1}));
    box.Owner().SetLayer(5);
    // The mask has one bit per layer; this clears bit 5 and leaves the other 31 set.
    camera.cullingMask = ~(1u << 5);
    Frame();
    EXPECT_FALSE(Reddish(Centre())) << "layer 5 is not in the camera's mask";
    camera.cullingMask = 0xFFFFFFFFu;
    box.SetEnabled(false);
    Frame();
    EXPECT_FALSE(Reddish(Centre())) << "a disabled renderer is not drawn";
    // Drawing the box again at the end shows that the mask and the switch hid it, and not its
    // position or material.
    box.SetEnabled(true);
    Frame();
    EXPECT_TRUE(Reddish(Centre()));
}

TEST_F(RendererTest, MaterialTextureWithOffsetAndVertexColours) {
    MakeCamera({0, 1, -3});
    // A 2x1 texture, left texel green, right texel blue, sampled without filtering.
    auto texture = std::make_shared<engine::Texture>(2, 1);
    texture->SetPixel(0, 0, {0, 1, 0, 1});
    texture->SetPixel(1, 0, {0, 0, 1, 1});
    // Without point sampling the two texels would blend into each other and neither picture would
    // be a clear green or blue.
    texture->filterMode = engine::Texture::FilterMode::POINT;
    texture->wrapMode = engine::Texture::WrapMode::REPEAT;
    texture->Apply();
    auto material = std::make_shared<engine::Material>("Textured", "Unlit");
    material->SetMainTexture(texture);
    // Texture coordinates 0 to 1 are halved to 0 to 0.5, the green texel. The later offset of 0.5
    // moves them to 0.5 to 1, the blue one.
    material->SetMainTextureScale({0.5f, 1});  // the face shows one texel
    auto mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::Plane(4, 4));
    engine::MeshRenderer& plane = MakeBox({0, 1, 0}, mesh, material);
    plane.GetTransform().SetEulerAngles({-90, 0, 0});  // faces the camera
    Frame();
    const Rgba first = Centre();
    material->SetMainTextureOffset({0.5f, 0});  // now the other texel
    Frame();
    const Rgba second = Centre();
    EXPECT_TRUE(first.g > 200 && first.b < 60) << first;
    EXPECT_TRUE(second.b > 200 && second.g < 60) << second;

    // Vertex colours multiply the material.
    auto tinted = std::make_shared<engine::Mesh>(*mesh);
    tinted->colors.assign(tinted->vertices.size(), Color{1, 0, 0, 1});
    plane.mesh = tinted;
    // With the green and blue texture still set, a red vertex colour would multiply to black.
    material->SetMainTexture(nullptr);
    Frame();
    EXPECT_TRUE(Reddish(Centre())) << Centre();
}

TEST_F(RendererTest, BlendShapeChangesTheSilhouetteAndIsUploadedOnlyWhenWeightsChange) {
    MakeCamera({0, 0.7f, -4}, {0, 0.7f, 0});
    MakeSun();
    engine::SceneObject& racer = world_.CreateObject("Racer");
    racer.GetTransform().SetPosition({0, 0.7f, 0});
    auto& body = racer.AddComponent<engine::SkinnedMeshRenderer>([&](engine::SkinnedMeshRenderer& r) {
        r.mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::RoundedBody(0.5f, 1.4f, 0.6f));
        r.SetSharedMaterial(Colored({0.9f, 0.1f, 0.1f, 1}));
    });
    Frame();
    // The silhouette is measured as the number of reddish pixels in the picture.
    const int thin = Count(Reddish);
    EXPECT_EQ(renderer_->Stats().blendShapeUploads, 0) << "weights at 0 draw the shared mesh";

    body.SetBlendShapeWeight(0, 100);
    Frame();
    const int fat = Count(Reddish);
    EXPECT_EQ(renderer_->Stats().blendShapeUploads, 1);
    // At least a quarter more pixels: if the thin body covers 400, the fat one must cover more
    // than 500.
    EXPECT_GT(fat, thin * 5 / 4) << "thin " << thin << " fat " << fat;

    Frame();
    // The counters restart with each frame, so the upload of the frame before is not seen here,
    // while the pixel count must stay the same.
    EXPECT_EQ(renderer_->Stats().blendShapeUploads, 0) << "unchanged weights are not blended again";
    EXPECT_EQ(Count(Reddish), fat);

    body.SetBlendShapeWeight(0, 0);
    Frame();
    EXPECT_EQ(Count(Reddish), thin);
    // The same weight as in the last deformed frame, but the plain mesh was drawn in between, so
    // comparing with that earlier weight alone would wrongly skip the upload.
    body.SetBlendShapeWeight(0, 100);
    Frame();
    EXPECT_EQ(renderer_->Stats().blendShapeUploads, 1) << "back from the plain mesh it is deformed again";
    EXPECT_EQ(Count(Reddish), fat);
}

// One row of the batching table: the scene to build and the number of mesh draws it must cost.
struct BatchCase {
    const char* label;
    int boxes;
    int materials;      // boxes take materials in turn
    int ownMaterials;   // of the boxes, how many get a copy of their own (GetMaterial)
    int meshDrawCalls;
};

// Found by the test library through its name and argument types; without it a failing case would
// be printed as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.label; }

// The fixture already is a test class, so the parameter comes in through the interface alone and
// not through TestWithParam, which would add a second test base.
class BatchingTest : public GlTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchingTest, IdenticalObjectsAreOneInstancedDraw) {
    const BatchCase& c = GetParam();
    MakeCamera({0, 6, -30}, {0, 0, 0});
    MakeSun();
    auto mesh = BoxMesh();
    std::vector<std::shared_ptr<engine::Material>> materials;
    // The red part differs per index, so the materials are distinct in value as well as in
    // identity.
    for (int i = 0; i < c.materials; ++i) materials.push_back(Colored({0.2f * i, 0.8f, 0.3f, 1}));
    std::vector<engine::MeshRenderer*> boxes;
    // Rows of ten, two units apart: box 23 stands at x = 3 * 2 - 9 = -3 and z = 4. All stay in
    // view, so culling cannot lower the instance count.
    for (int i = 0; i < c.boxes; ++i)
        boxes.push_back(&MakeBox({(i % 10) * 2.0f - 9, 0, (i / 10) * 2.0f}, mesh, materials[i % c.materials]));
    // Called for its side effect: the box stops sharing its material. With 3 of 50 boxes changed,
    // the other 47 still share one draw, which makes 4.
    for (int i = 0; i < c.ownMaterials; ++i) boxes[i]->GetMaterial();
    Frame();
    const platform::RenderStats& s = renderer_->Stats();
    EXPECT_EQ(s.meshInstances, c.boxes);
    EXPECT_EQ(s.meshDrawCalls, c.meshDrawCalls);
    EXPECT_EQ(s.drawCalls, c.meshDrawCalls + 1) << "the rest is the sky";
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchingTest,
                         ::testing::Values(BatchCase{"one material", 50, 1, 0, 1},
                                           BatchCase{"two materials", 50, 2, 0, 2},
                                           BatchCase{"own copies break their batch", 50, 1, 3, 4}),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             // "one material" becomes "one_material", as test names allow no
                             // spaces. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(RendererTest, ObjectsOutsideTheViewAreCulled) {
    MakeCamera();
    auto mesh = BoxMesh();
    auto material = Colored({1, 1, 1, 1});
    MakeBox({0, 1, 0}, mesh, material);
    MakeBox({0, 1, -20}, mesh, material);  // behind the camera
    MakeBox({200, 1, 0}, mesh, material);  // far to the side
    Frame();
    EXPECT_EQ(renderer_->Stats().meshInstances, 1);
    // Culled objects are counted apart from drawn ones, so the three boxes must add up as 1 and 2.
    EXPECT_EQ(renderer_->Stats().culledRenderers, 2);
}

// A mesh with a low-detail copy is drawn from that copy only where it is small on screen.
TEST_F(RendererTest, SmallOnScreenDrawsTheLowDetailCopy) {
    MakeCamera();
    auto mesh = BoxMesh();
    mesh->lowDetail = BoxMesh();
    mesh->lowDetail->indices.resize(6);  // two of the box's twelve triangles
    // A 60 degree view is about 6.9 m high at 6 m but 53 m at 46 m, so the same box falls below
    // this limit only at the far place.
    mesh->lowDetailBelow = 0.05f;        // radius under 5 % of the picture's height
    auto material = Colored({1, 1, 1, 1});
    MakeBox({0, 1, 0}, mesh, material);   // 6 m away: about 12 % of the height
    MakeBox({0, 1, 40}, mesh, material);  // 46 m away: under 2 %
    Frame();
    EXPECT_EQ(renderer_->Stats().meshInstances, 2);
    // The near box brings all twelve triangles and the far one the two kept above. Without the
    // switch the sum would be 24.
    EXPECT_EQ(renderer_->Stats().triangles, 12 + 2);
    // Both boxes share a mesh and a material, but different detail levels cannot go into the same
    // instanced draw.
    EXPECT_EQ(renderer_->Stats().meshDrawCalls, 2);
}

TEST_F(RendererTest, TransparentMaterialsBlendOverWhatIsBehind) {
    MakeCamera();
    MakeBox({0, 1, 2}, BoxMesh(Vec3(3)), Colored({0.9f, 0.1f, 0.1f, 1}))
        .SharedMaterial()->shader = "Unlit";
    auto glass = Colored({0, 0, 1, 0.5f});
    glass->shader = "Unlit";
    glass->renderQueue = 3000;
    MakeBox({0, 1, 0}, BoxMesh(Vec3(1)), glass);
    Frame();
    const Rgba c = Centre();
    // Half of the box's red shows through the glass: 0.9 * 0.5 * 255 is about 115.
    EXPECT_NEAR(c.r, 115, 12) << c;
    EXPECT_NEAR(c.b, 128, 12) << c;
}

TEST_F(RendererTest, FogFadesFarObjectsIntoTheFogColour) {
    MakeCamera();
    auto& scene = world_.System<engine::RenderScene>();
    scene.fog = true;
    scene.fogColor = {1, 1, 1, 1};
    scene.fogStart = 5;
    scene.fogEnd = 30;
    // Black and unlit, so white at the centre can come from the fog alone. The box's near face is
    // at z = 80, far beyond the fog's end of 30.
    auto material = Colored({0, 0, 0, 1});
    material->shader = "Unlit";
    MakeBox({0, 1, 100}, BoxMesh(Vec3(40)), material);  // well past the fog's end
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 1, 1, 1})) << Centre();
}

// The effects the race shows: each must put its colour where it is.
TEST_F(RendererTest, WaterLinesParticlesAndBlobShadowsShowWhereTheyAre) {
    MakeCamera({0, 6, -6}, {0, 0, 0});
    MakeSun();
    // Water at 0 colours the middle of a downward view.
    world_.System<engine::RenderScene>().waterColor = {0.1f, 0.5f, 0.6f, 1};
    renderer_->SetWater(0);
    Frame();
    const Rgba water = Centre();
    EXPECT_TRUE(water.g > water.r + 40 && water.b > water.r + 40) << water;

    // A thick yellow line across the view.
    engine::SceneObject& lineObject = world_.CreateObject("Line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>([](engine::LineRenderer& l) {
        l.SetPositions({{-5, 0.1f, 0}, {5, 0.1f, 0}});
        l.SetWidth(0.8f);
        l.SetColor({1, 1, 0, 1});
    });
    Frame();
    EXPECT_TRUE(Centre().r > 200 && Centre().g > 200 && Centre().b < 80) << Centre();
    line.SetEnabled(false);

    // A puff of white particles in the middle.
    engine::SceneObject& puff = world_.CreateObject("Puff");
    auto& particles = puff.AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 0;
        p.startSize = 1.5f;
        p.shapeRadius = 0;
        p.startLifetime = 10;
        p.startColor = {1, 1, 1, 1};
    });
    particles.Emit(5);
    Frame();
    EXPECT_GE(renderer_->Stats().particles, 5);
    EXPECT_TRUE(Centre().r > 200 && Centre().g > 200 && Centre().b > 200) << Centre();
    particles.Clear();

    // A ground slab with a racer hovering over it: the ground straight below is darker
    // than the ground beside it.
    auto ground = Colored({0.5f, 0.8f, 0.3f, 1});
    ground->shader = "Unlit";
    MakeBox({0, -0.5f, 0}, BoxMesh({20, 1, 20}), ground);
    engine::SceneObject& racer = world_.CreateObject("Racer");
    racer.GetTransform().SetPosition({0, 1.5f, 0});
    racer.AddComponent<engine::SkinnedMeshRenderer>([&](engine::SkinnedMeshRenderer& r) {
        r.mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::RoundedBody(0.5f, 1.4f));
        r.SetSharedMaterial(Colored({1, 0, 0, 1}));
    });
    Frame();
    EXPECT_EQ(renderer_->Stats().blobShadows, 1);
    const Rgba underneath = Centre();  // the ground at the origin, seen under the hovering racer
    const Rgba beside = At(4, kHeight / 2);
    EXPECT_LT(underneath.g, beside.g - 20) << underneath << " vs " << beside;
}

TEST_F(RendererTest, MeshRebuiltInPlaceWithOtherCountsIsUploadedAgain) {
    MakeCamera();
    auto mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::Box(Vec3(0.5f)));
    auto material = Colored({0.9f, 0.1f, 0.1f, 1});
    material->shader = "Unlit";
    MakeBox({0, 1, 0}, mesh, material);
    Frame();
    const int small = Count(Reddish);
    *mesh = engine::MeshFactory::Sphere(1.5f);
    // The pointer the box holds has not changed, only the mesh behind it, so a cache that looked
    // at the address alone would keep drawing the small box.
    Frame();
    EXPECT_GT(Count(Reddish), small * 4);
}

TEST_F(RendererTest, MeshesLeftBehindAreFreed) {
    MakeCamera();
    auto& box = MakeBox({0, 1, 0}, BoxMesh(), Colored({1, 1, 1, 1}));
    Frame();
    EXPECT_EQ(renderer_->CachedMeshes(), 1);
    // The box held the first mesh; replacing it leaves that mesh without an owner while its GPU
    // copy is still cached.
    box.mesh = BoxMesh(Vec3(2));
    // The cached copy may stay for a number of frames, so enough are drawn for it to be dropped.
    // They pass no time, because the count of frames is what matters.
    for (int i = 0; i < 130; ++i) Frame(0.0f);
    EXPECT_EQ(renderer_->CachedMeshes(), 1) << "the first mesh is gone, its GPU copy too";
}

}  // namespace
