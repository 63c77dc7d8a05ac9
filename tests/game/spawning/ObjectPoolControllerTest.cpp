/*
 * Checks a pool that keeps inactive copies of templates, grouped by kind, and hands them out on
 * request. At start-up the pool publishes itself in a shared variable, makes one container per
 * kind and fills it with copies. A take returns the first copy that is not active, or makes
 * another under the kind's container; the caller activates the copy to claim it and deactivates it
 * to give it back. The fixture builds a pool of two kinds and reads the pool's own lists to
 * compare them with what a take returned.
 */
#include "game/spawning/ObjectPoolController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/spawning/ObjectPoolTypeVariable.h"
#include "testing/ErrorOf.h"

namespace game {
namespace {

using testing_support::ErrorOf;

// Takes a copy in its own start-up, as a spawner that begins on start does.
struct EarlyTaker : engine::Component {
    ObjectPoolControllerContainerVariable* pool = nullptr;
    engine::SceneObject* taken = nullptr;
    // Reads the pool through the shared variable, so it works only if the pool has already put
    // itself there in its own start-up.
    void Start() override { taken = pool->Value()->GetPooledObject(nullptr); }
};

class ObjectPoolControllerTest : public ::testing::Test {
protected:
    ObjectPoolControllerTest() {
        crumbs = &world.CreateAsset<ObjectPoolTypeVariable>("Crumbs");
        sparks = &world.CreateAsset<ObjectPoolTypeVariable>("Sparks");
        current = &world.CreateAsset<ObjectPoolControllerContainerVariable>("CurrentPool");
    }

    engine::SceneObject& TemplateObject(const char* name, bool ui = false) {
        auto& tpl = world.CreateAsset<engine::Template>(name, [ui](engine::Template& t) {
            // The values differ from the defaults, so a copy that loses its template's placement
            // is noticed.
            t.position = {1, 2, 3};
            t.scale = engine::Vec3(2);
            if (ui) t.recipe = [](engine::SceneObject& o) { o.AddComponent<engine::RectTransform>(); };
        });
        return world.TemplateObject(tpl);
    }

    // Crumbs: 2 copies; Sparks: none. Started at the first frame.
    ObjectPoolController& MakePool(bool start = true) {
        engine::SceneObject& o = world.CreateObject("Pool");
        // The pool stands away from the origin, so a copy's world position and its local position
        // cannot be mistaken for each other.
        o.GetTransform().SetPosition({10, 0, 0});
        pool = &o.AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
            p.objectPoolItems = {{&TemplateObject("Crumb"), 2, crumbs}, {&TemplateObject("Spark"), 0, sparks}};
            p.currentPool = current;
        });
        // Passing false holds the start-up back, so a test can still change the item list before
        // its own first tick.
        if (start) world.Tick(0.02f);
        return *pool;
    }

    const ObjectPoolController::CopyList& Copies(const ObjectPoolTypeVariable* type) {
        // The reference points into the pool's own list, so it shows later growth, but the copies
        // in it may move when the list grows. An unknown kind gets a shared empty list instead,
        // and the pool field has to be set beforehand.
        for (const auto& entry : pool->PooledObjectsByType())
            if (entry.first == type) return entry.second;
        static const ObjectPoolController::CopyList none;
        return none;
    }

    engine::World world;
    ObjectPoolTypeVariable* crumbs;
    ObjectPoolTypeVariable* sparks;
    ObjectPoolControllerContainerVariable* current;
    ObjectPoolController* pool = nullptr;
};

TEST_F(ObjectPoolControllerTest, StartUpMakesOneContainerPerKindWithInactiveCopies) {
    MakePool();
    EXPECT_EQ(current->Value().Get(), pool);
    EXPECT_EQ(crumbs->ToString(), "Crumbs (ObjectPoolTypeVariable)");

    const auto& containers = pool->GetTransform().Children();
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(containers[0]->Owner().Name(), "Crumbs (ObjectPoolTypeVariable)");
    EXPECT_EQ(containers[1]->Owner().Name(), "Sparks (ObjectPoolTypeVariable)");
    EXPECT_EQ(containers[0]->ChildCount(), 2);
    // A kind with an amount of 0 still gets its container, because later takes need somewhere to
    // put new copies.
    EXPECT_EQ(containers[1]->ChildCount(), 0);

    ASSERT_EQ(Copies(crumbs).size(), 2u);
    for (const auto& copy : Copies(crumbs)) {
        EXPECT_EQ(copy->Name(), "Crumbs (ObjectPoolTypeVariable)");
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Parent(), containers[0]);
        // Where the template put it, in the world.
        EXPECT_TRUE(engine::math::Equal(copy->GetTransform().Position(), {1, 2, 3}));
    }
    EXPECT_TRUE(Copies(sparks).empty());
}

