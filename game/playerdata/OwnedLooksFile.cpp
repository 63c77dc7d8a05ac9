#include "game/playerdata/OwnedLooksFile.h"

#include <exception>
#include <filesystem>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/Storage.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/Utf8.h"

namespace game {

namespace {

constexpr const char* kPlayed = "nothing is owned and the default look is worn";

}  // namespace

OwnedLooksFile::OwnedLooksFile()
    : path_(engine::Storage::Combine(engine::Storage::Current().PersistentDataPath(), kFileName)) {}

OwnedLooks OwnedLooksFile::Load() {
    engine::IStorage& storage = engine::Storage::Current();
    storage.RemoveLeftoverTemporaries(path_);
    keepAside_.clear();
    if (!storage.Occupied(path_)) return {};
    std::string text;
    try {
        text = storage.ReadAllTextAtMost(path_, kLargestFile);
    } catch (const engine::FileTooLarge& e) {
        KeepAside("damaged", std::string("is damaged (") + e.what() + ")");
        return {};
    } catch (const std::exception& e) {
        KeepAside("unreadable", std::string("cannot be read (") + e.what() + ")");
        return {};
    }
    try {
        // Read as text, the way the platform decodes a text file, as the save is.
        text = Utf8::Repair(Utf8::WithoutByteOrderMark(text));
        if (!jsonOnly) text = Base64Encoder::Decode(text);
        if (text.empty()) throw engine::Error("empty");
        return OwnedLooks::FromJson(text);
    } catch (const std::exception& e) {
        KeepAside("damaged", std::string("is damaged (") + e.what() + ")");
        return {};
    }
}

void OwnedLooksFile::KeepAside(const std::string& kind, const std::string& problem) {
    const std::string copy = path_ + "." + kind;
    try {
        engine::Storage::Current().MoveAside(path_, copy);
        engine::Log::Error("The looks file " + path_ + " " + problem + ": it is kept as " + copy + "; " + kPlayed +
                           ", the coins are as saved");
    } catch (const std::exception& e) {
        keepAside_ = copy;
        engine::Log::Error("The looks file " + path_ + " " + problem + " and could not be kept as " + copy + " (" +
                           e.what() + "): it is left as it is and not replaced until it can be; " + kPlayed);
    }
}

bool OwnedLooksFile::Write(const OwnedLooks& looks) {
    engine::IStorage& storage = engine::Storage::Current();
    std::string text = looks.ToString();
    if (!jsonOnly) text = Base64Encoder::Encode(text);
    try {
        if (!keepAside_.empty()) {
            storage.MoveAside(path_, keepAside_);
            engine::Log::Info("The old looks file is kept as " + keepAside_);
            keepAside_.clear();
        }
        storage.CreateDirectory(std::filesystem::path(path_).parent_path().string());
        storage.WriteAllTextAtomic(path_, text);
        writeError_.clear();
        return true;
    } catch (const std::exception& e) {
        writeError_ = e.what();
        engine::Log::Error("The looks could not be saved: " + writeError_);
        return false;
    }
}

}  // namespace game
