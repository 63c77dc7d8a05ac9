#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/Language.h"
#include "content/LevelData.h"
#include "content/LookData.h"
#include "content/Palette.h"
#include "content/ScreenData.h"
#include "content/ThemeData.h"
#include "content/Tuning.h"
#include "content/scenes/RaceUi.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace game {
class LevelsController;
class LookShop;
class RacerController;
}  // namespace game

namespace content {

struct RaceAssets;
class LookWearer;
class ShopScreen;

// What the race scene is built from: the level files and the tuning values.
struct RaceContent {
    std::vector<LevelData> levels;
    Tuning tuning;
    std::vector<std::string> names;  // display names for the computer racers; empty: the built-in list
    std::shared_ptr<const Language> language;  // the words shown; null: English
    std::shared_ptr<const Palette> palette;    // the interface's colours; null: the game's own
    std::vector<ScreenData> screens;           // the interface's screens (content/ui); empty: the shipped ones
    std::vector<ThemeData> themes{ThemeData{}};  // the levels' looks; the meadow without a file
    std::vector<LookData> looks;  // the player's looks (content/looks.json), the default one first
    std::string wornLook;         // the id of the look the player's racer wears; empty or unknown: the first

    // Reads and checks content/levels/*.json, content/tuning.json, content/names.txt,
    // content/palette.json, content/looks.json, the screens of content/ui and the string
    // tables (English and `language`) of a folder (in content/Content.cpp). A refused tuning
    // file, palette, looks file or string table, or a folder without a level that can be
    // raced, is an engine::Error; a refused level is logged and left out. A folder without
    // string tables speaks with the shipped ones; one without a looks file has the default
    // look alone.
    static RaceContent Load(const std::string& contentDir, const std::string& language = Language::kFallback);
};

// The objects of a built race scene that the runner and tests look at.
struct RaceSceneRefs {
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> computers;
    engine::Ref<game::LevelsController> levels;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::SceneObject> menuPanel;
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::Text> resultLabel;
    RaceUi ui;  // the whole interface
    engine::Ref<LookWearer> lookWearer;  // on the player's racer
    engine::Ref<ShopScreen> shop;          // the shop of looks over the menu
    engine::Ref<game::LookShop> lookShop;  // what the player owns and wears
};

// The race scene: a builder, as an editor's scene would be, that creates the objects and
// their components with their values and wires the reactions of one race, from the menu
// through the race and the finish to the next level.
class RaceScene {
public:
    // Registers the scene with the world and returns its build index.
    static int Register(engine::World& world, RaceContent content);
    static const RaceSceneRefs& Refs(engine::World& world);
    static const RaceContent& Content(engine::World& world);
    // Content changed while the game runs. Restyle gives the built interface the new screens'
    // places, words and colours at once, where a screen kept its elements; false when one
    // did not, and only a new build can show it. Replace keeps `content` for the next build of
    // the scene (load it again to see it): `newCourses` when the levels, themes or tuning
    // changed, so that the level templates are made again. The look worn is kept, unless
    // `content` names one.
    static bool Restyle(engine::World& world, const RaceContent& content);
    static void Replace(engine::World& world, RaceContent content, bool newCourses);
    static RaceAssets& Assets(engine::World& world);
    // Dresses the player's racer in the look `id` of the content's looks, now and in every
    // scene built later; false, changing nothing, when the content has no such look.
    static bool WearLook(engine::World& world, const std::string& id);
    // The look the player's racer wears: the content's `wornLook`, else its first look.
    static LookData WornLook(const RaceContent& content);
};

}  // namespace content
