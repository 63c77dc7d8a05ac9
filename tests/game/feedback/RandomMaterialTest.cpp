/*
 * Checks that RandomMaterial, when it starts, puts a copy of one of its candidate materials into a
 * slot of the renderer on its object. It takes slot 0 unless useSpecificIndex is set, and prefers
 * no particular candidate, so most tests pass a single one to make the choice certain. Copies are
 * recognised by the "(Instance)" ending of their name. When the renderer, the candidates or the
 * slot are missing, it logs one error and leaves the renderer as it was.
 */
#include "game/feedback/RandomMaterial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

struct RandomMaterialTest : ::testing::Test {
    engine::World world;
    engine::LogCapture logs;
    std::shared_ptr<engine::Material> base = std::make_shared<engine::Material>("Base");
    std::shared_ptr<engine::Material> trim = std::make_shared<engine::Material>("Trim");
    std::shared_ptr<engine::Material> gold = std::make_shared<engine::Material>("Gold");
    engine::SceneObject& object = world.CreateObject("Donut");

    RandomMaterial& Make(bool specific, int index, std::vector<std::shared_ptr<engine::Material>> candidates) {
        return object.AddComponent<RandomMaterial>([&](RandomMaterial& r) {
            r.materials = std::move(candidates);
            r.useSpecificIndex = specific;
            r.index = index;
        });
    }
};

TEST_F(RandomMaterialTest, ReplacesSlotZeroOrTheChosenSlotWithACopyOfACandidate) {
    struct Case {
        bool specific;
        int index;
        // The slot expected to change. In the first case index is 1 but useSpecificIndex is off,
        // so the index is ignored and slot 0 is replaced.
        int replaced;
    };
    for (const Case& c : {Case{false, 1, 0}, Case{true, 1, 1}, Case{true, 0, 0}}) {
        engine::World w;
        auto& r = w.CreateObject("Donut").AddComponent<engine::MeshRenderer>(
            [&](auto& m) { m.SetSharedMaterials({base, trim}); });
        r.Owner().AddComponent<RandomMaterial>([&](RandomMaterial& m) {
            m.materials = {gold};
            m.useSpecificIndex = c.specific;
            m.index = c.index;
        });
        w.Tick(0.02f);
        const auto& slots = r.SharedMaterials();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[c.replaced]->name, "Gold (Instance)") << c.specific << c.index;
        // With two slots, 1 - replaced is the other one. It keeps its own material, but as an
        // instance, so the whole array has been copied and not just the replaced slot.
        EXPECT_EQ(slots[1 - c.replaced]->name, c.replaced == 0 ? "Trim (Instance)" : "Base (Instance)");
        // Changing the renderer's material later leaves the shared candidate alone.
        r.GetMaterials()[c.replaced]->SetColor({0, 0, 0, 1});
        EXPECT_EQ(gold->Color(), (engine::Color{1, 1, 1, 1}));
    }
}

TEST_F(RandomMaterialTest, UsesTheSkinnedMeshWithoutAMeshRenderer) {
    auto& skin = object.AddComponent<engine::SkinnedMeshRenderer>([&](auto& m) { m.SetSharedMaterials({base}); });
    Make(false, 0, {gold});
    world.Tick(0.02f);
    EXPECT_EQ(skin.SharedMaterial()->name, "Gold (Instance)");
}

TEST_F(RandomMaterialTest, RefusesAMissingRendererAnEmptyListAndAMissingSlot) {
    struct Case {
        bool renderer;
        std::vector<std::shared_ptr<engine::Material>> candidates;
        int index;
        // Compared word for word, so the object below has to be called Donut to match the slot
        // messages.
        std::string error;
    };
    const std::vector<Case> cases = {
        {false, {gold}, 0, "No renderer found."},
        {true, {}, 0, "No material to choose from."},
        {true, {gold}, 3, "No material slot 3 on Donut."},
        {true, {gold}, -1, "No material slot -1 on Donut."},
    };
    for (const Case& c : cases) {
        engine::World w;
        // Made anew in each round, so that it holds the errors of this case alone.
        engine::LogCapture errors;
        engine::SceneObject& o = w.CreateObject("Donut");
        if (c.renderer) o.AddComponent<engine::MeshRenderer>([&](auto& m) { m.SetSharedMaterials({base}); });
        o.AddComponent<RandomMaterial>([&](RandomMaterial& m) {
            m.materials = c.candidates;
            // Makes the index count in every case; with it off, 3 and -1 would be ignored and slot
            // 0 used.
            m.useSpecificIndex = true;
            m.index = c.index;
        });
        w.Tick(0.02f);
        EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{c.error}));
        if (c.renderer) {
            // Compares the pointer and not the name: after a refusal the slot still holds the
            // shared material itself, not even an instance of it.
            EXPECT_EQ(o.GetComponent<engine::MeshRenderer>()->SharedMaterial(), base) << c.error;
        }
    }
}

}  // namespace
}  // namespace game
