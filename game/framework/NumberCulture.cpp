/*
 * Keeps one culture in a function-local static that is overwritten in place, so references
 * returned by Current see later changes.
 */
#include "game/framework/NumberCulture.h"

#include <utility>

namespace game {

namespace {
NumberCulture& TheCurrent() {
    static NumberCulture current;
    return current;
}
}  // namespace

const NumberCulture& NumberCulture::Current() { return TheCurrent(); }

void NumberCulture::SetCurrent(NumberCulture culture) { TheCurrent() = std::move(culture); }

}  // namespace game
