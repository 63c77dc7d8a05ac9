#include "game/playerdata/PlayerDataController.h"

#include <exception>
#include <filesystem>

#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/Storage.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/ScenePath.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/Utf8.h"

namespace game {

namespace {

constexpr const char* kFileName = "data";

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

void PlayerDataController::Awake() {
    if (keepAlive) GetWorld().DontDestroyOnLoad(Owner());
    dataPath = engine::Storage::Combine(engine::Storage::Current().PersistentDataPath(), kFileName);
    playerDataVariables = Owner().GetComponents<IPlayerData>();
    bindingLives_.clear();
    for (IPlayerData* binding : playerDataVariables) {
        auto* object = dynamic_cast<engine::Object*>(binding);
        bindingLives_.push_back(object ? object->LifeToken() : nullptr);
    }
    // A failed load must not leave the save triggers unwired: the listeners are still
    // added (after the load, so that loading's own changes do not save), then the error
    // goes on to the engine.
    std::exception_ptr loadError;
    if (loadOnAwake) {
        try {
            Load();
        } catch (...) {
            loadError = std::current_exception();
        }
    }
    AddListeners();
    if (loadError) std::rethrow_exception(loadError);
}

void PlayerDataController::Start() {
    if (loadOnStart) Load();
}

void PlayerDataController::OnDisable() {
    for (RegisterableAsset* asset : variablesToSaveOnChange)
        if (asset) asset->RemoveOnChangeCallback(this, &PlayerDataController::Save);
}

void PlayerDataController::AddListeners() {
    AddListener(saveOn, &PlayerDataController::Save);
    AddListener(loadOn, &PlayerDataController::Load);
    AddListener(resetOn, &PlayerDataController::Reset);
    for (RegisterableAsset* asset : variablesToSaveOnChange) {
        if (!asset) throw engine::Error("Empty entry in variablesToSaveOnChange on " + ScenePath(Owner()));
        asset->AddOnChangeCallback(this, &PlayerDataController::Save);
    }
}

void PlayerDataController::AddListener(const std::vector<BasicGameEvent*>& events,
                                       void (PlayerDataController::*action)()) {
    if (events.empty()) return;
    auto& listener = Owner().AddComponent<BasicGameEventListener>();
    for (BasicGameEvent* e : events) {
        if (!e) throw engine::Error("Empty game event entry on " + ScenePath(Owner()));
        listener.AddGameEvent(*e);
    }
    // The listener may outlive this component if only the controller is destroyed.
    engine::Ref<PlayerDataController> self(this);
    listener.AddCallback([self, action] {
        if (PlayerDataController* controller = self.Get()) (controller->*action)();
    });
}

template <class F>
void PlayerDataController::ForEachBinding(F&& f) {
    for (std::size_t i = 0; i < playerDataVariables.size(); ++i) {
        if (i < bindingLives_.size() && bindingLives_[i] && !bindingLives_[i]->alive) continue;
        f(*playerDataVariables[i]);
    }
}

void PlayerDataController::Load() {
    engine::IStorage& storage = engine::Storage::Current();
    if (!storage.Exists(dataPath)) FirstSave();
    PlayerData record;
    try {
        record = Read();
    } catch (const std::exception&) {
        // The only failure the game repairs: a damaged file gives way to the defaults.
        FirstSave();
        record = Read();
    }
    {
        // Each assignment may trigger a save (a watched variable changes). Writing then
        // would put a half-loaded record on disk, new level beside old coins; the save
        // below writes the whole record instead.
        struct Loading {
            bool& flag;
            bool before;
            ~Loading() { flag = before; }
        } loading{loading_, loading_};
        loading_ = true;
        ForEachBinding([&](IPlayerData& binding) { binding.Load(record); });
    }
    // Rewrites at once in the current form: converts the encoding, completes missing keys.
    Save();
    onLoad.Invoke();
}

void PlayerDataController::Save() {
    if (loading_) return;
    PlayerData record;
    ForEachBinding([&](IPlayerData& binding) { binding.Save(record); });
    Write(record);
}

void PlayerDataController::FirstSave() {
    PlayerData record;
    ForEachBinding([&](IPlayerData& binding) { binding.Init(record); });
    Write(record);
}

void PlayerDataController::Reset() {
    engine::IStorage& storage = engine::Storage::Current();
    if (!storage.Exists(dataPath)) return;
    storage.Delete(dataPath);
    FirstSave();
}

void PlayerDataController::Write(const PlayerData& record) {
    engine::IStorage& storage = engine::Storage::Current();
    std::string text = record.ToString();
    if (!JSON_ONLY) text = Base64Encoder::Encode(text);
    storage.CreateDirectory(FolderOf(dataPath));
    // Replaced whole through a temporary file: a crash never leaves a torn record.
    storage.WriteAllTextAtomic(dataPath, text);
}

PlayerData PlayerDataController::Read() const {
    // Read as text, the way the platform decodes a text file.
    std::string text = Utf8::Repair(Utf8::WithoutByteOrderMark(engine::Storage::Current().ReadAllText(dataPath)));
    if (!JSON_ONLY) text = Base64Encoder::Decode(text);
    if (text.empty()) throw engine::Error("Save data is empty.");
    return PlayerData::FromJson(text);
}

}  // namespace game
