#include "game/race/AIsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "engine/render/Material.h"
#include "engine/services/RecordingRandomNames.h"
#include "engine/services/Services.h"
#include "game/race/AIController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/RacerController.h"
#include "game/util/ListExtensions.h"
#include "game/util/RandomUtils.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec3;

// Five computer racers under one parent, with the children the field must leave out:
//   AIs -> Racer0..Racer4 (each AIController, label, body, record)
//       -> Sleeping (AIController, inactive)
//       -> Scenery (no AIController) -> Nested (AIController)
// Curve 0 runs straight along +Z from the origin; curve 1 runs beside it at x = 50.
class AIsControllerTest : public ::testing::Test {
protected:
    engine::World world;
    // Services owns the recorder and this pointer just watches it, so it must not be used once
    // another service has been installed or the services reset.
    engine::RecordingRandomNames* names = nullptr;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Body");
    CurvesVariable& curves = world.CreateAsset<CurvesVariable>("levelCurves");
    engine::SceneObject& parent = world.CreateObject("AIs");
    std::vector<AIController*> racers;
    AIController* sleeping = nullptr;
    AIController* nested = nullptr;
    AIsController* field = nullptr;
    // The five colours all differ, one per racer, which lets a test count each of them exactly
    // once.
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};

    void SetUp() override {
        // Six names for five racers: the sixth should stay unused.
        auto owned = std::make_unique<engine::RecordingRandomNames>(
            std::vector<std::string>{"Ann", "Ben", "Cy", "Dee", "Eve", "Florian"});
        names = owned.get();
        engine::Services::Install(std::move(owned));

        curves.Set({&Curve("Curve0", 0), &Curve("Curve1", 50)});
        for (int i = 0; i < 5; ++i) racers.push_back(&Racer("Racer" + std::to_string(i), &parent));
        sleeping = &Racer("Sleeping", &parent);
        // Sleeping is switched off and the other children are in place before the field is added,
        // as the field gathers its racers from the children it then has.
        sleeping->Owner().SetActive(false);
        engine::SceneObject& scenery = world.CreateObject("Scenery", &parent.GetTransform());
        nested = &Racer("Nested", &scenery);

        field = &parent.AddComponent<AIsController>([this](AIsController& f) {
            f.colors = palette;
            f.levelCurves = &curves;
            f.initialDistance = 10;
            f.distanceBetweenAIs = 4;
            f.maxOffsetX = 2;
        });
    }
    // Services are shared by the whole program, so without this the installed names would carry
    // over into the next test.
    void TearDown() override { engine::Services::ResetAll(); }

    engine::SplineCurve& Curve(const char* name, float x) {
        return world.CreateObject(name).AddComponent<engine::SplineCurve>([x](engine::SplineCurve& c) {
            c.points.resize(2);
            c.points[0].position = Vec3(x, 0, 0);
            c.points[1].position = Vec3(x, 0, 300);
        });
    }

    // Label, body and record are created before the AIController, because its set-up lambda stores
    // pointers to them. All bodies start on one shared material, so colouring that one by mistake
    // would show on every racer.
    AIController& Racer(const std::string& name, engine::SceneObject* under) {
        engine::SceneObject& o = world.CreateObject(name, &under->GetTransform());
        engine::SceneObject& label = world.CreateObject(name + "Label", &o.GetTransform());
        engine::Text& text = label.AddComponent<engine::Text>();
        auto& body = o.AddComponent<engine::SkinnedMeshRenderer>();
        body.SetSharedMaterial(shared);
        auto& record = o.AddComponent<RacerController>();
        return o.AddComponent<AIController>([&](AIController& ai) {
            ai.textMesh = &text;
            ai.meshRenderer = &body;
            ai.racerController = &record;
        });
    }

    static Vec3 Pos(const AIController& ai) { return ai.GetTransform().Position(); }
    static Color BodyColor(AIController& ai) { return ai.meshRenderer->SharedMaterial()->Color(); }
};

