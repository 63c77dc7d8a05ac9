// Fuzzes the looks file loader: the input bytes are written as the looks file, read in both
// forms (Base64 and plain JSON), and the result is checked: a file that was read is written
// back to the very record it held, one that was refused is kept whole beside it, and nothing
// read is ever more than the file could hold.
//
// Build and run with scripts/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooksFile.h"

using namespace engine;
using namespace game;

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "looks loader check failed: %s\n", what);
    std::abort();
}

void LoadOnce(MemoryStorage& storage, const std::string& bytes, bool jsonOnly) {
    const std::string path = "/data/looks";
    storage.Delete(path);
    storage.Delete(path + ".damaged");
    storage.Delete(path + ".unreadable");
    storage.WriteAllText(path, bytes);
    OwnedLooksFile file{path};
    file.jsonOnly = jsonOnly;
    const OwnedLooks read = file.Load();
    const bool keptAside = storage.Exists(path + ".damaged") || storage.Exists(path + ".unreadable");
    if (keptAside) {
        const std::string aside = storage.Exists(path + ".damaged") ? path + ".damaged" : path + ".unreadable";
        Check(storage.ReadAllText(aside) == bytes, "a refused file is kept whole");
        Check(read == OwnedLooks{}, "a refused file reads as nothing owned");
    }
    Check(read.owned.size() <= bytes.size(), "no more looks than the file could name");
    // What was read is written back as the same record, and reads again as it.
    Check(file.Write(read), "the record read can be written");
    OwnedLooksFile again{path};
    again.jsonOnly = jsonOnly;
    Check(again.Load() == read, "the record written reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryStorage storage{"/data"};
    static bool set = [] {
        Log::SetConsoleEnabled(false);
        Storage::SetCurrent(&storage);
        storage.CreateDirectory("/data");
        return true;
    }();
    (void)set;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadOnce(storage, bytes, true);
    LoadOnce(storage, Base64Encoder::Encode(bytes), false);
    LoadOnce(storage, bytes, false);
    return 0;
}
