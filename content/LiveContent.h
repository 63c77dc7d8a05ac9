#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentWatcher.h"
#include "content/scenes/RaceScene.h"

namespace engine {
class World;
}

namespace content {

// A content folder changed while the game runs, shown without a restart: every change (seen
// by polling the folder, or asked for with F5) reads the whole folder again. A folder that no
// longer loads is reported on screen and in the log, and the game keeps its last good content.
// Good content restyles the interface at once (places, words, colours of screens that kept
// their elements) and is built into the race scene the next time the game is at the menu
// (before a race starts and after one is over) with the shop closed: new tuning plays from
// the next race, new levels from the next time they are built, and no race in progress is lost.
class LiveContent {
public:
    static constexpr float kPollSeconds = 0.5f;
    static constexpr float kNoticeSeconds = 6;  // how long the news of a good reload shows

    // `scene` is the race scene's build index, `language` the string table's code in use;
    // without `poll` only a reload asked for reads the folder.
    LiveContent(engine::World& world, std::string folder, std::string language, int scene, bool poll = true);

    // Called once a frame, outside the world's tick, with the frame's real time: polls the
    // folder now and then and rebuilds the scene when it may. `reloadAsked`: F5 was pressed.
    void Update(float unscaledDeltaTime, bool reloadAsked);
    // Reads the folder now.
    void Reload(const std::vector<std::string>& changed);

    // Called after the scene was built again from new content.
    std::function<void()> onRebuilt;
    // The last news: "Content reloaded: ui/menu.json" or why the folder was refused.
    const std::string& Notice() const { return notice_; }
    bool Waiting() const { return pending_.has_value(); }  // new content waits for the menu

private:
    void Show(const std::string& notice, bool error);
    void RebuildAtMenu();

    engine::World& world_;
    std::string language_;
    int scene_;
    std::string folder_;
    std::optional<ContentWatcher> watcher_;  // only while it polls
    float sincePoll_ = 0;
    float noticeLeft_ = 0;
    std::optional<RaceContent> pending_;
    bool pendingCourses_ = false;
    std::string notice_;
};

}  // namespace content
