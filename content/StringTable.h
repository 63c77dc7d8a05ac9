#pragma once
#include <map>
#include <string>
#include <string_view>

namespace content {

// One language's words: content/strings/<code>.json, an object of texts by key. Reading
// refuses, with an engine::Error naming the file and the key, a key that is not one of
// StringKeys, a text that is not a string or is longer than kMaxTextLength, and an
// {argument} the key does not take, so that a misspelt key or argument is seen at once.
// Keys may be missing: Language fills them from English.
class StringTable {
public:
    static constexpr std::size_t kMaxTextLength = 200;

    static StringTable Parse(const std::string& jsonText, const std::string& fileName, std::string code);
    static StringTable Read(const std::string& path);  // the code is the file's name without ".json"

    const std::string& Code() const { return code_; }
    // Null when the table has no text for the key.
    const std::string* Find(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

private:
    std::string code_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace content
