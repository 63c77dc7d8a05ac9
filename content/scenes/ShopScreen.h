#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace game {
class CarouselView;
class DisplayIntVariable;
template <class T>
class PayloadedGameEvent;
using GameEventInt = PayloadedGameEvent<int>;
class GlobalStateVariable;
class IntVariable;
class LookShop;
class SubSettingsController;
}  // namespace game

namespace content {

class Language;
class Palette;
struct RaceArt;
struct RaceUi;
struct ScreenData;

// The shop of the racer's looks over the menu (content/ui/shop.json), opened by the menu's
// shop button: the carousel pages through the looks with a finger drag, the player's racer
// wears the page in focus, and one button buys it, wears it or says why not. A purchase
// counts the header's coin total down as the claim counts it up. Back, Escape and the close
// button leave it, and the racer wears the worn look again; the shield under it takes every
// tap, so nothing in the shop starts a race. The menu's button shows a dot while a look
// given at a milestone waits to be seen, and makes way for the settings column.
class ShopScreen : public engine::Component {
public:
    struct Page {
        engine::Ref<engine::SceneObject> page;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> price;
    };

    engine::Ref<game::LookShop> shop;
    game::GlobalStateVariable* state = nullptr;  // the shop opens in the menu only
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> menuPanel;  // hidden while the shop is up
    engine::Ref<engine::SceneObject> shopButton;
    engine::Ref<engine::SceneObject> dot;
    engine::Ref<game::SubSettingsController> settings;
    engine::Ref<game::CarouselView> carousel;
    game::GameEventInt* pageChanged = nullptr;  // the carousel's
    std::vector<Page> pages;  // one per look of the shop, in its order
    engine::Ref<engine::Text> actionLabel;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Image> actionImage;  // green when it does something, grey when it says why not
    engine::Ref<engine::Button> closeButton;
    engine::Ref<game::DisplayIntVariable> coinsDisplay;  // the header's coin total
    game::IntVariable* nbCoins = nullptr;
    game::IntVariable* coinsShown = nullptr;  // what the header shows while it counts down
    std::shared_ptr<const Language> words;
    std::shared_ptr<const Palette> colours;
    std::vector<std::string> names;            // each look's shown name
    // Puts a look on the player's racer: `worn` for the look it wears from now on, else for a
    // look in the shop's focus.
    std::function<void(std::size_t look, bool worn)> dress;

    // Makes the shop from its screen file on the interface's canvas, one page per look of
    // `lookShop` (named by `lookNames`), and wires the menu's shop button.
    static ShopScreen& Build(engine::World& world, const RaceUi& ui, const RaceArt& art, const ScreenData& screen,
                             game::GlobalStateVariable& state, game::IntVariable& nbCoins, game::LookShop& lookShop,
                             std::vector<std::string> lookNames, std::function<void(std::size_t, bool)> dress);

    void Open();
    void Close();
    bool IsOpen() const;
    // The button: buys, wears, or does nothing when its words say why not.
    void Act();
    int Focus() const { return focus_; }

    void Update() override;
    void OnDestroy() override;

private:
    void ShowPage(int index);
    void Refresh();
    void CountDown(int from, int to);
    void Dress(std::size_t look, bool worn);

    int focus_ = 0;
    bool notSaved_ = false;  // the last purchase could not be written
    engine::Tween countDown_;
};

}  // namespace content
