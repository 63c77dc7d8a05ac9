#include "GameRunner.h"

#include "BrowserProbe.h"
#include "DataFolderLock.h"
#include "StageShots.h"
#include "StartupClock.h"
#include "StopSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "content/Autopilot.h"
#include "content/BalanceReport.h"
#include "content/Content.h"
#include "content/Language.h"
#include "content/LanguageChoice.h"
#include "content/LiveContent.h"
#include "engine/input/Input.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/ReadOnlyStorage.h"
#include "engine/services/Services.h"
#include "engine/services/Storage.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/NumberCulture.h"
#include "game/framework/ValueText.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/race/CoinsController.h"
#include "game/race/LevelsController.h"
#include "platform/AudioOutput.h"
#include "platform/FrameLoop.h"
#include "platform/GamepadHaptics.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserHaptics.h"
#endif
#include "platform/HeadlessContext.h"
#include "platform/PreferredLocales.h"
#include "platform/Renderer.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"

namespace app {

namespace {

// The scene's multisampling where the pixel budget leaves room for it.
constexpr int kSceneSamples = 4;

int PixelBudget(const content::RaceContent& race) { return race.tuning.Int("Render", "pixelBudget"); }

// A renderer draws the scene as the window does: within the budget, multisampled where it fits.
void DrawLikeTheWindow(platform::Renderer& renderer, int pixelBudget) {
    renderer.SetPixelBudget(pixelBudget);
    renderer.SetSamples(kSceneSamples);
}

std::string ContentDir(const Options& o) { return o.contentDir.empty() ? content::ContentDirectory() : o.contentDir; }

// The language the game speaks: --language's, else the device's; printed results are in
// English, so that they read alike wherever they are made.
std::string LanguageOf(const Options& o, const std::string& contentDir) {
    if (!o.language.empty()) return o.language;
    if (o.headless || o.printLevels >= 0) return content::Language::kFallback;
    std::vector<std::string> preferred =
        content::LanguageChoice::FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
    for (std::string& locale : platform::PreferredLocales()) preferred.push_back(std::move(locale));
    return content::LanguageChoice::Choose(preferred, content::Language::Available(content::StringsDirectory(contentDir)));
}

// The content, checked before anything is built; a refusal is told and ends the run with 1.
std::optional<content::RaceContent> LoadContent(const Options& o) {
    try {
        const std::string dir = ContentDir(o);
        content::RaceContent race = content::RaceContent::Load(dir, LanguageOf(o, dir));
        game::NumberCulture::SetCurrent(race.language->Culture());  // what the debug panel's fields read
        return race;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snacksprint: %s\n", e.what());
        return std::nullopt;
    }
}

// The folder of --screenshots is made before the race, so that a bad one is refused at once.
bool PrepareShotFolder(const StageShots& stages, const Options& o) {
    std::string error;
    if (stages.Prepare(&error)) return true;
    std::fprintf(stderr, "snacksprint: --screenshots %s: %s\n", o.screenshots.c_str(), error.c_str());
    return false;
}

// A --screenshot that could never be written is refused before the race, as --screenshots
// is: the folder it names must exist, and the path must not be a folder itself.
bool CheckShotPath(const Options& o) {
    if (o.screenshot.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path(o.screenshot);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const char* problem = nullptr;
    if (fs::is_directory(path, error))
        problem = "is a folder, not a file";
    else if (!path.has_filename())
        problem = "names no file";
    else if (!fs::is_directory(folder, error))
        problem = "its folder does not exist";
    if (!problem) return true;
    std::fprintf(stderr, "snacksprint: --screenshot %s: %s\n", o.screenshot.c_str(), problem);
    return false;
}

// Closing the game on the finish screen keeps the reward, counted in and saved as the
// claim would.
void KeepRewardAtClose(engine::World& world) {
    game::CoinsController* coins = nullptr;
    for (auto& object : world.ActiveScene().Objects())
        if (!coins) coins = object->GetComponent<game::CoinsController>();
    if (!coins || !coins->KeepUnclaimedReward()) return;
    const content::RaceAssets& a = content::RaceScene::Assets(world);
    engine::Log::Info("Closed on the finish screen: the reward of " + std::to_string(a.nbCoinsToClaim->Value()) +
                      " coins is kept, coins " + std::to_string(a.nbCoins->Value()));
}

// Raised by the frame hook when a stop signal has come: the races end between two frames.
struct Stopped {
    int signal;
};

// The save controller's word on the last save, for the summary.
std::string SaveSummary(engine::World& world, const std::string& path) {
    for (auto& obj : world.PersistentScene().Objects())
        if (auto* c = obj->GetComponent<game::PlayerDataController>())
            if (!c->SaveError().empty()) return "could not be written (" + c->SaveError() + ")";
    return path;
}

// With --log-states every change of the game state is logged from here on, after a line
// with the state it starts from (set when the scene's assets were made).
void LogStates(engine::World& world, const Options& o) {
    if (!o.logStates) return;
    game::GlobalStateVariable& state = *content::RaceScene::Assets(world).state;
    state.logOnChange = true;
    engine::Log::Info(state.Name() + " is " + game::ValueText(state.Value()));
}

// Counts the races that are over, each one a return to the menu from the finish or from a
// lost race, and says when to quit: `races` are over and the next menu has been up a moment.
class RaceTally {
public:
    explicit RaceTally(int races) : races_(races) {}

    bool Update(engine::World& world, float dt) {
        const game::GlobalStateVariable& state = *content::RaceScene::Assets(world).state;
        const void* now = state.Value().Get();
        if (now != last_) {
            bool over = state.Is(game::GlobalStateType::MENU) && last_ != nullptr;
            last_ = now;
            inState_ = 0;
            if (over) {
                ++over_;
                content::RaceAssets& a = content::RaceScene::Assets(world);
                engine::Log::Info("Race " + std::to_string(over_) + " over: next level " +
                                  std::to_string(a.currentLevel->Value() + 1) + ", coins " +
                                  std::to_string(a.nbCoins->Value()));
            }
            return false;
        }
        inState_ += dt;
        return races_ > 0 && over_ >= races_ && state.Is(game::GlobalStateType::MENU) && inState_ >= kMenuSettle;
    }

private:
    static constexpr float kMenuSettle = 0.5f;  // seconds of the next menu on screen before quitting
    int races_;
    int over_ = 0;
    const void* last_ = nullptr;
    float inState_ = 0;
};

// Levels to play: at least one, and one to shuffle after the levels played first (without
// it there is no level after them).
bool CheckPlayable(const content::RaceContent& race, const Options& o) {
    const std::string folder = ContentDir(o) + "/levels";
    if (race.levels.empty()) {
        std::fprintf(stderr, "snacksprint: no level could be read from %s\n", folder.c_str());
        return false;
    }
    const bool anyShuffled =
        std::any_of(race.levels.begin(), race.levels.end(), [](const content::LevelData& l) { return !l.first; });
    if (!anyShuffled) {
        std::fprintf(stderr,
                     "snacksprint: every level in %s is marked \"first\": at least one level without it is needed "
                     "to play after them\n",
                     folder.c_str());
        return false;
    }
    return true;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "snacksprint: cannot write %s\n", path.c_str());
    return ok;
}

int PrintLevels(const Options& o) {
    std::optional<content::RaceContent> race = LoadContent(o);
    if (!race) return 1;
    engine::World world;
    int scene = content::RaceScene::Register(world, std::move(*race));
    world.LoadSceneNow(scene);
    auto* levels = content::RaceScene::Refs(world).levels.Get();
    for (int i = 0; i < o.printLevels; ++i) {
        const engine::SceneObject* t = levels ? levels->TemplateForLevel(i) : nullptr;
        std::printf("%d %s\n", i, t ? t->Name().c_str() : "");
    }
    return 0;
}

// A whole number with a comma between thousands: 54828 is "54,828".
std::string WithThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

// Pictures without a window: one headless context and renderer, made at the first picture.
class HeadlessCamera {
public:
    explicit HeadlessCamera(int pixelBudget) : pixelBudget_(pixelBudget) {}

