/*
 * Checks that a camera variable compares cameras by identity, so that setting the same one again
 * is no change, and that a logged change names the object and the component type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"

using namespace engine;
using namespace game;

namespace {

TEST(CameraVariableTest, ComparesCamerasByIdentityAndLogsTheirNameAndType) {
    World world;
    LogCapture log;
    Ref<Camera> main = world.CreateObject("Main Camera").AddComponent<Camera>();
    Ref<Camera> other = world.CreateObject("UI Camera").AddComponent<Camera>();
    auto& current = world.CreateAsset<CameraVariable>("CurrentCamera", [&](CameraVariable& a) {
        a.initialValue = main;
        a.logOnChange = true;
    });
    int count = 0;
    current.AddOnChangeCallback(&count, [&] { ++count; });
    // Drops whatever was logged during setup, so that only the changes below are compared.
    log.Clear();

    current.SetValue(main);
    EXPECT_EQ(count, 0);
    current.SetValue(other);
    // An empty reference counts as a change and is logged with nothing after "to ".
    current.SetValue({});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(log.Texts("info"), (std::vector<std::string>{"CurrentCamera changed to UI Camera (Camera)",
                                                           "CurrentCamera changed to "}));
}

}  // namespace
