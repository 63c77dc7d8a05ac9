#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whole-file text storage and the game's persistent data folder. Storage is the file
// system; MemoryStorage stands in for it in tests. Failures throw engine::Error with a
// message naming the path.
class IStorage {
public:
    virtual ~IStorage() = default;

    // The folder where the game keeps its files between runs. It may not exist yet.
    virtual std::string PersistentDataPath() const = 0;

    virtual std::string ReadAllText(const std::string& path) const = 0;
    // Creates or replaces the file; its folder must exist.
    virtual void WriteAllText(const std::string& path, std::string_view text) = 0;
    // Like WriteAllText, but a crash at any moment leaves either the old or the new content.
    virtual void WriteAllTextAtomic(const std::string& path, std::string_view text) = 0;
    // True when a file (not a folder) is at `path`.
    virtual bool Exists(const std::string& path) const = 0;
    // Removes the file; nothing happens when there is none.
    virtual void Delete(const std::string& path) = 0;
    // Creates the folder and any missing parents; nothing happens when it exists.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Removes the temporary files that atomic writes of `path` cut short by a kill left
    // beside it; never fails. Storage without such files does nothing.
    virtual void RemoveLeftoverTemporaries(const std::string& path) { (void)path; }
};

}  // namespace engine
