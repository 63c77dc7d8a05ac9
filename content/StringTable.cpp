#include "content/StringTable.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/StringKeys.h"
#include "content/ContentFile.h"
#include "engine/core/Error.h"

namespace content {

namespace {


// Every {name} of `text` must be an argument of `key`; braces come in pairs.
void CheckArguments(const std::string& text, const StringKey& key, const std::string& where) {
    std::size_t at = 0;
    while ((at = text.find_first_of("{}", at)) != std::string::npos) {
        if (text[at] == '}') throw engine::Error(where + ": a '}' without its '{'");
        const auto end = text.find('}', at);
        if (end == std::string::npos) throw engine::Error(where + ": a '{' without its '}'");
        const std::string name = text.substr(at + 1, end - at - 1);
        if (!key.TakesArgument(name)) {
            std::string rule = *key.args ? "it takes {" : "it takes none";
            for (const char* c = key.args; *c; ++c) rule += *c == ' ' ? std::string("}, {") : std::string(1, *c);
            if (*key.args) rule += "}";
            throw engine::Error(where + ": {" + name + "} is not an argument of this text (" + rule + ")");
        }
        at = end + 1;
    }
}

}  // namespace

StringTable StringTable::Parse(const std::string& text, const std::string& fileName, std::string code) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        throw engine::Error(fileName + ": is not JSON: " + e.what());
    }
    if (!doc.is_object()) throw engine::Error(fileName + ": must be an object of texts by key");
    StringTable table;
    table.code_ = std::move(code);
    for (const auto& [key, value] : doc.items()) {
        const std::string where = fileName + ": " + key;
        const StringKey* known = StringKeys::Find(key);
        if (!known) throw engine::Error(where + ": is not a key of the game's texts (docs/content-formats.md lists them)");
        if (!value.is_string()) throw engine::Error(where + ": must be a text in double quotes");
        std::string s = value.get<std::string>();
        if (s.size() > kMaxTextLength)
            throw engine::Error(where + ": is longer than " + std::to_string(kMaxTextLength) + " bytes");
        CheckArguments(s, *known, where);
        if (key == "number.groupFrom" && !(s.size() == 1 && s[0] >= '2' && s[0] <= '9'))
            throw engine::Error(where + ": must be a digit from 2 to 9");
        table.texts_.emplace(key, std::move(s));
    }
    return table;
}

StringTable StringTable::Read(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    return Parse(ContentFile::Read(path, name), name, p.stem().string());
}

const std::string* StringTable::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace content
