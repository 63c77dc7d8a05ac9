// Fuzzes the tuning loader: the input bytes are read as tuning.json. The loader either
// refuses them with an engine::Error or every value of the table reads back finite and
// inside its range, in the type the game uses.
//
// Build and run with scripts/fuzz.sh.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Tuning.h"
#include "content/TuningTable.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using namespace content;
using Kind = TuningValue::Kind;

namespace {

void Check(bool condition, const TuningValue& v, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "tuning loader check failed: %s: %s\n", v.Name().c_str(), what);
    std::abort();
}

bool In(float x, const TuningValue& v) { return std::isfinite(x) && x >= v.min && x <= v.max; }

void CheckValue(const Tuning& t, const TuningValue& v) {
    const char *s = v.section, *k = v.key;
    switch (v.kind) {
        case Kind::NUMBER: Check(In(t.Float(s, k), v), v, "number in range"); break;
        case Kind::WHOLE: Check(t.Int(s, k) >= v.min && t.Int(s, k) <= v.max, v, "whole number in range"); break;
        case Kind::FLAG: (void)t.Bool(s, k); break;
        case Kind::PAIR: {
            engine::Vec2 p = t.Vec2(s, k);
            Check(In(p.x, v) && In(p.y, v), v, "pair in range");
            Check(!v.ordered || p.x <= p.y, v, "pair in order");
            break;
        }
        case Kind::POINT: {
            engine::Vec3 p = t.Vec3(s, k);
            Check(In(p.x, v) && In(p.y, v) && In(p.z, v), v, "point in range");
            break;
        }
        case Kind::TEXT: Check(!t.Text(s, k).empty(), v, "text not empty"); break;
        case Kind::COLORS: {
            auto colors = t.Colors(s, k);
            Check(colors.size() >= v.min && colors.size() <= v.max, v, "colour count");
            for (const engine::Color& c : colors)
                for (float x : {c.r, c.g, c.b, c.a}) Check(std::isfinite(x) && x >= 0 && x <= 1, v, "colour from 0 to 1");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tuning tuning;
    try {
        tuning = Tuning::Parse(text, "tuning.json");
    } catch (const engine::Error&) {
        return 0;  // refused with a message: a promise kept
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Parse threw something else than a refusal: %s\n", e.what());
        std::abort();
    }
    for (const TuningValue& v : TuningTable::All()) CheckValue(tuning, v);
    return 0;
}