TEST_F(AIsControllerTest, FindsItsDirectActiveChildrenInOrder) {
    // Comparing by index checks the order too: names and places are handed out by position in this
    // list.
    const auto& found = field->AIControllers();
    ASSERT_EQ(found.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(found[i].Get(), racers[i]) << i;
}

TEST_F(AIsControllerTest, LinesTheRacersUpAlongCurveZeroWithNamesAndColours) {
    field->OnLevelGenerated();

    ASSERT_EQ(names->requests.size(), 1u);
    EXPECT_EQ(names->requests[0], std::make_pair(5, 6)) << "one list, as many names as racers, at most 6 characters";

    const std::vector<std::string> expected = {"Ann", "Ben", "Cy", "Dee", "Eve"};
    std::vector<Color> given;
    for (std::size_t i = 0; i < 5; ++i) {
        AIController& ai = *racers[i];
        EXPECT_EQ(ai.textMesh->text, expected[i]) << i;
        EXPECT_EQ(ai.racerController->Pseudo(), expected[i]) << i;

        const Vec3 p = Pos(ai);
        // Places are initialDistance + i x distanceBetweenAIs: 10, 14, 18, 22 and 26.
        EXPECT_NEAR(p.z, 10.0f + 4.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_GE(std::abs(p.x), 1.0f - 1e-5f) << i << ": at least half of maxOffsetX off the centre line";
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-5f) << i;
        EXPECT_NEAR(p.y, 0.0f, 1e-5f) << i;
        EXPECT_TRUE(engine::math::Equal(ai.GetTransform().Forward(), Vec3(0, 0, 1))) << i << ": facing along the course";
        given.push_back(BodyColor(ai));
    }
    // Every racer has a colour of its own, on its own material.
    for (const Color& c : palette) EXPECT_EQ(std::count(given.begin(), given.end(), c), 1);
    EXPECT_EQ(shared->Color(), Color{}) << "the shared material keeps its colour";

    // Left out: the inactive child and the grandchild.
    EXPECT_EQ(sleeping->textMesh->text, "");
    EXPECT_EQ(nested->textMesh->text, "");
}

TEST_F(AIsControllerTest, DrawsTheColoursFirstThenEachRacersOffsetBeforeItsSide) {
    // Replays by hand the draws Generate is expected to make: the shuffle, then a magnitude and a
    // side per racer. Seeding again below gives Generate the same sequence, so a draw added,
    // dropped or reordered there would change the offsets or colours and fail the test.
    engine::Random::InitState(2024);
    std::vector<Color> colours = palette;
    ListExtensions::Shuffle(colours);
    std::vector<float> offsets;
    for (int i = 0; i < 5; ++i) {
        // The magnitude lies between half of maxOffsetX and all of it, 1 to 2 here, and the sign
        // is drawn separately.
        const float magnitude = engine::Random::Range(1.0f, 2.0f);
        offsets.push_back(RandomUtils::Two() ? magnitude : -magnitude);
    }

    engine::Random::InitState(2024);
    field->Generate();
    for (std::size_t i = 0; i < 5; ++i) {
        // Curve 0 runs along +Z, so its right is +X.
        EXPECT_NEAR(Pos(*racers[i]).x, offsets[i], 1e-4f) << i;
        EXPECT_EQ(BodyColor(*racers[i]), colours[i]) << i;
    }
}

TEST_F(AIsControllerTest, RacersStandOnBothSidesOverManyLevels) {
    // Twenty levels of five racers give 100 placements. With even odds about 50 fall on each side,
    // with a standard deviation of 5, so the bound of 20 leaves ample room although no seed is set
    // here.
    int left = 0;
    int right = 0;
    for (int level = 0; level < 20; ++level) {
        field->Generate();
        for (AIController* ai : racers) (Pos(*ai).x < 0 ? left : right)++;
    }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
}

TEST_F(AIsControllerTest, ShortPalettesAndMissingPartsAreHandled) {
    struct Case {
        const char* name;
        std::vector<Color> colors;
    };
    const Case cases[] = {
        {"too few colours repeat", {{1, 0, 0, 1}, {0, 1, 0, 1}}},
        {"no colour keeps the body's", {}},
    };
    for (const Case& c : cases) {
        // The earlier pass left the racers on coloured materials of their own. Without this reset,
        // the empty palette would be checked against those old colours instead of the body's
        // default.
        for (AIController* ai : racers) ai->meshRenderer->SetSharedMaterial(shared);
        field->colors = c.colors;
        field->Generate();
        for (AIController* ai : racers) {
            const Color got = BodyColor(*ai);
            if (c.colors.empty())
                EXPECT_EQ(got, Color{}) << c.name;
            else
                EXPECT_TRUE(got == c.colors[0] || got == c.colors[1]) << c.name;
        }
    }

    // A racer destroyed since creation is passed over; one without label or record still
    // gets its place.
    world.DestroyImmediate(racers[1]->Owner());
    // racers[1] now dangles and must not be touched again; the checks below use racers 2 and 3.
    racers[2]->textMesh = nullptr;
    racers[2]->racerController = nullptr;
    racers[2]->meshRenderer = nullptr;
    engine::Services::Install(std::make_unique<engine::RecordingRandomNames>(
        std::vector<std::string>{"P", "Q", "R", "S", "T"}));
    field->Generate();
    // Index 2 still gives 10 + 2 x 4 = 18: the destroyed racer's place stays empty and the others
    // do not close up.
    EXPECT_NEAR(Pos(*racers[2]).z, 18.0f, 1e-3f);
    EXPECT_EQ(racers[3]->textMesh->text, "S") << "names keep their racer's index";
}

TEST_F(AIsControllerTest, NoRacerIsGivenAColourLikeThePlayersWhileThereAreOthers) {
    struct Case {
        const char* name;
        Color player;
        int alike;  // colours of the palette like the player's
    };
    const Case cases[] = {
        {"one like it (a darker red)", {0.8f, 0.1f, 0.1f, 1}, 1},
        {"none like it", {0.5f, 0.5f, 0.5f, 1}, 0},
        {"all like it: the colours repeat rather than leave racers uncoloured", {0.5f, 0.5f, 0.5f, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->colors = c.alike == 5 ? std::vector<Color>{{0.5f, 0.5f, 0.55f, 1}, {0.55f, 0.5f, 0.5f, 1}} : palette;
        int alike = 0;
        for (const Color& colour : field->colors) alike += AIsController::LookAlike(colour, c.player) ? 1 : 0;
        ASSERT_EQ(alike, c.alike == 5 ? 2 : c.alike);
        field->Generate();
        field->KeepClearOf(c.player);  // recolours the line-up at once
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<Color> given;
            for (AIController* ai : racers) given.push_back(BodyColor(*ai));
            for (const Color& got : given) {
                EXPECT_NE(std::find(field->colors.begin(), field->colors.end(), got), field->colors.end());
                if (c.alike < 5) {
                    EXPECT_FALSE(AIsController::LookAlike(got, c.player));
                }
            }
            // As many different colours as the unlike ones allow.
            std::sort(given.begin(), given.end(), [](const Color& a, const Color& b) {
                return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
            });
            const auto distinct = std::unique(given.begin(), given.end()) - given.begin();
            EXPECT_EQ(distinct, c.alike == 5 ? 2 : 5 - c.alike);
            field->Generate();  // the next level's line-up keeps clear too
        }
    }
}

TEST_F(AIsControllerTest, WithoutCurvesTheRacersKeepTheirPlaces) {
    racers[0]->GetTransform().SetPosition({7, 1, 3});
    CurvesVariable& empty = world.CreateAsset<CurvesVariable>("empty");
    for (CurvesVariable* published : {static_cast<CurvesVariable*>(nullptr), &empty}) {
        // Without a curve there is nowhere to line up, so the position set above must survive,
        // while naming goes on regardless of curves.
        field->levelCurves = published;
        field->Generate();
        EXPECT_EQ(Pos(*racers[0]), Vec3(7, 1, 3));
        EXPECT_FALSE(racers[0]->textMesh->text.empty()) << "still named";
    }
}

TEST_F(AIsControllerTest, AServiceShortOfNamesLeavesTheRestUnnamed) {
    // Returns one name whatever count is asked for, so Generate has to check the list's size
    // before indexing it. Racer 4 keeps its initially empty label.
    struct ShortList final : engine::IRandomNames {
        std::string GetRandomName(int) override { return "Solo"; }
        std::vector<std::string> GetRandomNames(int, int) override { return {"Solo"}; }
    };
    engine::Services::Install(std::make_unique<ShortList>());
    field->Generate();
    EXPECT_EQ(racers[0]->textMesh->text, "Solo");
    EXPECT_EQ(racers[4]->textMesh->text, "");
}

}  // namespace
}  // namespace game
