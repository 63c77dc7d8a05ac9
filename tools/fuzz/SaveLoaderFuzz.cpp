// Fuzzes the save file loader: the input bytes are written as the save file, the save
// controller loads it in both forms (Base64 and plain JSON), and the result is checked:
// the variables hold what the file held of a valid record, the defaults otherwise, a
// damaged file is kept whole beside the save, and the rewritten file is the record held
// in its exact shape.
//
// Build and run with scripts/fuzz.sh.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"
#include "game/playerdata/Utf8.h"

using namespace engine;
using namespace game;

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "save loader check failed: %s\n", what);
    std::abort();
}

// One world and one controller for the whole run; each input only replaces the file.
struct Harness {
    MemoryStorage storage{"/data"};
    World world;
    IntVariable* level = nullptr;
    IntVariable* coins = nullptr;
    BoolVariable* sound = nullptr;
    BoolVariable* vibration = nullptr;
    PlayerDataController* controller = nullptr;
    int loads = 0;

    Harness() {
        Log::SetConsoleEnabled(false);
        Storage::SetCurrent(&storage);
        level = &world.CreateAsset<IntVariable>("CurrentLevel");
        coins = &world.CreateAsset<IntVariable>("NbCoins");
        sound = &world.CreateAsset<BoolVariable>("SoundActive");
        vibration = &world.CreateAsset<BoolVariable>("VibrationActive");
        world.Build([&] {
            SceneObject& o = world.CreateObject("PlayerData");
            o.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = level; });
            o.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = coins; });
            o.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = sound; });
            o.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = vibration; });
            controller = &o.AddComponent<PlayerDataController>(
                [&](PlayerDataController& c) { c.onLoad.AddCallback([this] { ++loads; }); });
        });
    }

    PlayerData Held() const {
        PlayerData r;
        r.currentLevel = level->Value();
        r.nbCoins = coins->Value();
        r.soundActive = sound->Value();
        r.vibrationActive = vibration->Value();
        return r;
    }
};

PlayerData Defaults() {
    PlayerData r;
    r.soundActive = true;
    r.vibrationActive = true;
    return r;
}

// What the file should load as: its record when it reads as a JSON object (a key of the
// wrong type at its default, a level or a coin total below zero read as zero), the
// defaults otherwise; and whether the file had to be kept aside as damaged.
PlayerData Expected(const std::string& bytes, bool jsonOnly, bool& damaged) {
    damaged = true;
    if (bytes.size() > PlayerDataController::kLargestFile) return Defaults();
    try {
        std::string text = Utf8::Repair(Utf8::WithoutByteOrderMark(bytes));
        if (!jsonOnly) text = Base64Encoder::Decode(text);
        if (text.empty()) return Defaults();
        std::vector<std::string> wrongKeys;
        PlayerData record = PlayerData::Read(text, Defaults(), wrongKeys);
        damaged = !wrongKeys.empty();
        record.currentLevel = std::max(record.currentLevel, std::int32_t{0});
        record.nbCoins = std::max(record.nbCoins, std::int32_t{0});
        return record;
    } catch (const std::exception&) {
        return Defaults();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = h.controller->dataPath;

    for (bool jsonOnly : {false, true}) {
        // A fresh storage each time, so that its record of writes does not grow for ever.
        h.storage = MemoryStorage{"/data"};
        h.storage.CreateDirectory("/data");
        h.storage.WriteAllText(path, bytes);
        h.controller->JSON_ONLY = jsonOnly;
        const int loadsBefore = h.loads;
        try {
            h.controller->Load();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Load threw: %s\n", e.what());
            std::abort();
        }
        Check(h.loads == loadsBefore + 1, "onLoad ran once");

        const PlayerData held = h.Held();
        bool damaged = false;
        Check(held == Expected(bytes, jsonOnly, damaged), "the variables hold the file's record or the defaults");
        const std::string copy = path + ".damaged";
        Check(h.storage.Exists(copy) == damaged, "a damaged file, and only one, is kept aside");
        if (damaged) Check(h.storage.ReadAllText(copy) == bytes, "the copy kept is the damaged file whole");

        // The file as re-read: exactly the held record, in the current form.
        const std::string file = h.storage.ReadAllText(path);
        const std::string json = held.ToString();
        Check(file == (jsonOnly ? json : Base64Encoder::Encode(json)), "the rewritten file has the exact shape");
        Check(PlayerData::FromJson(jsonOnly ? file : Base64Encoder::Decode(file)) == held,
              "the rewritten file reads back as the held record");
    }
    return 0;
}
