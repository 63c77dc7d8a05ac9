/*
 * Creates the variables, events, state types and camera types that the race's parts share, each as
 * a named asset of the world, and gathers pointers to them in one record. RaceAssets::Of builds
 * this on the first call for a world and afterwards returns the stored record. Order matters
 * inside it: some assets are set up with pointers to others, so those must be created first. The
 * record itself is stored last, once its pointers are filled in.
 */
#include "content/scenes/RaceAssets.h"

#include "content/Tuning.h"
#include "engine/core/World.h"
#include "game/camera/CameraTypeVariable.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/CameraVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GlobalStateTypeVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/framework/PayloadedGameEvent.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/input/InputVariable.h"
#include "game/race/CurvesVariable.h"
#include "game/spawning/ObjectPoolTypeVariable.h"

namespace content {

using namespace game;

namespace {

// The world keeps the assets; this record of them lives as an asset too.
struct RaceAssetsHolder : engine::Asset {
    // Holds pointers only; the assets they point to belong to the world, so copying the record
    // copies none of them.
    RaceAssets assets;
};

// For assets that need no set-up of their own. The world keeps the object, so the returned pointer
// must not be deleted.
template <class T>
T* Make(engine::World& w, const char* name) {
    return &w.CreateAsset<T>(name);
}

}  // namespace

RaceAssets& RaceAssets::Of(engine::World& world, const Tuning& tuning) {
    // A second call returns here before reading tuning, so only the values passed on the first
    // call for a world have effect.
    if (auto* held = world.FindAsset<RaceAssetsHolder>("RaceAssets")) return held->assets;
    RaceAssets a;
    a.currentLevel = Make<IntVariable>(world, "CurrentLevel");
    a.nbCoins = Make<IntVariable>(world, "NbCoins");
    // Both switches start on, which is why they are set up here and do not go through Make.
    a.soundActive = &world.CreateAsset<BoolVariable>("SoundActive", [](BoolVariable& v) { v.initialValue = true; });
    a.vibrationActive =
        &world.CreateAsset<BoolVariable>("VibrationActive", [](BoolVariable& v) { v.initialValue = true; });

    // Falls back to -4 when the tuning has no such entry.
    float water = tuning.Float("Level", "waterLevel", -4.0f);
    a.waterLevel = &world.CreateAsset<FloatVariable>("WaterLevel", [&](FloatVariable& v) { v.initialValue = water; });
    a.raceTotalDistance = Make<FloatVariable>(world, "RaceTotalDistance");
    a.levelEndPosition = Make<Vector3Variable>(world, "LevelEndPosition");
    a.levelCurves = Make<CurvesVariable>(world, "LevelCurves");
    // Reads a.currentLevel while being set up, so that variable must already exist; moved above
    // it, this would store a null index.
    a.firstLevels = &world.CreateAsset<SceneObjectListVariable>("FirstLevels", [&](SceneObjectListVariable& l) {
        l.index = a.currentLevel;  // level L below the count plays firstLevels[L]
    });
    a.levels = Make<SceneObjectListVariable>(world, "Levels");
    a.checkPoints = Make<SceneObjectListVariable>(world, "CheckPoints");
    a.racers = Make<RacerControllerListVariable>(world, "Racers");
    a.nbRacersFinished = Make<IntVariable>(world, "NbRacersFinished");
    a.nbCoinsToClaim = Make<IntVariable>(world, "NbCoinsToClaim");
    a.playerFinishedFirst = Make<BoolVariable>(world, "PlayerFinishedFirst");
    a.playerIsForwardLevel = Make<BoolVariable>(world, "PlayerIsForwardLevel");
    a.playerIsFarting = Make<BoolVariable>(world, "PlayerIsFarting");
    a.playerInput = Make<InputVariable>(world, "PlayerInput");
    a.currentCamera = Make<CameraVariable>(world, "CurrentCamera");
    a.mainCameraObject = Make<SceneObjectVariable>(world, "MainCameraGO");
    a.currentPool = Make<ObjectPoolControllerContainerVariable>(world, "CurrentPool");
    a.eatFX = Make<ObjectPoolTypeVariable>(world, "EatFX");

    a.levelGenerated = Make<BasicGameEvent>(world, "levelGenerated");
    a.playerFell = Make<BasicGameEvent>(world, "playerFell");
    a.playerFinished = Make<BasicGameEvent>(world, "playerFinished");
    a.playerEat = Make<BasicGameEvent>(world, "playerEat");
    a.save = Make<BasicGameEvent>(world, "save");
    a.getCoin = Make<GameEventSceneObject>(world, "getCoin");

    // Five assets of one type, told apart by which object they are. They have to exist before the
    // state below, which copies their pointers.
    a.menu = Make<GlobalStateTypeVariable>(world, "Menu");
    a.inGame = Make<GlobalStateTypeVariable>(world, "InGame");
    a.subLevelTransition = Make<GlobalStateTypeVariable>(world, "SubLevelTransition");
    a.finish = Make<GlobalStateTypeVariable>(world, "Finish");
    a.gameOver = Make<GlobalStateTypeVariable>(world, "GameOver");
    bool logStates = tuning.Bool("GlobalState", "logOnChange", true);
    // Starts in the menu state and is given each of the five types. The lambda captures locals by
    // reference, so it must run before this function returns.
    a.state = &world.CreateAsset<GlobalStateVariable>("GlobalState", [&](GlobalStateVariable& s) {
        s.initialValue = a.menu;
        s.logOnChange = logStates;
        s.menuType = a.menu;
        s.inGameType = a.inGame;
        s.subLevelTransitionType = a.subLevelTransition;
        s.finishType = a.finish;
        s.gameOverType = a.gameOver;
    });

    a.menuCamera = Make<CameraTypeVariable>(world, "MenuCamera");
    a.raceCamera = Make<CameraTypeVariable>(world, "RaceCamera");
    a.finishCamera = Make<CameraTypeVariable>(world, "FinishCamera");

    // Stored after the pointers are set, because the holder takes a copy: a field filled in on the
    // local record later would be missing from it. Callers get a changeable reference, so an edit
    // through it is seen by the others.
    auto& holder = world.CreateAsset<RaceAssetsHolder>("RaceAssets", [&](RaceAssetsHolder& h) { h.assets = a; });
    return holder.assets;
}

}  // namespace content
