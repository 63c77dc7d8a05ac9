// snacksprint-levels: makes level files and plays them with bots before they ship.
//   snacksprint-levels generate --seed S --difficulty D [--out FILE]
//   snacksprint-levels check FILE...
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/LevelFile.h"
#include "content/ThemeFile.h"
#include "content/generator/LevelCheck.h"
#include "content/generator/LevelGenerator.h"
#include "content/generator/LevelWriter.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace {

struct Options {
    std::uint64_t seed = 1;
    float difficulty = 0.5f;
    std::string out;
    int tries = 50;
    int platforms = 0;
    bool unchecked = false;
    bool first = false;
    std::string theme;
    std::vector<std::string> files;
    std::string contentDir;
    content::LevelCheck::Settings check;
};

content::RaceContent LoadBase(const Options& o) {
    return content::RaceContent::Load(o.contentDir.empty() ? content::ContentDirectory() : o.contentDir);
}

bool Write(const std::string& path, const std::string& text) {
    if (path.empty()) return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "snacksprint-levels: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// The first candidate from the seed on that the bots find fair.
int Generate(const Options& o) {
    const content::RaceContent base = LoadBase(o);
    const float water = base.tuning.Float("Level", "waterLevel");
    for (int t = 0; t < o.tries; ++t) {
        const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(t);
        content::LevelData level = content::LevelGenerator::Generate(seed, o.difficulty, o.platforms);
        level.first = o.first;
        if (!o.theme.empty()) level.theme = o.theme;
        const std::string text = content::LevelWriter::ToJson(level);
        try {
            level = content::LevelFile::Parse(text, "seed " + std::to_string(seed));
            content::LevelFile::CheckWater(level, water);
            if (std::string why; !content::ThemeFile::Dress(level, base.themes, &why)) throw engine::Error(why);
        } catch (const engine::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            continue;
        }
        if (!o.unchecked) {
            const content::LevelVerdict v = content::LevelCheck::Check(level, base, o.check);
            std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(seed), v.Line().c_str());
            if (!v.Accepted()) continue;
        }
        return Write(o.out, text) ? 0 : 1;
    }
    std::fprintf(stderr, "snacksprint-levels: no fair level in %d seeds from %llu\n", o.tries,
                 static_cast<unsigned long long>(o.seed));
    return 1;
}

int Check(const Options& o) {
    const content::RaceContent base = LoadBase(o);
    const float water = base.tuning.Float("Level", "waterLevel");
    int refused = 0;
    for (const std::string& file : o.files) {
        content::LevelData level;
        try {
            level = content::LevelFile::Read(file);
            content::LevelFile::CheckWater(level, water);
            if (std::string why; !content::ThemeFile::Dress(level, base.themes, &why)) throw engine::Error(why);
        } catch (const engine::Error& e) {
            std::printf("%s: refused: %s\n", file.c_str(), e.what());
            ++refused;
            continue;
        }
        const content::LevelVerdict v = content::LevelCheck::Check(level, base, o.check);
        std::printf("%s: %s\n", file.c_str(), v.Line().c_str());
        std::fflush(stdout);
        refused += !v.Accepted();
    }
    return refused ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Makes Snack Sprint level files and checks that bots find them fair"};
    app.require_subcommand(1);
    app.add_option("--content-dir", o.contentDir, "Folder of the tuning values and names (default: the game's)");
    auto addCheckOptions = [&](CLI::App* cmd) {
        cmd->add_option("--seeds", o.check.seeds, "Bot seeds per bot")->check(CLI::Range(1, 100));
        cmd->add_option("--races", o.check.racesPerSeed, "Races in a row per bot and seed")->check(CLI::Range(1, 100));
        cmd->add_option("--level", o.check.levelNumber, "Play as this level number, from 0 (default: from the difficulty)")
            ->check(CLI::Range(0, 100000));
    };
    CLI::App* generate = app.add_subcommand("generate", "Write a level file from a seed and a difficulty");
    generate->add_option("--seed", o.seed, "Seed of the first candidate")->required();
    generate->add_option("--difficulty", o.difficulty, "0 (a first level) to 1 (the hardest)")
        ->required()
        ->check(CLI::Range(0.0f, 1.0f));
    generate->add_option("--out", o.out, "The level file to write (default: standard output)");
    generate->add_option("--platforms", o.platforms, "Moving platforms over the widest gaps")
        ->check(CLI::Range(0, content::LevelLimits::kMaxPlatforms));
    generate->add_option("--tries", o.tries, "Seeds tried before giving up")->check(CLI::Range(1, 10000));
    generate->add_flag("--unchecked", o.unchecked, "Write the first candidate without playing it");
    generate->add_flag("--first", o.first, "One of the levels played first, in file-name order");
    generate->add_option("--theme", o.theme, "Its theme, by name in themes.json (default meadow)");
    addCheckOptions(generate);
    CLI::App* check = app.add_subcommand("check", "Play level files with every bot; exit 1 when one is refused");
    check->add_option("files", o.files, "Level files")->required()->check(CLI::ExistingFile);
    addCheckOptions(check);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    engine::Log::SetConsoleEnabled(false);  // the races' own lines would drown the verdicts
    try {
        return generate->parsed() ? Generate(o) : Check(o);
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "snacksprint-levels: %s\n", e.what());
        return 1;
    }
}