    bool Shoot(engine::World& world, const Options& o, const std::string& path) {
        std::string error;
        if (!context_ && contextError_.empty()) {
            context_ = platform::HeadlessContext::Create(&contextError_);
            if (context_) {
                renderer_ = std::make_unique<platform::Renderer>();
                DrawLikeTheWindow(*renderer_, pixelBudget_);
                renderer_->SetWater(content::RaceScene::Assets(world).waterLevel->Value() + 0.6f);
            } else if (contextError_.empty()) {
                contextError_ = "no headless graphics";
            }
        }
        if (!renderer_) error = contextError_;
        if (renderer_ && platform::Screenshot::Write(world, *renderer_, o.width, o.height, path, &error)) return true;
        engine::Log::Error("No screenshot: " + error);
        return false;
    }

private:
    int pixelBudget_;
    std::unique_ptr<platform::HeadlessContext> context_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::string contextError_;  // why no context could be made; it is not tried again
};

int RunHeadless(const Options& o) {
    std::optional<content::RaceContent> race = LoadContent(o);
    if (!race || !CheckPlayable(*race, o)) return 1;
    // The pictures' shape is the screen's: the camera and the interface take its class.
    engine::Screen::SetSize(o.width, o.height);
    engine::World world;
    // Nobody sees a run that takes no picture: what only shows rests, and the races come out
    // the same (--full-presentation steps it all the same, to show that they do).
    world.SetSeen(!o.screenshot.empty() || !o.screenshots.empty() || o.fullPresentation);
    HeadlessCamera camera(PixelBudget(*race));
    StageShots stages(o.screenshots, [&](const std::string& path) { return camera.Shoot(world, o, path); });
    if (!PrepareShotFolder(stages, o)) return 2;
    content::RaceRunner::Settings settings;
    settings.style = content::ParsePlayStyle(o.player).value_or(content::PlayStyle::AUTOPILOT);
    settings.shop = o.player == "shopper";  // plays as the autopilot
    settings.botSeed = o.seed.value_or(1);
    content::RaceRunner runner(world, std::move(*race), settings);
    content::BalanceReport report;
    LogStates(world, o);
    // Pictures only when asked for, each tried once: a failure is told once, not every frame.
    const std::string& shot = o.screenshot;
    bool shotTried = shot.empty(), shotTaken = false;
    // What the run simulated, for reading its speed against: every frame, menus included.
    long long frames = 0;
    double simulated = 0;
    runner.SetFrameHook([&](float dt) {
        ++frames;
        simulated += dt;
        stages.Update(world, dt);
        if (int signal = StopSignal::Received()) throw Stopped{signal};
    });
    // For the splash picture, once the first race is over: the player dropped into the sea
    // beside the course, as a fall from a gap would, 10, 20 and 30 s into a race (right,
    // left, right: beside a bend the sea may be on one side only) until a splash is seen.
    auto dropForSplash = [&](float t) {
        const int tries = static_cast<int>(t / 10);
        if (tries < 1 || tries > 3 || t - 1.0f / 60.0f >= static_cast<float>(tries) * 10 || !stages.NeedsSplash()) return;
        engine::SceneObject* player = content::RaceScene::Refs(world).player.Get();
        auto* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
        const float side = tries % 2 == 1 ? 1.0f : -1.0f;
        if (body) body->SetPosition(player->GetTransform().Position() + player->GetTransform().Right() * (14.0f * side));
    };
    try {
        for (int i = 0; i < o.races; ++i) {
            bool last = i + 1 == o.races;
            content::RaceResult r = runner.PlayOne(240, [&](float t) {
                // A picture of the last race once it is well under way.
                if (last && !shotTried && t >= 8) {
                    shotTried = true;
                    shotTaken = camera.Shoot(world, o, shot);
                }
            });
            std::printf("Race %d: %s%s", i + 1, content::Describe(r).c_str(), content::DescribeTimeLimit(r).c_str());
            std::fflush(stdout);
            report.Add(r);
        }
    } catch (const Stopped& stop) {
        KeepRewardAtClose(world);
        std::printf("Stopped by signal %d\nSave file: %s\n", stop.signal, SaveSummary(world, runner.SaveFilePath()).c_str());
        return 128 + stop.signal;
    }
    if (o.stats) std::printf("Balance over %d races:\n%s", o.races, report.Text().c_str());
    if (!o.statsJson.empty() && !WriteText(o.statsJson, report.Json())) return 1;
    for (int extra = 0; !stages.Done() && !o.screenshots.empty() && extra < 4; ++extra)
        runner.PlayOne(240, dropForSplash);
    stages.ShootShop(world, [&] { world.Tick(1.0f / 60.0f); });
    std::printf("Simulated %s s in %s frames\n", WithThousands(std::llround(simulated)).c_str(),
                WithThousands(frames).c_str());
    std::printf("Save file: %s\n", SaveSummary(world, runner.SaveFilePath()).c_str());
    if (shotTaken) std::printf("Screenshot: %s\n", shot.c_str());
    return 0;
}

// The game in a window, one frame at a time: the frame loop is the platform's (a loop on
// the desktop, the browser's animation frames in a page).
class WindowedGame {
public:
    // `race` has been found playable; `startup` has timed its loading.
    WindowedGame(const Options& o, content::RaceContent race, StartupClock startup)
        : o_(o),
          startup_(std::move(startup)),
          window_(WindowOptions(o)),
          stages_(o.screenshots, [this](const std::string& path) {
              std::string error;
              if (platform::Screenshot::Write(world_, renderer_, o_.width, o_.height, path, &error)) return true;
              engine::Log::Error("No screenshot: " + error);
              return false;
          }),
          tally_(o.quitAfterRaces) {
#ifdef __EMSCRIPTEN__
        engine::Services::Install(std::make_unique<platform::BrowserHaptics>());
#else
        engine::Services::Install(std::make_unique<platform::GamepadHaptics>());
#endif
        DrawLikeTheWindow(renderer_, PixelBudget(race));
        window_.Frames().SetLogging(o.logFrames);
        int scene = content::RaceScene::Register(world_, std::move(race));
        world_.LoadSceneNow(scene);
        LogStates(world_, o);
        renderer_.SetWater(content::RaceScene::Assets(world_).waterLevel->Value() + 0.6f);
#ifndef __EMSCRIPTEN__
        // F5 reads the content folder again in any window; --watch also looks for changes.
        const std::string dir = ContentDir(o);
        live_ = std::make_unique<content::LiveContent>(world_, dir, LanguageOf(o, dir), scene, o.watch);
        live_->onRebuilt = [this] { renderer_.SetWater(content::RaceScene::Assets(world_).waterLevel->Value() + 0.6f); };
        if (o.watch) engine::Log::Info("Watching " + dir + " for changes (F5 reloads at once)");
#endif
        // The autopilot's fingers go in beside the window's mouse and touches (other finger ids).
        if (o.autopilot) pilot_ = std::make_unique<content::Autopilot>(world_);
        if (pilot_) pilot_->holdClaim = o.holdClaim;
        BrowserProbe::Watch(&world_);
#ifdef __EMSCRIPTEN__
        // A phone's page goes out of sight before it is closed, and may never come back.
        emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* game) -> EM_BOOL {
            if (e->hidden) KeepRewardAtClose(static_cast<WindowedGame*>(game)->world_);
            return EM_FALSE;
        });
#endif
        startup_.Mark("scene");
    }
    ~WindowedGame() {
#ifdef __EMSCRIPTEN__
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
#endif
        BrowserProbe::Watch(nullptr);
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // One frame; false once the game is over.
    bool Frame() {
        if (!window_.RunFrame(world_, renderer_, &audio_)) return false;
        if (++frame_ == 1) {
            startup_.Mark("first frame");
            engine::Log::Info(startup_.Line());
        }
        const float dt = world_.GetTime().UnscaledDeltaTime();
        if (live_) live_->Update(dt, engine::Input::GetKeyDown(engine::KeyCode::F5));
        stages_.Update(world_, dt);
        if (o_.frames > 0 && frame_ >= o_.frames) return false;
        if (tally_.Update(world_, dt)) return false;
        // RunFrame ticks the world itself, so the pilot plays between two frames: what it
        // injects now is read by the next frame's tick, as a finger's events would be.
        if (pilot_) pilot_->Step(dt);
        return true;
    }

    void Finish() {
        KeepRewardAtClose(world_);
        if (!o_.screenshot.empty()) {
            std::string error;
            if (!platform::Screenshot::Write(world_, renderer_, o_.width, o_.height, o_.screenshot, &error))
                engine::Log::Error("No screenshot: " + error);
        }
        engine::Log::Info("Game over after " + std::to_string(frame_) + " frames");
    }

private:
    static platform::Window::Options WindowOptions(const Options& o) {
        platform::Window::Options wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.samples = kSceneSamples;
        return wo;
    }

    Options o_;
    StartupClock startup_;
    platform::Window window_;
    StartupClock::Step windowMade_{startup_, "window"};
    platform::Renderer renderer_;
    StartupClock::Step rendererMade_{startup_, "renderer"};
    platform::AudioOutput audio_;
    StartupClock::Step soundMade_{startup_, "sound"};
    engine::World world_;
    StageShots stages_;
    std::unique_ptr<content::Autopilot> pilot_;
    std::unique_ptr<content::LiveContent> live_;  // the content folder read again while it runs
    RaceTally tally_;
    int frame_ = 0;
};

int RunWindowed(const Options& o) {
    StartupClock startup;
    if (!PrepareShotFolder(StageShots(o.screenshots, {}), o)) return 2;
    std::optional<content::RaceContent> race = LoadContent(o);
    if (!race || !CheckPlayable(*race, o)) return 1;
    startup.Mark("content");
    auto game = std::make_shared<WindowedGame>(o, std::move(*race), std::move(startup));
    platform::FrameLoop::Run([game] { return game->Frame(); }, [game] { game->Finish(); });
    return 0;
}

// --language must name a string table of the content folder.
bool KnownLanguage(const Options& o) {
    if (o.language.empty()) return true;
    const std::vector<std::string> available = content::Language::Available(content::StringsDirectory(ContentDir(o)));
    if (std::find(available.begin(), available.end(), o.language) != available.end()) return true;
    std::string list;
    for (const std::string& code : available) list += (list.empty() ? "" : ", ") + code;
    std::fprintf(stderr, "snacksprint: --language %s: there is no string table of that code (%s)\n", o.language.c_str(),
                 list.c_str());
    return false;
}

}  // namespace

