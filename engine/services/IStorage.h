#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

// A file larger than the reader accepts; it was not read whole.
class FileTooLarge : public Error {
public:
    using Error::Error;
};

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

    // The whole file when it holds at most `limit` bytes; a larger one throws FileTooLarge
    // without being read whole, and anything but a regular file fails like a missing one.
    virtual std::string ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const;
    // True when anything is at `path`: a file, a folder, a device, a link.
    virtual bool Occupied(const std::string& path) const { return Exists(path); }
    // Moves whatever is at `from` to `to` whole, replacing what was there, and lets its
    // owner read it back.
    virtual void MoveAside(const std::string& from, const std::string& to);
    // Adds `text` at the end of a regular file, creating it; a link at `path` is refused,
    // not followed.
    virtual void AppendText(const std::string& path, std::string_view text);
    // Bytes in the file at `path`; 0 when there is none.
    virtual std::uint64_t FileSize(const std::string& path) const;
    // Bytes that new files in `folder` can still take; the largest value when unknown.
    virtual std::uint64_t FreeSpace(const std::string& folder) const {
        (void)folder;
        return std::numeric_limits<std::uint64_t>::max();
    }
};

}  // namespace engine
