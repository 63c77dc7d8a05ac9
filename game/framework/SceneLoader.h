#pragma once
#include "engine/core/Component.h"

namespace game {

// Loads scenes for reactions wired in content. Each load replaces every loaded scene; data
// assets and objects kept across loads are left as they are.
class SceneLoader : public engine::Component {
public:
    // Loads again the scene whose build index is the active scene's.
    void ReloadCurrentScene();
    // Loads the scene with build index `index`, at the end of the frame when called in one.
    void LoadScene(int index);
};

}  // namespace game
