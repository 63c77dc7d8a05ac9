#include "content/scenes/RaceUi.h"

#include <tuple>

#include "content/Tuning.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceAssets.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/DisplayIntVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/OnBoolVariableChange.h"
#include "game/race/CoinsClaimController.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/camera/CanvasScalerType.h"
#include "content/scenes/DebugPanelToggle.h"
#include "engine/ui/InputField.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/DebugAssetFloatModifier.h"
#include "game/framework/DebugAssetIntModifier.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/StringGetterInputField.h"
#include "game/race/UICoinFXController.h"
#include "game/ui/OnOffIconController.h"
#include "game/ui/SubSettingsController.h"
#include "game/ui/UIRacerProgressController.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.82f, 0.2f, 1};
const Color kPanel{0.1f, 0.12f, 0.2f, 0.9f};

// A rectangle anchored at `anchor` of its parent, `size` UI units, `at` from the anchor.
RectTransform& Rect(SceneObject& o, Vec2 anchor, Vec2 size, Vec2 at = {0, 0}) {
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return r;
}

Text& Label(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at, float fontSize,
            const std::string& text, Color colour = kWhite) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    Rect(o, anchor, size, at);
    return o.AddComponent<Text>([&](Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = Text::Alignment::MIDDLE_CENTER;
        t.bold = true;
        t.color = colour;
        t.raycastTarget = false;
    });
}

Image& Panel(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at, Color colour) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    Rect(o, anchor, size, at);
    return o.AddComponent<Image>([&](Image& i) { i.color = colour; });
}

// The label shows `prefix` and then `variable`'s value plus `toAdd`, and follows the variable.
void ShowNumber(Text& label, IntVariable* variable, const char* prefix = "", int toAdd = 0) {
    label.Owner().AddComponent<DisplayIntVariable>([&](DisplayIntVariable& d) {
        d.prefix = prefix;
        d.toAdd = toAdd;
        d.variable = variable;
    });
}

// A switch's caption and colour follow its flag. The watcher sits on `holder`, which is
// active from the start, so the switch shows its flag before its column first opens.
void ShowSwitch(SceneObject& holder, BoolVariable* variable, Text& text, Image& icon, const std::string& caption) {
    const Color on{0.3f, 0.75f, 0.4f, 0.95f}, off{0.45f, 0.45f, 0.5f, 0.95f};
    holder.AddComponent<OnBoolVariableChange>([&](OnBoolVariableChange& w) {
        w.variable = variable;
        w.evaluateOnStart = true;
        auto show = [t = Ref<Text>(text), i = Ref<Image>(icon)](std::string label, Color colour) {
            return [t, i, label, colour] {
                if (t) t->text = label;
                if (i) i->color = colour;
            };
        };
        w.onTrue.callbackEvent.AddPersistentListener(show(caption + ": on", on));
        w.onFalse.callbackEvent.AddPersistentListener(show(caption + ": off", off));
    });
}

SceneObject& Group(World& w, SceneObject& parent, const char* name) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    return o;
}

}  // namespace