// A copy is taken only once it is active, and comes back by being deactivated.
TEST_F(ObjectPoolControllerTest, TakesReuseTheFirstInactiveCopy) {
    MakePool();
    engine::SceneObject* a = pool->GetPooledObject(crumbs);
    // Asking does not reserve a copy: until the caller activates it, the same one is given out
    // again.
    EXPECT_EQ(pool->GetPooledObject(crumbs), a);
    EXPECT_EQ(pool->GetPooledObject(crumbs), a);
    EXPECT_EQ(a, Copies(crumbs)[0].Get());

    a->SetActive(true);
    engine::SceneObject* b = pool->GetPooledObject(crumbs);
    EXPECT_EQ(b, Copies(crumbs)[1].Get());
    b->SetActive(true);
    // Both copies were in use. Giving back the first makes it the next one taken, and the count
    // stays at 2 because nothing had to be made.
    a->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(crumbs), a);
    EXPECT_EQ(Copies(crumbs).size(), 2u);

    // Its own flag on, but its container off: still free.
    a->SetActive(true);
    // With the container off, neither copy is active in the scene although both have their own
    // flag on. The pool goes by the state in the scene, so the first copy is the one returned.
    b->GetTransform().Parent()->Owner().SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(crumbs), a);
}

TEST_F(ObjectPoolControllerTest, ATakeWithNoneFreeGrowsTheKindByOne) {
    MakePool();
    // Leaves no copy free, which forces the next take to make a third. That one is still inactive
    // on return, and has the same name and parent as the first two.
    for (const auto& copy : Copies(crumbs)) copy->SetActive(true);
    engine::SceneObject* grown = pool->GetPooledObject(crumbs);
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(Copies(crumbs).size(), 3u);
    EXPECT_EQ(Copies(crumbs)[2].Get(), grown);
    EXPECT_FALSE(grown->ActiveSelf());
    EXPECT_EQ(grown->Name(), "Crumbs (ObjectPoolTypeVariable)");
    EXPECT_EQ(grown->GetTransform().Parent(), pool->GetTransform().GetChild(0));

    // A kind made with no copies: the first take makes the first one.
    engine::SceneObject* spark = pool->GetPooledObject(sparks);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetTransform().Parent(), pool->GetTransform().GetChild(1));
    EXPECT_EQ(Copies(sparks).size(), 1u);
}

TEST_F(ObjectPoolControllerTest, ANullKeyTakesFromTheFirstKind) {
    MakePool();
    // The first kind is the first entry of the item list, which is Crumbs here.
    EXPECT_EQ(pool->GetPooledObject(nullptr), Copies(crumbs)[0].Get());
    const auto several = pool->GetPooledObjects(1, nullptr);
    ASSERT_EQ(several.size(), 1u);
    EXPECT_EQ(several[0], Copies(crumbs)[0].Get());
}

TEST_F(ObjectPoolControllerTest, SeveralAtOnceGiveTheFreeOnesFirstThenNewOnes) {
    MakePool();
    // One of the two copies is taken, so a request for three gives the free one at index 1 and
    // makes two more, at 2 and 3. That brings the kind to four copies.
    Copies(crumbs)[0]->SetActive(true);
    const auto taken = pool->GetPooledObjects(3, crumbs);
    ASSERT_EQ(taken.size(), 3u);
    ASSERT_EQ(Copies(crumbs).size(), 4u);
    EXPECT_EQ(taken[0], Copies(crumbs)[1].Get());
    EXPECT_EQ(taken[1], Copies(crumbs)[2].Get());
    EXPECT_EQ(taken[2], Copies(crumbs)[3].Get());
    for (auto* copy : taken) EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(ObjectPoolControllerTest, AKindContainerThatIsGoneGivesNothing) {
    MakePool();
    for (const auto& copy : Copies(crumbs)) copy->SetActive(true);
    // The container is looked up by its name, so a renamed one counts as gone. With every copy in
    // use the pool would have to grow, and it returns null, or an empty list, instead of throwing.
    pool->GetTransform().GetChild(0)->Owner().SetName("Renamed");
    EXPECT_EQ(pool->GetPooledObject(crumbs), nullptr);
    EXPECT_TRUE(pool->GetPooledObjects(2, crumbs).empty());
}

TEST_F(ObjectPoolControllerTest, KeysThatAreNotKindsAreErrors) {
    // Only a null key falls back to the first kind. A key that is set but not in the pool throws,
    // for a single take as well as for several.
    auto& stranger = world.CreateAsset<ObjectPoolTypeVariable>("Stranger");
    MakePool();
    EXPECT_EQ(ErrorOf([&] { pool->GetPooledObject(&stranger); }),
              "The given key 'Stranger (ObjectPoolTypeVariable)' was not present in the dictionary.");
    EXPECT_EQ(ErrorOf([&] { pool->GetPooledObjects(2, &stranger); }),
              "The given key 'Stranger (ObjectPoolTypeVariable)' was not present in the dictionary.");
}

TEST_F(ObjectPoolControllerTest, AKeyTwiceStopsTheStartUpAtTheSecond) {
    MakePool(false);
    // The first entry with this key is complete by the time the second is reached. The error ends
    // the start-up there, so none of the three further copies joins the first two, and it goes to
    // the log instead of leaving the tick.
    pool->objectPoolItems.push_back({&TemplateObject("Other"), 3, crumbs});
    engine::LogCapture log;
    world.Tick(0.02f);
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"An item with the same key has already been added. "
                                                            "Key: Crumbs (ObjectPoolTypeVariable)"}));
    EXPECT_EQ(Copies(crumbs).size(), 2u);
    EXPECT_EQ(Copies(sparks).size(), 0u);
}

