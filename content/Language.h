#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/StringTable.h"
#include "game/framework/NumberCulture.h"

namespace content {

// The words the game shows, in one language with English behind it: a key the language's
// table lacks takes the English text, with one warning naming it when the language is made.
// Places and numbers are written the language's way: 1st, 1er, 1., 1.º; 1,234 or 1.234.
class Language {
public:
    using Argument = std::pair<std::string_view, std::string_view>;
    static constexpr const char* kFallback = "en";

    // English must hold every key: it is what the others fall back to.
    Language(const StringTable& english, const StringTable& chosen);
    explicit Language(const StringTable& english) : Language(english, english) {}
    // Reads <folder>/en.json and <folder>/<code>.json; engine::Error for a refused table.
    static Language Load(const std::string& folder, const std::string& code);
    // The codes of the tables in `folder` ("de", "en", "pt-BR"), sorted.
    static std::vector<std::string> Available(const std::string& folder);

    const std::string& Code() const { return code_; }
    // The keys the chosen table lacked, each warned once.
    const std::vector<std::string>& Missing() const { return missing_; }

    // The key's text; the key itself for a key the game does not know.
    const std::string& Text(std::string_view key) const;
    // The key's text with each {name} replaced by its argument's value.
    std::string Format(std::string_view key, std::initializer_list<Argument> args) const;
    // A place counted from 1, as this language writes it.
    std::string Ordinal(int n) const;
    // A whole number with the language's thousands separator.
    std::string Number(long long n) const;
    // A number with `decimals` digits after the language's decimal mark.
    std::string Decimal(double value, int decimals) const;
    // Reads a number written either this language's way or with a point; false when `text`
    // is not a number.
    bool ParseDecimal(std::string_view text, double& value) const;
    // The separators as the debug panel's number fields read them.
    game::NumberCulture Culture() const { return {Text("number.decimal"), Text("number.group")}; }

private:
    std::string code_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> missing_;
};

}  // namespace content
