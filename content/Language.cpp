#include "content/Language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "content/StringKeys.h"
#include "engine/core/Error.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"

namespace content {

namespace {

// The ordinal category of n (counted from 1) by the language's rules: English says 1st, 2nd,
// 3rd but 11th, 12th, 13th; French 1er but 2e; the others here write every place alike.
const char* OrdinalCategory(std::string_view code, int n) {
    const std::string_view language = code.substr(0, code.find('-'));
    if (language == "en") {
        const int ten = n % 10, hundred = n % 100;
        if (ten == 1 && hundred != 11) return "ordinal.one";
        if (ten == 2 && hundred != 12) return "ordinal.two";
        if (ten == 3 && hundred != 13) return "ordinal.few";
    }
    if (language == "fr" && n == 1) return "ordinal.one";
    return "ordinal.other";
}

}  // namespace

Language::Language(const StringTable& english, const StringTable& chosen) : code_(chosen.Code()) {
    const bool alone = &english == &chosen;
    for (const StringKey& key : StringKeys::All()) {
        if (const std::string* text = chosen.Find(key.key)) {
            texts_.emplace(key.key, *text);
            continue;
        }
        if (!key.fallsBackToEnglish) continue;  // the language's own "ordinal.other" stands in
        const std::string* fallback = english.Find(key.key);
        if (!fallback)
            throw engine::Error(english.Code() + ".json: " + key.key +
                                ": is missing (English holds every text: the other languages fall back to it)");
        texts_.emplace(key.key, *fallback);
        if (alone) continue;
        missing_.push_back(key.key);
        engine::Log::Warning(chosen.Code() + ".json: " + key.key + ": is missing; the English text is shown");
    }
}

Language Language::Load(const std::string& folder, const std::string& code) {
    const StringTable english = StringTable::Read(folder + "/" + kFallback + ".json");
    if (code == kFallback) return Language(english);
    const StringTable chosen = StringTable::Read(folder + "/" + code + ".json");
    return Language(english, chosen);
}

std::vector<std::string> Language::Available(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> codes;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json" && it->is_regular_file(error)) codes.push_back(it->path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

const std::string& Language::Text(std::string_view key) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    static thread_local std::string unknown;
    unknown = key;
    return unknown;
}

std::string Language::Format(std::string_view key, std::initializer_list<Argument> args) const {
    const std::string& text = Text(key);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string::npos) break;
        const auto close = text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string_view name(text.data() + open + 1, close - open - 1);
        auto arg = std::find_if(args.begin(), args.end(), [&](const Argument& a) { return a.first == name; });
        if (arg != args.end()) out += arg->second;
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string Language::Ordinal(int n) const {
    const std::string number = std::to_string(n);
    const char* category = OrdinalCategory(code_, n);
    if (texts_.find(category) == texts_.end()) category = "ordinal.other";
    return Format(category, {{"n", number}});
}

std::string Language::Number(long long n) const {
    const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string digits = std::to_string(magnitude);
    const std::string& group = Text("number.group");
    const std::string& from = Text("number.groupFrom");
    const std::size_t groupFrom = from.size() == 1 ? static_cast<std::size_t>(from[0] - '0') : 4;
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits.size() >= groupFrom) out += group;
        out += digits[i];
    }
    return out;
}

std::string Language::Decimal(double value, int decimals) const {
    decimals = std::clamp(decimals, 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string_view s(text);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    const auto point = s.find('.');
    long long whole = 0;
    std::from_chars(s.data(), s.data() + std::min(point, s.size()), whole);
    std::string out = negative ? "-" : "";
    out += Number(whole);
    if (point != std::string_view::npos) out += Text("number.decimal") + std::string(s.substr(point + 1));
    return out;
}

bool Language::ParseDecimal(std::string_view text, double& value) const {
    const std::string& group = Text("number.group");
    const std::string& mark = Text("number.decimal");
    // Without the language's mark a point is a decimal point, even where it separates thousands.
    const bool marked = !mark.empty() && text.find(mark) != std::string_view::npos;
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        if (!mark.empty() && text.substr(i, mark.size()) == mark) {
            plain += '.';
            i += mark.size();
        } else if (!group.empty() && (marked || group != ".") && text.substr(i, group.size()) == group) {
            i += group.size();  // 1 234,5 and 1,234.5 alike
        } else {
            plain += text[i++];
        }
    }
    if (plain.empty()) return false;
    double v = 0;
    if (!engine::FloatChars::ParseDouble(plain, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace content
