#include "content/LiveContent.h"

#include "content/Palette.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/ShopScreen.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalStateVariable.h"

namespace content {

namespace {

// Breaks a long message into lines the notice's box can hold.
std::string Wrapped(const std::string& text, std::size_t width = 64) {
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\n') lineStart = out.size();
        if (out.size() - lineStart >= width) {
            const std::size_t space = out.rfind(' ');
            if (space != std::string::npos && space > lineStart) {
                out[space] = '\n';
                lineStart = space + 1;
            }
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The levels, their themes and the tuning make the courses: a change of any of them makes
// the level templates again (the racers' names are given at every build).
bool ChangesCourses(const std::vector<std::string>& changed) {
    if (changed.empty()) return true;  // F5: everything may have changed
    for (const std::string& path : changed)
        if (StartsWith(path, "levels/") || path == "themes.json" || path == "tuning.json")
            return true;
    return false;
}

std::string List(const std::vector<std::string>& changed) {
    if (changed.empty()) return "everything (F5)";
    std::string list;
    for (std::size_t i = 0; i < changed.size() && i < 4; ++i) list += (i ? ", " : "") + changed[i];
    if (changed.size() > 4) list += " and " + std::to_string(changed.size() - 4) + " more";
    return list;
}

}  // namespace

LiveContent::LiveContent(engine::World& world, std::string folder, std::string language, int scene, bool poll)
    : world_(world), language_(std::move(language)), scene_(scene), folder_(std::move(folder)) {
    if (poll) watcher_.emplace(folder_);
}

void LiveContent::Update(float unscaledDeltaTime, bool reloadAsked) {
    sincePoll_ += unscaledDeltaTime;
    if (reloadAsked) {
        if (watcher_) watcher_->Poll();  // what F5 reads is the folder as it is now
        sincePoll_ = 0;
        Reload({});
    } else if (watcher_ && sincePoll_ >= kPollSeconds) {
        sincePoll_ = 0;
        const std::vector<std::string> changed = watcher_->Poll();
        if (!changed.empty()) Reload(changed);
    }
    if (noticeLeft_ > 0 && (noticeLeft_ -= unscaledDeltaTime) <= 0) {
        if (engine::Text* t = RaceScene::Refs(world_).ui.contentNotice.Get()) t->Owner().SetActive(false);
    }
    RebuildAtMenu();
}

void LiveContent::Reload(const std::vector<std::string>& changed) {
    RaceContent content;
    try {
        content = RaceContent::Load(folder_, language_);  // refuses a folder without a level to race
    } catch (const engine::Error& e) {
        Show(std::string("Content not reloaded, the game keeps what it had: ") + e.what(), true);
        return;
    }
    const bool inPlace = RaceScene::Restyle(world_, content);
    pendingCourses_ = pendingCourses_ || ChangesCourses(changed);
    pending_ = std::move(content);
    Show("Content reloaded: " + List(changed) +
             (inPlace ? "" : "; screens with new elements show from the menu"),
         false);
}

void LiveContent::RebuildAtMenu() {
    if (!pending_) return;
    const RaceAssets& a = RaceScene::Assets(world_);
    if (!a.state || !a.state->Is(game::GlobalStateType::MENU)) return;
    // Nor while the player looks through the shop: it would close under the finger.
    if (const ShopScreen* shop = RaceScene::Refs(world_).shop.Get(); shop && shop->IsOpen()) return;
    RaceScene::Replace(world_, std::move(*pending_), pendingCourses_);
    pending_.reset();
    pendingCourses_ = false;
    world_.LoadScene(scene_);
    engine::Log::Info("Race scene built again from the reloaded content");
    if (onRebuilt) onRebuilt();
    // The new interface shows the last news for as long as it had left.
    if (noticeLeft_ > 0) Show(notice_, false);
}

void LiveContent::Show(const std::string& notice, bool error) {
    if (notice != notice_) (error ? engine::Log::Error(notice) : engine::Log::Info(notice));
    notice_ = notice;
    noticeLeft_ = error ? 0 : kNoticeSeconds;  // an error stays until the next good reload
    if (engine::Text* t = RaceScene::Refs(world_).ui.contentNotice.Get()) {
        t->text = Wrapped(notice);
        const RaceContent& shown = RaceScene::Content(world_);
        const Palette fallback;
        const Palette& colours = shown.palette ? *shown.palette : fallback;
        t->color = colours.Colour(error ? "text.error" : "text");
        t->Owner().SetActive(true);
    }
}

}  // namespace content
