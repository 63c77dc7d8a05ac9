#pragma once
#include <string>

namespace app {

// One copy of the game per data folder: an advisory lock (flock) on the folder itself, held
// while the game runs and released by the system when it ends, even by a kill.
class DataFolderLock {
public:
    enum class Result { TAKEN, HELD_BY_ANOTHER, NO_FOLDER };

    // Makes the folder when it is missing. NO_FOLDER when it cannot be made or opened: the
    // save's own messages tell why, and nothing else can write there either.
    Result Take(const std::string& folder);
    ~DataFolderLock();

private:
    int fd_ = -1;
};

}  // namespace app