RaceUi RaceUi::Build(World& w, RaceAssets& a, const RaceArt& art, const Tuning& tuning, std::function<void()> onPress,
                     std::function<void()> onRelease) {
    (void)art;
    RaceUi ui;
    SceneObject& canvas = w.CreateObject("UI");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 100; });  // over the racers' name labels
    canvas.AddComponent<CanvasScaler>([&](CanvasScaler& s) {
        s.uiScaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
        s.referenceResolution = tuning.Vec2("CanvasScaler", "referenceResolution", {1080, 1920});
        s.matchWidthOrHeight = tuning.Float("CanvasScaler", "matchWidthOrHeight", 0.5f);
    });

    // Behind everything: the area the finger steers on.
    SceneObject& pressArea = Group(w, canvas, "PressArea");
    pressArea.AddComponent<Image>([](Image& i) { i.color = {1, 1, 1, 0}; });
    pressArea.AddComponent<PointerEvents>([&](PointerEvents& p) {
        p.onPointerDown.AddPersistentListener(std::move(onPress));
        p.onPointerUp.AddPersistentListener(std::move(onRelease));
    });

    // Always on screen: the level number and the coin total.
    Text& level = Label(w, canvas, "LevelLabel", {0.5f, 1}, {600, 90}, {0, -90}, 64, "Level 1");
    Image& coinIcon = Panel(w, canvas, "CoinIcon", {1, 1}, {70, 70}, {-250, -90}, kGold);
    Text& coinsText = Label(w, canvas, "CoinsLabel", {1, 1}, {220, 90}, {-120, -90}, 56, "0", kGold);
    ShowNumber(level, a.currentLevel, "Level ", 1);  // the level is counted from 0
    ShowNumber(coinsText, a.nbCoins);

    SceneObject& menu = Group(w, canvas, "MenuPanel");
    Label(w, menu, "Title", {0.5f, 0.72f}, {1000, 160}, {0, 0}, 110, "Snack Sprint", kGold);
    Label(w, menu, "TapToPlay", {0.5f, 0.18f}, {900, 120}, {0, 0}, 80, "Tap to play");
    Label(w, menu, "Hint", {0.5f, 0.12f}, {1000, 80}, {0, 0}, 40, "Drag to steer, eat to fly");

    SceneObject& race = Group(w, canvas, "RacePanel");
    // The progress bar: the player's part filled in, markers for the player and the leader.
    {
        const float length = 700;
        Image& track = Panel(w, race, "ProgressTrack", {0.5f, 1}, {length, 26}, {0, -185}, {1, 1, 1, 0.45f});
        track.raycastTarget = false;
        auto child = [&](const char* name, Vec2 size, Color colour) -> RectTransform& {
            SceneObject& o = w.CreateObject(name, &track.Owner().GetTransform());
            auto& r = o.AddComponent<RectTransform>();
            r.SetAnchors({0, 0.5f}, {0, 0.5f});
            r.SetPivot({0, 0.5f});
            r.SetSizeDelta(size);
            o.AddComponent<Image>([&](Image& i) {
                i.color = colour;
                i.raycastTarget = false;
            });
            return r;
        };
        RectTransform& fill = child("PlayerProgress", {length, 26}, {1.0f, 0.55f, 0.7f, 1});
        RectTransform& leader = child("LeaderMarker", {22, 56}, kGold);
        RectTransform& me = child("PlayerMarker", {22, 56}, {1.0f, 0.4f, 0.6f, 1});
        SceneObject& endObject = w.CreateObject("ProgressEnd", &track.Owner().GetTransform());
        auto& end = endObject.AddComponent<RectTransform>();
        end.SetAnchors({0, 0.5f}, {0, 0.5f});
        end.SetSizeDelta({0, 0});
        end.SetAnchoredPosition({length, 0});
        race.AddComponent<UIRacerProgressController>([&](UIRacerProgressController& p) {
            p.racers = a.racers;
            p.raceTotalDistance = a.raceTotalDistance;
            p.playerProgress = &fill;
            p.playerPosition = &me;
            p.firstPosition = &leader;
            p.positionEnd = &end;
        });
    }
    race.SetActive(false);

    // Settings: a button top left opens a column with the sound and vibration switches.
    {
        Image& gear = Panel(w, canvas, "SettingsButton", {0, 1}, {110, 110}, {95, -90}, {1, 1, 1, 0.85f});
        Label(w, gear.Owner(), "SettingsLabel", {0.5f, 0.5f}, {110, 110}, {0, 0}, 64, "=", {0.2f, 0.25f, 0.4f, 1});
        SceneObject& column = w.CreateObject("SettingsColumn", &gear.Owner().GetTransform());
        Rect(column, {0.5f, 0.5f}, {0, 0});
        auto& sub = column.AddComponent<SubSettingsController>();
        float slot = tuning.Float("SettingsColumn", "distanceBetweenEach", 130);
        for (auto [name, variable, caption] : {std::tuple{"SoundSwitch", a.soundActive, "Sound"},
                                              std::tuple{"VibrationSwitch", a.vibrationActive, "Vibration"}}) {
            Image& icon = Panel(w, column, name, {0.5f, 0.5f}, {300, 100}, {0, 0}, kPanel);
            auto& onOff = icon.Owner().AddComponent<OnOffIconController>([v = variable](OnOffIconController& c) { c.value = v; });
            Text& text = Label(w, icon.Owner(), "Label", {0.5f, 0.5f}, {300, 100}, {0, 0}, 44, caption);
            auto& button = icon.Owner().AddComponent<Button>();
            button.onClick.AddPersistentListener([o = Ref<OnOffIconController>(onOff)] {
                if (o) o->InvertValue();
            });
            ShowSwitch(column, variable, text, icon, caption);
            icon.Owner().SetActive(false);
        }
        // Each slot slides down from the button, one under the other.
        auto spacing = &w.CreateAsset<CanvasScalerDataVariable>("SettingsSpacing", [&](CanvasScalerDataVariable& d) {
            for (auto type : {CanvasScalerType::IPHONE_5x5, CanvasScalerType::IPHONE_6x5, CanvasScalerType::IPAD})
                d.value[type] = -slot;
        });
        sub.distanceBetweenEach = spacing;
        gear.Owner().AddComponent<Button>().onClick.AddPersistentListener([s = Ref<SubSettingsController>(sub)] {
            if (s) s->OpenOrClose();
        });
    }

    SceneObject& finish = Group(w, canvas, "FinishPanel");
    Panel(w, finish, "Backdrop", {0.5f, 0.55f}, {900, 800}, {0, 0}, kPanel).raycastTarget = false;
    Text& result = Label(w, finish, "ResultLabel", {0.5f, 0.68f}, {850, 160}, {0, 0}, 110, "Victory!", kGold);
    Text& reward = Label(w, finish, "RewardLabel", {0.5f, 0.56f}, {700, 120}, {0, 0}, 90, "+0", kGold);
    Image& claimBg = Panel(w, finish, "ClaimButton", {0.5f, 0.42f}, {520, 150}, {0, 0}, {0.3f, 0.8f, 0.35f, 1});
    auto& claim = claimBg.Owner().AddComponent<Button>();
    Label(w, claimBg.Owner(), "ClaimLabel", {0.5f, 0.5f}, {500, 140}, {0, 0}, 72, "Claim");

    // The claim animation: icons that scatter and fly to the coin counter.
    SceneObject& claimCoins = w.CreateObject("ClaimCoins", &finish.GetTransform());
    Rect(claimCoins, {0.5f, 0.56f}, {10, 10});
    for (int i = 0; i < 10; ++i) Panel(w, claimCoins, "ClaimCoin", {0.5f, 0.5f}, {60, 60}, {0, 0}, kGold).raycastTarget = false;
    claimCoins.AddComponent<CoinsClaimController>([&](CoinsClaimController& c) { c.to = coinIcon.Owner().GetComponent<RectTransform>(); });
    claimCoins.SetActive(false);
    finish.SetActive(false);

    // The icon that flies from a coin picked up on the course to the counter.
    const Template& icon = w.CreateAsset<Template>("CoinIcon", [](Template& t) {
        t.recipe = [](SceneObject& root) {
            Rect(root, {0.5f, 0.5f}, {50, 50});
            root.AddComponent<Image>([](Image& i) {
                i.color = kGold;
                i.raycastTarget = false;
            });
        };
    });
    canvas.AddComponent<UICoinFXController>([&](UICoinFXController& c) {
        c.coinIconTemplate = &icon;
        c.currentCamera = a.currentCamera;
        c.to = coinIcon.Owner().GetComponent<RectTransform>();
        c.getCoin = a.getCoin;
        c.iconsToPool = 12;  // more than are ever in the air at once (2.5 s each), made before the race
    });

    // The debug panel: the race's variables, typed in; F1 or three fingers open it.
    {
        SceneObject& debug = Group(w, canvas, "DebugPanel");
        Panel(w, debug, "Backdrop", {0.5f, 0.5f}, {900, 520}, {0, 0}, {0, 0, 0, 0.85f}).raycastTarget = false;
        Label(w, debug, "Title", {0.5f, 0.5f}, {860, 80}, {0, 200}, 48, "Debug");
        int row = 0;
        auto addRow = [&](const char* name, auto* variable, auto tag) {
            using Modifier = typename decltype(tag)::type;
            float y = 100 - 120.0f * static_cast<float>(row++);
            Text& label = Label(w, debug, name, {0.5f, 0.5f}, {400, 90}, {-220, y}, 40, name);
            Image& box = Panel(w, debug, "Field", {0.5f, 0.5f}, {380, 90}, {210, y}, {1, 1, 1, 0.9f});
            Text& typed = Label(w, box.Owner(), "Text", {0.5f, 0.5f}, {360, 90}, {0, 0}, 40, "", {0.1f, 0.1f, 0.2f, 1});
            auto& field = box.Owner().AddComponent<InputField>([&](InputField& f) { f.textComponent = &typed; });
            auto& getter = box.Owner().AddComponent<StringGetterInputField>([&](StringGetterInputField& g) { g.inputField = &field; });
            debug.AddComponent<Modifier>([&](Modifier& m) {
                m.labelText = &label;
                m.stringGetter = &getter;
                m.variable = variable;
            });
        };
        struct IntTag { using type = DebugAssetIntModifier; };
        struct FloatTag { using type = DebugAssetFloatModifier; };
        addRow("Level", a.currentLevel, IntTag{});
        addRow("Coins", a.nbCoins, IntTag{});
        addRow("WaterLevel", a.waterLevel, FloatTag{});
        debug.SetActive(false);
        canvas.AddComponent<DebugPanelToggle>([&](DebugPanelToggle& t) { t.panel = &debug; });
    }

    ui.menuPanel = &menu;
    ui.racePanel = &race;
    ui.finishPanel = &finish;
    ui.claimCoins = &claimCoins;
    ui.claimButton = &claim;
    ui.resultLabel = &result;
    ui.rewardLabel = &reward;
    return ui;
}

void RaceUi::ShowMenu() const {
    if (menuPanel) menuPanel->SetActive(true);
    if (racePanel) racePanel->SetActive(false);
    if (claimCoins) claimCoins->SetActive(false);
    if (finishPanel) finishPanel->SetActive(false);
}

void RaceUi::ShowRace() const {
    if (menuPanel) menuPanel->SetActive(false);
    if (racePanel) racePanel->SetActive(true);
}

void RaceUi::ShowFinish(bool first, int reward) const {
    if (racePanel) racePanel->SetActive(false);
    if (resultLabel) {
        resultLabel->text = first ? "Victory!" : "Defeat";
        resultLabel->color = first ? kGold : Color{0.9f, 0.9f, 1, 1};
    }
    if (rewardLabel) rewardLabel->text = "+" + std::to_string(reward);
    if (claimButton) claimButton->Owner().SetActive(true);
    if (finishPanel) finishPanel->SetActive(true);
}

void RaceUi::ShowClaim() const {
    if (claimButton) claimButton->Owner().SetActive(false);
    if (claimCoins) claimCoins->SetActive(true);
}

bool RaceUi::IsClaiming() const { return claimCoins && claimCoins->ActiveSelf(); }

}  // namespace content