int RunGame(const Options& options) {
    if (!KnownLanguage(options)) return 2;
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.quiet) engine::Log::SetConsoleQuiet(true);
    if (!options.dataDir.empty()) engine::Storage::Default().SetPersistentDataPath(options.dataDir);
    if (options.printLevels < 0 && !CheckShotPath(options)) return 2;
#ifndef __EMSCRIPTEN__
    // A second copy on the same folder would break the first one's save: it only reads.
    DataFolderLock lock;
    static std::optional<engine::ReadOnlyStorage> readOnly;
    const std::string folder = engine::Storage::Default().PersistentDataPath();
    if (lock.Take(folder) == DataFolderLock::Result::HELD_BY_ANOTHER) {
        if (options.headless) {
            std::fprintf(stderr, "snacksprint: another Snack Sprint is using %s\n", folder.c_str());
            return 1;
        }
        readOnly.emplace(engine::Storage::Current());
        engine::Storage::SetCurrent(&*readOnly);
        engine::Log::Warning("another Snack Sprint is using " + folder + ": playing without saving");
    }
#endif
    if (options.printLevels >= 0) return PrintLevels(options);
    if (options.headless) {
        StopSignal::Install();
        return RunHeadless(options);
    }
    try {
        return RunWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snacksprint: %s; try --headless\n", e.what());
        return 1;
    }
}

}  // namespace app