// The pool never destroys a copy, but a scene's code may: such a copy is passed over.
TEST_F(ObjectPoolControllerTest, CopiesDestroyedElsewhereArePassedOver) {
    MakePool();
    // Taken before the destruction, so the expected copy is known without relying on its index
    // afterwards.
    engine::Ref<engine::SceneObject> second = Copies(crumbs)[1];
    world.DestroyImmediate(*Copies(crumbs)[0]);
    EXPECT_EQ(pool->GetPooledObject(crumbs), second.Get());
    EXPECT_EQ(pool->GetPooledObjects(1, crumbs), (std::vector<engine::SceneObject*>{second.Get()}));
    EXPECT_TRUE(pool->GetPooledObjects(0, crumbs).empty());
}

TEST_F(ObjectPoolControllerTest, AKindWithoutATemplateStopsTheStartUp) {
    MakePool(false);
    pool->objectPoolItems[1].objectToPool = nullptr;
    // Sparks normally has an amount of 0, which needs no template. One copy makes the missing
    // template matter, and Crumbs, listed before it, is already filled by then.
    pool->objectPoolItems[1].amountToPool = 1;
    engine::LogCapture log;
    world.Tick(0.02f);
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"Nothing to pool for Sparks (ObjectPoolTypeVariable)."}));
    EXPECT_EQ(Copies(crumbs).size(), 2u);
}

TEST_F(ObjectPoolControllerTest, AnEmptyPoolHasNoFirstKind) {
    engine::SceneObject& o = world.CreateObject("Pool");
    // An empty pool starts without trouble; the error comes only when a null key asks for a first
    // kind that is not there.
    pool = &o.AddComponent<ObjectPoolController>();
    world.Tick(0.02f);
    EXPECT_EQ(ErrorOf([&] { pool->GetPooledObject(nullptr); }), "The pool has no kind to take from.");
}

// The taker was created first, with the default order, yet the pool has started when it
// takes in its own start-up.
TEST_F(ObjectPoolControllerTest, ThePoolStartsBeforeTheComponentsThatTakeFromIt) {
    // The variable is handed over before any pool exists. Both components start in the tick inside
    // MakePool, so only their start-up order decides whether the taker finds a pool.
    EarlyTaker& taker = world.CreateObject("Spawner").AddComponent<EarlyTaker>([&](EarlyTaker& t) { t.pool = current; });
    MakePool();
    ASSERT_NE(taker.taken, nullptr);
    EXPECT_EQ(taker.taken, Copies(crumbs)[0].Get());
}

// In a UI pool the containers are UI elements and copies keep their template's local
// placement under them.
TEST_F(ObjectPoolControllerTest, AUiPoolPlacesCopiesAsTheirTemplate) {
    engine::SceneObject& o = world.CreateObject("UiPool");
    o.AddComponent<engine::RectTransform>();
    // Set by hand because this pool is not built by MakePool, and Copies reads the same field.
    pool = &o.AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
        p.objectPoolItems = {{&TemplateObject("Icon", true), 1, crumbs}};
    });
    world.Tick(0.02f);
    EXPECT_TRUE(pool->IsUI());
    engine::SceneObject& container = pool->GetTransform().GetChild(0)->Owner();
    EXPECT_NE(container.GetComponent<engine::RectTransform>(), nullptr);
    ASSERT_EQ(Copies(crumbs).size(), 1u);
    const engine::Transform& t = Copies(crumbs)[0]->GetTransform();
    // The template's (1, 2, 3) is now the local position, whereas in a pool outside the UI it is
    // the world position.
    EXPECT_TRUE(engine::math::Equal(t.LocalPosition(), {1, 2, 3}));
    EXPECT_EQ(t.LocalScale(), engine::Vec3(2));
}

}  // namespace
}  // namespace game
