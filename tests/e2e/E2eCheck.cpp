// Checks of what a windowed game left behind, for the end-to-end scripts:
//
//   e2e_check save FILE LEVEL COINS     the save file holds this level and this many coins
//   e2e_check menu|race|finish PNG      the picture shows that stage's interface
//   e2e_check point SCREEN ELEMENT W H  where to tap the element in a W x H (9:16) window
//   e2e_check looks FILE LOOK           the looks file holds LOOK, bought and worn
//
// Which stage a picture was taken in is read from the game's log, not from its pixels: a
// race's course can look like any band of the menu. These checks read what each stage draws
// over the scene.
//
// Prints one line per check and exits 1 when any fails (2 on bad arguments or files).
//
// The pictures are read by their pixels at the places RaceUi lays its elements out on the
// 1080x1920 reference canvas, as fractions of the picture, so any 9:16 size will do.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "content/Content.h"
#include "content/ScreenFile.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooks.h"
#include "game/playerdata/PlayerData.h"

namespace {

struct Rgb {
    int r, g, b;
};

// An RGB picture, row 0 at the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

bool Load(const char* path, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &picture.width, &picture.height, &channels, 3);
    if (!data) {
        std::fprintf(stderr, "e2e_check: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return true;
}

// A box in fractions of the picture, from the top left.
struct Box {
    float x0, y0, x1, y1;
};

using Test = bool (*)(Rgb);

// The share of the box's pixels that pass `test`.
float Share(const Picture& p, Box b, Test test) {
    int x0 = static_cast<int>(b.x0 * p.width), x1 = static_cast<int>(b.x1 * p.width);
    int y0 = static_cast<int>(b.y0 * p.height), y1 = static_cast<int>(b.y1 * p.height);
    int pass = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++all;
            if (test(p.At(x, y))) ++pass;
        }
    return all ? static_cast<float>(pass) / static_cast<float>(all) : 0;
}

// In how many of `columns` equal slices of the box some pixel passes `test`: a line of
// text spreads over most of them, a stray blob over a few.
int ColumnsWith(const Picture& p, Box b, Test test, int columns) {
    int hit = 0;
    for (int c = 0; c < columns; ++c) {
        float w = (b.x1 - b.x0) / static_cast<float>(columns);
        Box slice{b.x0 + w * static_cast<float>(c), b.y0, b.x0 + w * static_cast<float>(c + 1), b.y1};
        if (Share(p, slice, test) > 0) ++hit;
    }
    return hit;
}

// The interface's colours (RaceUi): golds of the coin icon (its face, rim and star), white
// of the labels, greens of the claim button (its face and its darker lip). The finish backdrop is a dark colour at 92% cover: whatever lies under it
// comes out no brighter than 0.08 + 0.92 * 0.32 of full in any channel.
bool Gold(Rgb c) { return c.r > 200 && c.g >= 120 && c.g <= 235 && c.b < 140 && c.r - c.b > 110; }
bool White(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool ClaimGreen(Rgb c) { return c.g > 120 && c.g > c.r + 70 && c.g > c.b + 60; }
bool UnderBackdrop(Rgb c) { return c.r <= 110 && c.g <= 110 && c.b <= 110; }

// Inner part of the coin icon at the top right (76x76 units, centred 282 left of the right
// edge and 113 down from the top of the 1080 x 1920 layout): solid gold whatever the scene
// behind it.
const Box kCoinIcon{0.725f, 0.048f, 0.753f, 0.07f};
// The corners of the coin icon's square: a round coin leaves them to the backing behind.
const Box kCoinCorners[] = {{0.705f, 0.040f, 0.711f, 0.043f}, {0.767f, 0.040f, 0.773f, 0.043f},
                            {0.705f, 0.075f, 0.711f, 0.078f}, {0.767f, 0.075f, 0.773f, 0.078f}};
// A part of a screen file's element, from (x0, y0) to (x1, y1) in shares of its rectangle
// from its top left, as shares of a 9:16 picture (which shows the 1080 x 1920 reference
// canvas whole). The element's parents fill the canvas. Read when checked: the reader's
// tables are made by then.
Box PartOf(const char* screen, const char* element, Box part) {
    const content::ScreenData s = content::ScreenFile::Read(content::ContentDirectory() + "/ui/" + screen + ".json");
    const content::ScreenElement* e = s.Find(element);
    if (!e) return {0, 0, 0, 0};
    const float left = e->anchor.x * 1080 + e->at.x - e->pivot.x * e->size.x;
    const float top = 1920 - (e->anchor.y * 1920 + e->at.y + (1 - e->pivot.y) * e->size.y);
    return {(left + part.x0 * e->size.x) / 1080, (top + part.y0 * e->size.y) / 1920, (left + part.x1 * e->size.x) / 1080,
            (top + part.y1 * e->size.y) / 1920};
}
// The line "Tap to play": the middle of its label, where its glyphs lie.
Box TapToPlayLine() { return PartOf("menu", "TapToPlay", {0.2f, 0.14f, 0.8f, 0.86f}); }
// Two strips of the finish backdrop beside its labels and button, where nothing of the
// interface lies over it.
Box BackdropLeft() { return PartOf("finish", "Backdrop", {0.02f, 0.05f, 0.19f, 0.95f}); }
Box BackdropRight() { return PartOf("finish", "Backdrop", {0.81f, 0.05f, 0.98f, 0.95f}); }
// The two ends of the claim button, left and right of its label.
Box ClaimLeft() { return PartOf("finish", "ClaimButton", {0.1f, 0.25f, 0.23f, 0.78f}); }
Box ClaimRight() { return PartOf("finish", "ClaimButton", {0.77f, 0.25f, 0.9f, 0.78f}); }

class Checks {
public:
    void Expect(bool ok, const std::string& what, float measured) {
        std::printf("%s: %s (%.3f)\n", ok ? "ok" : "FAIL", what.c_str(), measured);
        if (!ok) failed_ = true;
    }
    int Status() const { return failed_ ? 1 : 0; }

private:
    bool failed_ = false;
};

void CoinIcon(const Picture& p, Checks& checks) {
    float gold = Share(p, kCoinIcon, Gold);
    checks.Expect(gold >= 0.9f, "gold coin icon at the top right", gold);
    float corners = 0;
    for (const Box& b : kCoinCorners) corners = std::max(corners, Share(p, b, Gold));
    checks.Expect(corners <= 0.2f, "a round coin icon: its square's corners are not gold", corners);
}

void TapToPlay(const Picture& p, Checks& checks) {
    const Box kTapToPlay = TapToPlayLine();
    float white = Share(p, kTapToPlay, White);
    // Glyphs cover part of their line, not all of it as a panel would.
    checks.Expect(white >= 0.04f && white <= 0.6f, "white \"Tap to play\" glyphs in the lower part", white);
    int columns = ColumnsWith(p, kTapToPlay, White, 10);
    checks.Expect(columns >= 8, "the glyphs run along the whole line", static_cast<float>(columns));
}

// The panel darkens both strips all over; the course can darken one in part (a shadow, a
// dark racer close by), never both whole, so the panel's absence is read the same way.
void Backdrop(const Picture& p, Checks& checks, bool shown) {
    float covered = std::min(Share(p, BackdropLeft(), UnderBackdrop), Share(p, BackdropRight(), UnderBackdrop));
    if (shown)
        checks.Expect(covered >= 0.97f, "dark finish panel in the middle", covered);
    else
        checks.Expect(covered < 0.97f, "no dark finish panel", covered);
}

void ClaimButton(const Picture& p, Checks& checks) {
    float green = std::min(Share(p, ClaimLeft(), ClaimGreen), Share(p, ClaimRight(), ClaimGreen));
    checks.Expect(green >= 0.9f, "green claim button", green);
}

int CheckPicture(const std::string& stage, const char* path) {
    Picture p;
    if (!Load(path, p)) return 2;
    Checks checks;
    std::printf("%s (%dx%d) as the %s\n", path, p.width, p.height, stage.c_str());
    float aspect = static_cast<float>(p.width) / static_cast<float>(p.height);
    checks.Expect(std::abs(aspect - 9.0f / 16.0f) < 0.01f, "a 9:16 picture", aspect);
    if (stage == "menu") {
        TapToPlay(p, checks);
        CoinIcon(p, checks);
        Backdrop(p, checks, false);
    } else if (stage == "race") {
        CoinIcon(p, checks);
        Backdrop(p, checks, false);
    } else {
        Backdrop(p, checks, true);
        ClaimButton(p, checks);
    }
    return checks.Status();
}

int CheckSave(const char* path, int level, int coins) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "e2e_check: no save file at %s\n", path);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    game::PlayerData data;
    std::string json;
    try {
        json = game::Base64Encoder::Decode(text.str());
        data = game::PlayerData::FromJson(json);
    } catch (const std::exception& e) {
        std::printf("FAIL: the save file is Base64 of the JSON record: %s\n", e.what());
        return 1;
    }
    std::printf("%s holds %s\n", path, json.c_str());
    Checks checks;
    checks.Expect(json == data.ToString(), "compact JSON in the record's own form", 0);
    checks.Expect(data.currentLevel == level, "currentLevel " + std::to_string(level),
                  static_cast<float>(data.currentLevel));
    checks.Expect(data.nbCoins == coins, "nbCoins " + std::to_string(coins), static_cast<float>(data.nbCoins));
    return checks.Status();
}

