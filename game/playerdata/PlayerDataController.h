#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BetterEvent.h"
#include "game/framework/RegisterableAsset.h"
#include "game/playerdata/IPlayerData.h"
#include "game/playerdata/PlayerData.h"

namespace game {

// Keeps the player's progress in the file "data" of the persistent data folder: loads it
// into the variables through the binding components on the same scene object, writes them
// back when a trigger fires, and can reset the file to the first-save defaults.
//
// The file is the Base64 form of the record's compact JSON (the JSON itself with
// JSON_ONLY). Every write replaces it atomically, so a crash leaves the old or the new
// record, never a torn one; the temporary files of writes cut short are removed at the
// next load. A file that cannot be read, or is damaged, is never lost: it is moved aside
// whole to "data.unreadable" or "data.damaged" (the newest kept) and the line in the log
// says where. From a damaged record that is still a JSON object the valid values are kept,
// the others take the first-save defaults; otherwise the defaults are played.
//
// A write that fails (a full disk, a read-only folder, a file where the folder should be)
// never stops the game: it is logged once with its reason, the variables keep their
// values, SaveError() tells why, and the next trigger tries again.
class PlayerDataController : public engine::Component {
public:
    std::vector<BasicGameEvent*> saveOn;                     // raising any of them saves
    std::vector<RegisterableAsset*> variablesToSaveOnChange;  // a change of any of them saves
    std::vector<BasicGameEvent*> loadOn;                     // raising any of them loads
    BetterEvent onLoad;                                      // run at the end of every load
    std::vector<BasicGameEvent*> resetOn;                    // raising any of them resets the file
    bool loadOnAwake = false;                                // load on creation
    bool loadOnStart = false;                                // load before the first frame update
    bool JSON_ONLY = false;                                  // plain JSON, without the Base64 layer
    bool keepAlive = true;                                   // survive scene loads

    // A larger file is no save of this game: it is treated as damaged without being read.
    static constexpr std::uint64_t kLargestFile = 64 * 1024;

    // Set on creation: the save file's full path, and the bindings found on this object in
    // component order (bindings added later are not seen).
    std::string dataPath;
    std::vector<IPlayerData*> playerDataVariables;

    void Awake() override;
    void Start() override;
    // Stops saving on variable changes for good; the event triggers live in their own
    // listener components and follow the object's active state instead.
    void OnDisable() override;

    // Reads the file into the variables (the defaults if it is missing or damaged),
    // rewrites it in the current form, then runs onLoad.
    void Load();
    // Writes the variables into the file. Inside a load, while the bindings assign the
    // variables, it does nothing: the load saves the whole record once they are done.
    void Save();
    // Why the last write failed; empty when it succeeded (or none was made).
    const std::string& SaveError() const { return saveError_; }
    // Writes the first-save defaults into the file.
    void FirstSave();
    // Replaces an existing file by the defaults; the variables keep their values.
    void Reset();

private:
    void AddListeners();
    void AddListener(const std::vector<BasicGameEvent*>& events, void (PlayerDataController::*action)());
    template <class F>
    void ForEachBinding(F&& f);
    void Write(const PlayerData& record);
    PlayerData Decode(const std::string& file, const PlayerData& fallback, std::vector<std::string>& wrongKeys) const;
    // Moves the file that could not be used to "data.<kind>" and says so; false when it
    // could not be moved, and then it is left in place and nothing overwrites it.
    bool KeepAside(const std::string& kind, const std::string& problem, const std::string& played);
    PlayerData Defaults();

    // One per entry of playerDataVariables: a binding destroyed on its own is skipped.
    std::vector<std::shared_ptr<engine::Liveness>> bindingLives_;
    bool loading_ = false;  // the bindings are assigning the loaded record
    std::string saveError_;
    std::string keepAside_;  // where the unusable file still in place goes before any write
};

}  // namespace game
