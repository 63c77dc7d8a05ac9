#pragma once
#include <string>

namespace content {

// Where level files and tuning values are read from: SNACK_CONTENT_DIR in the environment,
// or the content folder of the source tree the game was built from.
std::string ContentDirectory();
// The string tables of a content folder: its strings folder, or the shipped one when it has none.
std::string StringsDirectory(const std::string& contentDir);

}  // namespace content
