#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct Options {
    bool headless = false;        // no window: races run with the autopilot
    int races = 1;                // headless races to play in a row
    std::string dataDir;          // folder of the save file; empty = the platform's
    std::optional<std::uint32_t> seed;  // seeds the shared random generator
    int printLevels = -1;         // >= 0: print the template of levels 0..n-1 and exit
    std::string screenshot;       // write a PNG of a frame here
    std::string screenshots;      // pictures of the race's stages and moments here (see StageShots)
    int width = 540;              // window or screenshot size, pixels
    int height = 960;
    int frames = 0;               // with a window: quit after this many frames (0 = never)
    bool autopilot = false;       // with a window: the autopilot plays through injected input
    bool holdClaim = false;       // with the autopilot in a window: it never claims the reward
    int quitAfterRaces = 0;       // with a window: quit once this many races are over (0 = never)
    bool logStates = false;       // log every change of the global game state
    bool logFrames = false;       // with a window: log the frame times once a second
    std::string contentDir;       // level files and tuning; empty = the shipped content
    bool watch = false;           // with a window: reload the content folder when its files change
    bool quiet = false;           // the console shows results, warnings and errors only
    std::string player = "autopilot";  // headless: the bot that plays (autopilot, idle, restless, one-sided, shopper)
    bool stats = false;           // headless: print the balance report after the races
    std::string statsJson;        // headless: write the balance report as JSON to this file
    std::string language;         // a string table's code; empty: the device's language (headless: English)
    // Headless: step what only shows (poses, particles, labels) even with no picture asked
    // for; not in --help, for the check that it changes nothing.
    bool fullPresentation = false;
};

struct ParseResult {
    std::optional<Options> options;  // empty: exit with `exitCode` after printing `message`
    int exitCode = 0;
    std::string message;
    std::vector<std::string> ignored;  // words of a page's address that name no option
};

// Where the words come from. A page's address becomes the command line (?seed=7 is
// --seed=7), and shared links carry words of their own (fbclid, utm_source, ref, ...): those
// are ignored there, while a shell's unknown word is a mistake to be told.
enum class ArgumentSource { SHELL, ADDRESS };

// Bad or missing arguments give a usage message and exit status 2; --help gives 0.
ParseResult ParseCommandLine(int argc, const char* const* argv, ArgumentSource source = ArgumentSource::SHELL);

// The line a page's console shows for an ignored address word ("--fbclid=IwAR0" names fbclid).
std::string IgnoredWordLine(const std::string& word);

}  // namespace app
