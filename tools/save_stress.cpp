// Saves the player's record in a loop, as fast as it can, into the data folder given on the
// command line, with an analytics line before each save as a race has, until it is killed.
// The crash test kills it at random moments and checks that the save file always holds one
// whole record and the analytics log whole lines.
//
//   save_stress FOLDER FIRST
//
// Save number i holds the record of SaveStressRecord(i) below, starting from i = FIRST;
// once the first save is on disk the helper writes one byte to its standard output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/services/FilePublisherAnalytics.h"
#include "engine/services/Storage.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"

using namespace engine;
using namespace game;

namespace {

// The known sequence of records; the crash test computes the same one.
PlayerData SaveStressRecord(int i) {
    PlayerData r;
    r.currentLevel = i;
    r.nbCoins = i * 7 + 3;
    r.soundActive = i % 2 == 0;
    r.vibrationActive = i % 3 == 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_stress FOLDER FIRST\n");
        return 2;
    }
    Log::SetConsoleEnabled(false);
    Storage::Default().SetPersistentDataPath(argv[1]);
    int i = std::atoi(argv[2]);

    World world;
    auto& level = world.CreateAsset<IntVariable>("CurrentLevel");
    auto& coins = world.CreateAsset<IntVariable>("NbCoins");
    auto& sound = world.CreateAsset<BoolVariable>("SoundActive");
    auto& vibration = world.CreateAsset<BoolVariable>("VibrationActive");
    auto& levelEnd = world.CreateAsset<BasicGameEvent>("LevelEnd");
    world.Build([&] {
        SceneObject& o = world.CreateObject("PlayerData");
        o.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = &level; });
        o.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = &coins; });
        o.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = &sound; });
        o.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = &vibration; });
        o.AddComponent<PlayerDataController>([&](PlayerDataController& c) { c.saveOn = {&levelEnd}; });
    });

    FilePublisherAnalytics analytics;
    for (bool first = true;; first = false, ++i) {
        analytics.LevelStarted(std::to_string(i));
        const PlayerData r = SaveStressRecord(i);
        level.SetValue(r.currentLevel);
        coins.SetValue(r.nbCoins);
        sound.SetValue(r.soundActive);
        vibration.SetValue(r.vibrationActive);
        // Raise is where a game saves: the save runs inside it.
        levelEnd.Raise();
        if (first && ::write(STDOUT_FILENO, "!", 1) != 1) return 1;
    }
}
