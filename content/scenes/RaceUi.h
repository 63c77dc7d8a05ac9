#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/ScreenBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace game {
class DisplayIntVariable;
class IntVariable;
class PauseController;
class SubSettingsController;
class UIHintsController;
class UIRacerRankController;
}

namespace content {

class Language;
class Palette;
struct ScreenData;
struct RaceArt;
struct RaceAssets;
class Tuning;

// The race's interface over the scene: the header with the level, the coins and the settings
// button and its column, the menu's "tap to play" prompt, the race's progress bar, the
// player's place and the first levels' hints, the pause with its two buttons, the finish
// panel with the result, the place, the reward, the claim button and the coin icons that
// fly to the coin counter, and the racers' names under all of it.
struct RaceUi {
    static constexpr int kMostPlacesNamed = 32;  // above the largest field the tuning allows
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> namesCanvas;  // made by AddNameLabels
    engine::Ref<engine::SceneObject> menuPanel;
    engine::Ref<engine::SceneObject> racePanel;
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::SceneObject> claimCoins;  // the claim animation's container
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::SceneObject> newLookLabel;  // "New look!" at a claim that gave one
    engine::Ref<engine::Image> finishBackdrop;
    engine::Ref<engine::Text> resultLabel;
    engine::Ref<engine::Text> placeLabel;
    engine::Ref<engine::Text> rewardLabel;
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<game::DisplayIntVariable> levelDisplay;  // the header's level number
    game::IntVariable* currentLevel = nullptr;
    game::IntVariable* levelRaced = nullptr;  // shown in the header while the result is up
    engine::Ref<game::SubSettingsController> settings;
    engine::Ref<game::PauseController> pause;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> pauseShield;  // takes the taps beside the open column
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<engine::Text> rankLabel;
    engine::Ref<game::UIRacerRankController> rank;
    engine::Ref<engine::Text> hintLabel;
    engine::Ref<game::UIHintsController> hints;  // its player is given by the scene
    engine::Ref<engine::Text> contentNotice;  // a watched content folder's news; hidden
    // What the racers' names must never cover, whenever it shows.
    std::vector<engine::Ref<engine::RectTransform>> keepClear;
    // The screens as built, for a change of their files to restyle them in place.
    std::vector<BuiltScreen> screens;
    // What it makes many of: the racers' names and the flying coin icons (ui/templates.json).
    std::shared_ptr<const ScreenData> templates;
    // The words and the colours it shows.
    std::shared_ptr<const Language> words;
    std::shared_ptr<const Palette> colours;

    // `onPress` and `onRelease` follow the finger on the full-screen area behind everything;
    // a pause ends the press in progress through `onRelease` too. Null `words` speak English,
    // null `colours` are the game's own, no `screens` are the shipped ones (content/ui).
    static RaceUi Build(engine::World& world, RaceAssets& assets, const RaceArt& art, const Tuning& tuning,
                        std::shared_ptr<const Language> words, std::shared_ptr<const Palette> colours,
                        const std::vector<ScreenData>& screens, std::function<void()> onPress,
                        std::function<void()> onRelease);
    // The shipped screen files, read once (for content made without them).
    static const std::vector<ScreenData>& ShippedScreens();
    // The shipped English words, read once.
    static std::shared_ptr<const Language> English();
    // The player's name: the tuning's when it names the player, else the language's "You".
    static std::string PlayerName(const Tuning& tuning, const Language& words);
    // A name label for each racer on a canvas under the interface, the player's in its own
    // colour and style; returns the computers' texts (their names are given at each level).
    std::vector<engine::Ref<engine::Text>> AddNameLabels(engine::World& world, RaceAssets& assets,
                                                         engine::SceneObject& player, const std::string& playerName,
                                                         engine::Color playerColour,
                                                         const std::vector<engine::Ref<engine::SceneObject>>& computers);

    void ShowMenu() const;
    void ShowRace() const;
    // `place` 0 is first, of `racers`; `raced` is the level just raced (0 is the first).
    void ShowFinish(bool first, int place, int racers, int reward, int raced) const;
    void ShowClaim() const;
    void ShowNewLook(bool shown) const;
    bool IsClaiming() const;
    // The header shows `level` (0 is "Level 1") until FollowLevel makes it follow the current
    // level number again.
    void ShowLevel(int level) const;
    void FollowLevel() const;

    // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st" in English.
    static std::string Ordinal(int place);
    // "1st of 6" in English; a place outside the field (not ranked) gives "".
    static std::string PlaceText(int place, int racers);
    // The same in `words`' language.
    static std::string PlaceText(const Language& words, int place, int racers);
};

}  // namespace content
