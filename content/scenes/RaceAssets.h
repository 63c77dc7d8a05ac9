#pragma once
#include "game/framework/PayloadedGameEvent.h"

namespace engine {
class World;
}

namespace game {
class BasicGameEvent;
class BoolVariable;
class CameraTypeVariable;
class CameraVariable;
class CurvesVariable;
class FloatVariable;
class GlobalStateTypeVariable;
class GlobalStateVariable;
class InputVariable;
class IntVariable;
class ObjectPoolControllerContainerVariable;
class ObjectPoolTypeVariable;
class RacerControllerListVariable;
class SceneObjectListVariable;
class SceneObjectVariable;
class Vector3Variable;
}  // namespace game

namespace content {

class Tuning;

// The data assets of the race, as an editor would hold them: shared by every component
// that names them, alive for the whole process.
struct RaceAssets {
    // Player data, kept by the save file.
    game::IntVariable* currentLevel = nullptr;
    game::IntVariable* nbCoins = nullptr;
    game::BoolVariable* soundActive = nullptr;
    game::BoolVariable* vibrationActive = nullptr;

    // The race.
    game::FloatVariable* waterLevel = nullptr;
    game::FloatVariable* raceTotalDistance = nullptr;
    game::Vector3Variable* levelEndPosition = nullptr;
    game::CurvesVariable* levelCurves = nullptr;
    game::SceneObjectListVariable* firstLevels = nullptr;
    game::SceneObjectListVariable* levels = nullptr;
    game::SceneObjectListVariable* checkPoints = nullptr;
    game::RacerControllerListVariable* racers = nullptr;
    game::IntVariable* nbRacersFinished = nullptr;
    game::IntVariable* nbCoinsToClaim = nullptr;
    game::BoolVariable* playerFinishedFirst = nullptr;
    game::BoolVariable* playerIsForwardLevel = nullptr;
    game::BoolVariable* playerIsFarting = nullptr;
    game::InputVariable* playerInput = nullptr;
    game::CameraVariable* currentCamera = nullptr;
    game::SceneObjectVariable* mainCameraObject = nullptr;  // the object of the game camera
    game::ObjectPoolControllerContainerVariable* currentPool = nullptr;
    game::ObjectPoolTypeVariable* eatFX = nullptr;

    // Events.
    game::BasicGameEvent* levelGenerated = nullptr;
    game::BasicGameEvent* playerFell = nullptr;
    game::BasicGameEvent* playerFinished = nullptr;
    game::BasicGameEvent* playerEat = nullptr;
    game::BasicGameEvent* save = nullptr;  // raising it rewrites the save file
    game::GameEventSceneObject* getCoin = nullptr;

    // Game flow: the state variable and its five states.
    game::GlobalStateVariable* state = nullptr;
    game::GlobalStateTypeVariable* menu = nullptr;
    game::GlobalStateTypeVariable* inGame = nullptr;
    game::GlobalStateTypeVariable* subLevelTransition = nullptr;
    game::GlobalStateTypeVariable* finish = nullptr;
    game::GlobalStateTypeVariable* gameOver = nullptr;

    // Camera framings.
    game::CameraTypeVariable* menuCamera = nullptr;
    game::CameraTypeVariable* raceCamera = nullptr;
    game::CameraTypeVariable* finishCamera = nullptr;

    // Made once per world; calling it again returns the same assets.
    static RaceAssets& Of(engine::World& world, const Tuning& tuning);
};

}  // namespace content
