#include "GameRunner.h"

#include <cstdio>

#include "FrameworkDemo.h"
#include "content/Content.h"
#include "content/RaceRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/Storage.h"
#include "game/race/LevelsController.h"

namespace app {

namespace {

std::string ContentDir(const Options& o) { return o.contentDir.empty() ? content::ContentDirectory() : o.contentDir; }

int PrintLevels(const Options& o) {
    engine::World world;
    content::RaceContent race = content::RaceContent::Load(ContentDir(o));
    int scene = content::RaceScene::Register(world, std::move(race));
    world.LoadSceneNow(scene);
    auto* levels = content::RaceScene::Refs(world).levels.Get();
    for (int i = 0; i < o.printLevels; ++i) {
        const engine::SceneObject* t = levels ? levels->TemplateForLevel(i) : nullptr;
        std::printf("%d %s\n", i, t ? t->Name().c_str() : "");
    }
    return 0;
}

int RunHeadless(const Options& o) {
    content::RaceContent race = content::RaceContent::Load(ContentDir(o));
    if (race.levels.empty()) {
        std::fprintf(stderr, "snacksprint: no level could be read from %s/levels\n", ContentDir(o).c_str());
        return 1;
    }
    engine::World world;
    content::RaceRunner runner(world, std::move(race));
    for (int i = 0; i < o.races; ++i) {
        content::RaceResult r = runner.PlayOne();
        std::printf("Race %d: %s", i + 1, content::Describe(r).c_str());
        std::fflush(stdout);
    }
    std::printf("Save file: %s\n", runner.SaveFilePath().c_str());
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.quiet) engine::Log::SetConsoleEnabled(false);
    if (!options.dataDir.empty()) engine::Storage::Default().SetPersistentDataPath(options.dataDir);
    if (options.printLevels >= 0) return PrintLevels(options);
    return RunHeadless(options);
}

}  // namespace app
