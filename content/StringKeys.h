#pragma once
#include <string_view>
#include <vector>

namespace content {

// One word or phrase the game shows, by the key the string tables and the screens use. The
// table below is the one list of them: a string table is checked against it when it is read.
struct StringKey {
    const char* key;
    // The {arguments} its text may hold, separated by spaces ("place racers"); empty for none.
    const char* args;
    // False for the forms that only some languages have (an ordinal's "one", "two", "few"):
    // a language without them uses its own "ordinal.other", never the English form.
    bool fallsBackToEnglish = true;

    bool TakesArgument(std::string_view name) const;
};

class StringKeys {
public:
    static const std::vector<StringKey>& All();
    // Null when there is no such key.
    static const StringKey* Find(std::string_view key);
};

}  // namespace content
