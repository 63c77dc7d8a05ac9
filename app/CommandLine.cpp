#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

namespace {

// A whole number from min to max, with a message that says so when the value is not one.
CLI::Validator WholeNumber(long long min, long long max) {
    const std::string expected = "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // CLI11 takes an empty return as accepted and other text as the error message. The limits and
    // the message are captured by value because the validator outlives this call.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            std::size_t used = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                // stoll throws when there is no number at the start or it does not fit a long
                // long; a used count of 0 sends both cases to the refusal below.
                used = 0;
            }
            // stoll stops at the first character that is not a digit, so the length is compared
            // too: "12abc" gives 12 with 2 of 5 characters used and is refused.
            if (used == 0 || used != text.size() || value < min || value > max) return expected + ", not \"" + text + "\"";
            return "";
        },
        expected, "WHOLE");
}

// An empty dataDir in Options means the default folder, so an empty text given on purpose is
// refused rather than taken for that default.
const CLI::Validator kFolderName(
    [](std::string& text) -> std::string { return text.empty() ? "expects a folder, not an empty text" : ""; },
    "FOLDER", "FOLDER");

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv, ArgumentSource source) {
    Options o;
    CLI::App cli{"Snack Sprint: a racing game where every bite counts.", "snacksprint"};
    CLI::Option* headless = cli.add_flag("--headless", o.headless, "Run without a window: the autopilot plays and results are printed");
    cli.add_option("--races", o.races, "Headless races to play in a row")->check(WholeNumber(1, 100000));
    cli.add_option("--data-dir", o.dataDir, "Folder of the save file (default: the user's data folder)")
        ->check(kFolderName);
    std::uint32_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random generator")
                           ->check(WholeNumber(0, 4294967295LL));
    cli.add_option("--print-levels", o.printLevels, "Print the level template of levels 0..N-1 and exit")
        ->check(WholeNumber(0, 1000000));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame to this file");
    cli.add_option("--screenshots", o.screenshots, "Write menu.png, settings.png, race.png and finish.png of the first race, then flight.png, splash.png, claim.png and silhouette.png, to this folder");
    cli.add_option("--width", o.width, "Window or screenshot width in pixels")->check(WholeNumber(16, 8192));
    cli.add_option("--height", o.height, "Window or screenshot height in pixels")->check(WholeNumber(16, 8192));
    cli.add_option("--frames", o.frames, "Quit after this many frames")->check(WholeNumber(0, 100000000));
    cli.add_flag("--autopilot", o.autopilot, "With a window: the autopilot plays, as in a headless race");
    cli.add_flag("--hold-claim", o.holdClaim,
                 "With --autopilot: never claim the reward, staying on the finish screen until the game is closed");
    cli.add_option("--quit-after-races", o.quitAfterRaces,
                   "With a window: quit once this many races are over and the next menu is up")
        ->check(WholeNumber(1, 100000));
    cli.add_flag("--log-states", o.logStates, "Log each change of the game state (Menu, InGame, Finish, ...)");
    cli.add_flag("--log-frames", o.logFrames,
                 "With a window: log the frame time (median, 95th percentile) and draw calls once a second");
    cli.add_option("--content-dir", o.contentDir, "Folder of level files and tuning values");
    cli.add_flag("--watch", o.watch,
                 "With a window: show changes of the content folder's files while the game runs (F5 reloads at once)")
        ->excludes(headless);
    cli.add_flag("--quiet", o.quiet, "Print only the results, warnings and errors");
    cli.add_option("--player", o.player,
                   "Headless: who plays the races (autopilot, idle, restless, one-sided; shopper plays as the "
                   "autopilot and after each claim buys the cheapest look it can afford and wears it)")
        ->check(CLI::IsMember({"autopilot", "idle", "restless", "one-sided", "shopper"}));
    cli.add_flag("--stats", o.stats, "Headless: print a balance report of the races, per level and in total, and the looks bought and unlocked");
    cli.add_option("--stats-json", o.statsJson, "Headless: write the balance report as JSON to this file");
    cli.add_option("--language", o.language,
                   "The language of the game's words, by its table's code (en, fr, de, es, pt-BR, it; default: the device's)");
    cli.add_flag("--full-presentation", o.fullPresentation)->group("");  // hidden from --help

    if (source == ArgumentSource::ADDRESS) cli.allow_extras();

    ParseResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("snacksprint: ") + e.what() + "\n\n" + cli.help();
        return result;
    }
    if (source == ArgumentSource::ADDRESS) result.ignored = cli.remaining();
    if (seedOption->count() > 0) o.seed = seed;
    result.options = o;
    return result;
}

std::string IgnoredWordLine(const std::string& word) {
    std::size_t start = word.find_first_not_of('-');
    if (start == std::string::npos) start = word.size();
    const std::string name = word.substr(start, word.find('=', start) - start);
    return "Address word \"" + name + "\" ignored: the game has no such option";
}

}  // namespace app