// The middle of a screen file's element as window pixels, "X Y".
int PrintPoint(const char* screen, const char* element, int width, int height) {
    const Box b = PartOf(screen, element, {0.5f, 0.5f, 0.5f, 0.5f});
    if (b.x0 == 0 && b.y0 == 0) {
        std::fprintf(stderr, "e2e_check: ui/%s.json has no element %s\n", screen, element);
        return 2;
    }
    std::printf("%d %d\n", static_cast<int>(b.x0 * static_cast<float>(width)), static_cast<int>(b.y0 * static_cast<float>(height)));
    return 0;
}

int CheckLooks(const char* path, const std::string& look) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "e2e_check: no looks file at %s\n", path);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    game::OwnedLooks looks;
    try {
        const std::string json = game::Base64Encoder::Decode(text.str());
        std::printf("%s holds %s\n", path, json.c_str());
        looks = game::OwnedLooks::FromJson(json);
    } catch (const std::exception& e) {
        std::printf("FAIL: the looks file is Base64 of its JSON record: %s\n", e.what());
        return 1;
    }
    Checks checks;
    checks.Expect(looks.Owns(look), look + " owned", static_cast<float>(looks.owned.size()));
    checks.Expect(looks.worn == look, look + " worn", 0);
    return checks.Status();
}

int Usage() {
    std::fputs("usage: e2e_check save FILE LEVEL COINS | e2e_check menu|race|finish PNG |\n"
               "       e2e_check point SCREEN ELEMENT W H | e2e_check looks FILE LOOK\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string what = argv[1];
    if (what == "save" && argc == 5) return CheckSave(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (what == "point" && argc == 6) return PrintPoint(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (what == "looks" && argc == 4) return CheckLooks(argv[2], argv[3]);
    if ((what == "menu" || what == "race" || what == "finish") && argc == 3) return CheckPicture(what, argv[2]);
    return Usage();
}
