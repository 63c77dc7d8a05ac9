#include "game/playerdata/PlayerDataController.h"

#include <exception>
#include <filesystem>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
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
    storage.RemoveLeftoverTemporaries(dataPath);
    keepAside_.clear();
    PlayerData record = Defaults();
    bool rewrite = true;
    if (!storage.Occupied(dataPath)) {
        FirstSave();
        rewrite = saveError_.empty();  // a write that just failed is not tried twice in a row
    } else {
        std::string text;
        bool readable = false;
        try {
            text = storage.ReadAllTextAtMost(dataPath, kLargestFile);
            readable = true;
        } catch (const engine::FileTooLarge& e) {
            rewrite = KeepAside("damaged", std::string("is damaged (") + e.what() + ")", "playing from the start");
        } catch (const std::exception& e) {
            rewrite = KeepAside("unreadable", std::string("cannot be read (") + e.what() + ")", "playing from the start");
        }
        if (readable) {
            try {
                std::vector<std::string> wrongKeys;
                record = Decode(text, record, wrongKeys);
                if (!wrongKeys.empty()) {
                    std::string keys;
                    for (const std::string& k : wrongKeys) keys += (keys.empty() ? "" : ", ") + k;
                    rewrite = KeepAside("damaged", "is damaged (wrong type of value in " + keys + ")",
                                        "its other values are kept, " + keys + " as on a first start");
                }
            } catch (const std::exception& e) {
                record = Defaults();
                rewrite = KeepAside("damaged", std::string("is damaged (") + e.what() + ")", "playing from the start");
            }
        }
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
    if (rewrite) Save();
    onLoad.Invoke();
}

bool PlayerDataController::KeepAside(const std::string& kind, const std::string& problem, const std::string& played) {
    const std::string copy = dataPath + "." + kind;
    try {
        engine::Storage::Current().MoveAside(dataPath, copy);
        engine::Log::Error("The save file " + dataPath + " " + problem + ": it is kept as " + copy + "; " + played);
        return true;
    } catch (const std::exception& e) {
        // Not replaced until it is kept: every save tries to move it aside first.
        keepAside_ = copy;
        engine::Log::Error("The save file " + dataPath + " " + problem + " and could not be kept as " + copy + " (" +
                           e.what() + "): it is left as it is and nothing is saved until it can be; " + played);
        return false;
    }
}

void PlayerDataController::Save() {
    if (loading_) return;
    PlayerData record;
    ForEachBinding([&](IPlayerData& binding) { binding.Save(record); });
    Write(record);
}

PlayerData PlayerDataController::Defaults() {
    PlayerData record;
    ForEachBinding([&](IPlayerData& binding) { binding.Init(record); });
    return record;
}

void PlayerDataController::FirstSave() { Write(Defaults()); }

void PlayerDataController::Reset() {
    engine::IStorage& storage = engine::Storage::Current();
    if (!storage.Exists(dataPath)) return;
    keepAside_.clear();  // the player asked for this file to go
    try {
        storage.Delete(dataPath);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The save file could not be reset: ") + e.what());
    }
    FirstSave();
}

void PlayerDataController::Write(const PlayerData& record) {
    engine::IStorage& storage = engine::Storage::Current();
    std::string text = record.ToString();
    if (!JSON_ONLY) text = Base64Encoder::Encode(text);
    try {
        if (!keepAside_.empty()) {
            storage.MoveAside(dataPath, keepAside_);
            engine::Log::Info("The old save file is kept as " + keepAside_);
            keepAside_.clear();
        }
        storage.CreateDirectory(FolderOf(dataPath));
        // Replaced whole through a temporary file: a crash never leaves a torn record.
        storage.WriteAllTextAtomic(dataPath, text);
        saveError_.clear();
    } catch (const std::exception& e) {
        // The progress stays in the variables; the next trigger tries again.
        saveError_ = e.what();
        engine::Log::Error("The progress could not be saved: " + saveError_);
    }
}

PlayerData PlayerDataController::Decode(const std::string& file, const PlayerData& fallback,
                                        std::vector<std::string>& wrongKeys) const {
    // Read as text, the way the platform decodes a text file.
    std::string text = Utf8::Repair(Utf8::WithoutByteOrderMark(file));
    if (!JSON_ONLY) text = Base64Encoder::Decode(text);
    if (text.empty()) throw engine::Error("Save data is empty.");
    return PlayerData::Read(text, fallback, wrongKeys);
}

}  // namespace game
