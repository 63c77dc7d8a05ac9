#include "content/scenes/RaceUi.h"

#include <tuple>

#include "content/Content.h"
#include "content/Language.h"
#include "content/Palette.h"
#include "content/ScreenFile.h"
#include "content/scenes/ScreenBuilder.h"
#include "engine/core/Error.h"
#include "content/Tuning.h"
#include "content/TuningTable.h"
#include "content/scenes/DebugPanelToggle.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceAssets.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CanvasScalerAdapter.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/camera/CanvasScalerType.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/DebugAssetFloatModifier.h"
#include "game/framework/DebugAssetIntModifier.h"
#include "game/framework/DisplayIntVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/OnBoolVariableChange.h"
#include "game/framework/StringGetterInputField.h"
#include "game/race/CoinsClaimController.h"
#include "game/race/UICoinFXController.h"
#include "game/ui/OnOffIconController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ui/RacerNameLabel.h"
#include "game/ui/RacerNameLabels.h"
#include "content/scenes/RaceTags.h"
#include "engine/physics/LayerMask.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"
#include "game/ui/UIHintsController.h"
#include "game/ui/UIRacerProgressController.h"
#include "game/ui/UIRacerRankController.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

// The interface's words and colours by name.
struct Looks {
    const Language& words;
    const Palette& palette;
    const std::string& Say(std::string_view key) const { return words.Text(key); }
    Color operator()(std::string_view colour) const { return palette.Colour(colour); }
};

// The layout, in UI units of the 1080 x 1920 reference canvas. The canvas is never
// narrower than 1080 nor lower than 1920 units on any screen class (tall phones match its
// width, tablets and landscape its height), so anchored to the edges this fits them all;
// the smallest screens show a unit as a quarter of a pixel, so every control is at least
// 176 units (44 pixels) in each direction.
constexpr float kOutline = 0.07f;  // labels' dark edge, times their font size

// A rectangle anchored at `anchor` of its parent, `size` UI units, `at` from the anchor.
RectTransform& Rect(SceneObject& o, Vec2 anchor, Vec2 size, Vec2 at = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return r;
}

Text& Label(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at, float fontSize,
            const std::string& text, Color colour) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    Rect(o, anchor, size, at);
    return o.AddComponent<Text>([&](Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = Text::Alignment::MIDDLE_CENTER;
        t.bold = true;
        t.color = colour;
        t.raycastTarget = false;
        t.outlineWidth = fontSize * kOutline;
    });
}

Image& Panel(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at, Color colour,
             Vec2 pivot = {0.5f, 0.5f}) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    Rect(o, anchor, size, at, pivot);
    return o.AddComponent<Image>([&](Image& i) {
        i.color = colour;
        i.raycastTarget = false;
    });
}

// The label shows `variable`'s value plus `toAdd` where `shown` has its {argument} (or
// alone, for an empty `shown`), and follows the variable.
DisplayIntVariable& ShowNumber(Text& label, IntVariable* variable, const std::string& shown = "", int toAdd = 0) {
    const auto open = shown.find('{'), close = shown.find('}', open == std::string::npos ? 0 : open);
    return label.Owner().AddComponent<DisplayIntVariable>([&](DisplayIntVariable& d) {
        if (open != std::string::npos && close != std::string::npos) {
            d.prefix = shown.substr(0, open);
            d.suffix = shown.substr(close + 1);
        }
        d.toAdd = toAdd;
        d.variable = variable;
    });
}

// A switch's caption and colour follow its flag. The watcher sits on `holder`, which is
// active from the start, so the switch shows its flag before its column first opens.
void ShowSwitch(SceneObject& holder, BoolVariable* variable, Text& text, Image& icon, const std::string& caption,
                const Looks& look) {
    const Color on = look("switch.on"), off = look("switch.off");
    holder.AddComponent<OnBoolVariableChange>([&](OnBoolVariableChange& w) {
        w.variable = variable;
        w.evaluateOnStart = true;
        auto show = [t = Ref<Text>(text), i = Ref<Image>(icon)](std::string label, Color colour) {
            return [t, i, label, colour] {
                if (t) t->text = label;
                if (i) i->color = colour;
            };
        };
        w.onTrue.callbackEvent.AddPersistentListener(show(look.words.Format("settings.on", {{"setting", caption}}), on));
        w.onFalse.callbackEvent.AddPersistentListener(show(look.words.Format("settings.off", {{"setting", caption}}), off));
    });
}

SceneObject& Group(World& w, SceneObject& parent, const char* name) {
    SceneObject& o = w.CreateObject(name, &parent.GetTransform());
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    return o;
}

// How each screen class fits the reference canvas: 16:9 phones either way, tall phones by
// their width (the extra height goes between the header and the bottom), tablets and
// landscape screens by their height (the extra width goes to the sides).
CanvasScalerDataVariable& MatchByScreenClass(World& w, const Tuning& tuning) {
    const Vec3 match = tuning.Vec3("CanvasScaler", "matchByScreenClass", {0.5f, 0.0f, 1.0f});
    return w.CreateAsset<CanvasScalerDataVariable>("CanvasMatch", [&](CanvasScalerDataVariable& d) {
        d.value[CanvasScalerType::IPHONE_5x5] = match.x;
        d.value[CanvasScalerType::IPHONE_6x5] = match.y;
        d.value[CanvasScalerType::IPAD] = match.z;
    });
}

SceneObject& ScreenCanvas(World& w, const char* name, int order, const Tuning& tuning, CanvasScalerDataVariable& match) {
    SceneObject& canvas = w.CreateObject(name);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>([&](Canvas& c) { c.sortingOrder = order; });
    canvas.AddComponent<CanvasScaler>([&](CanvasScaler& s) {
        s.uiScaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
        s.referenceResolution = tuning.Vec2("CanvasScaler", "referenceResolution", {1080, 1920});
        // The class's value from the first frame; the adapter sets it again after its delay.
        s.matchWidthOrHeight = match.GetCurrentValue();
    });
    canvas.AddComponent<CanvasScalerAdapter>([&](CanvasScalerAdapter& a) { a.data = &match; });
    return canvas;
}

void PressArea(World& w, SceneObject& canvas, std::function<void()> onPress, std::function<void()> onRelease) {
    SceneObject& pressArea = Group(w, canvas, "PressArea");
    pressArea.AddComponent<Image>([](Image& i) { i.color = {1, 1, 1, 0}; });
    pressArea.AddComponent<PointerEvents>([&](PointerEvents& p) {
        p.onPointerDown.AddPersistentListener(std::move(onPress));
        p.onPointerUp.AddPersistentListener(std::move(onRelease));
    });
}

// The header from its screen file: the level number, the coin total, and the settings button
// with its column of switches, each switch's caption and colour following its flag.
void Header(World& w, SceneObject& canvas, RaceAssets& a, const RaceArt& art, RaceUi& ui, const Looks& look,
            const Tuning& tuning, const ScreenData& screen, Ref<RectTransform>& coinTarget) {
    const BuiltScreen header = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(header);
    Text& level = *header.At("LevelLabel").GetComponent<Text>();
    coinTarget = header.At("CoinIcon").GetComponent<RectTransform>();
    ui.levelLabel = &level;
    ui.currentLevel = a.currentLevel;
    // What the header shows while the result is up: the level just raced.
    ui.levelRaced = &w.CreateAsset<IntVariable>("LevelRaced");
    ui.levelDisplay = &ShowNumber(level, a.currentLevel, look.Say("header.level"), 1);  // the level is counted from 0
    ShowNumber(*header.At("CoinsLabel").GetComponent<Text>(), a.nbCoins);

    SceneObject& column = header.At("SettingsColumn");
    auto& sub = column.AddComponent<SubSettingsController>();
    struct Switch {
        const char* name;
        BoolVariable* flag;
        const char* caption;
    };
    for (const Switch& s : {Switch{"SoundSwitch", a.soundActive, "settings.sound"},
                            Switch{"VibrationSwitch", a.vibrationActive, "settings.vibration"}}) {
        BoolVariable* variable = s.flag;
        SceneObject& icon = header.At(s.name);
        auto& onOff = icon.AddComponent<OnOffIconController>([&](OnOffIconController& c) { c.value = variable; });
        icon.GetComponent<Button>()->onClick.AddPersistentListener([o = Ref<OnOffIconController>(onOff)] {
            if (o) o->InvertValue();
        });
        Text* text = icon.GetTransform().Find("Label")->Owner().GetComponent<Text>();
        ShowSwitch(column, variable, *text, *icon.GetComponent<Image>(), look.Say(s.caption), look);
    }
    // A slot below the button per switch, the first clear of the button's lower edge.
    const float slot = tuning.Float("SettingsColumn", "distanceBetweenEach");
    sub.distanceBetweenEach = &w.CreateAsset<CanvasScalerDataVariable>("SettingsSpacing", [&](CanvasScalerDataVariable& d) {
        for (auto type : {CanvasScalerType::IPHONE_5x5, CanvasScalerType::IPHONE_6x5, CanvasScalerType::IPAD})
            d.value[type] = slot;
    });
    ui.settings = &sub;  // the button goes through the pause: see Pause
    ui.keepClear.insert(ui.keepClear.end(), header.keepClear.begin(), header.keepClear.end());
}

SceneObject& MenuPanel(World& w, SceneObject& canvas, const RaceArt& art, RaceUi& ui, const Looks& look,
                       const ScreenData& screen) {
    const BuiltScreen menu = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(menu);
    ui.keepClear.insert(ui.keepClear.end(), menu.keepClear.begin(), menu.keepClear.end());
    return menu.At("MenuPanel");
}

// The screen file called `name`.
const ScreenData& Screen(const std::vector<ScreenData>& screens, const std::string& name) {
    for (const ScreenData& s : screens)
        if (s.name == name) return s;
    throw Error("ui/" + name + ".json: is missing (the game needs this screen)");
}

// The progress bar, laid from its left end: the player's part filled in, the leader's and
// the player's markers at the ends of their parts, and a pointer over the player's marker
// while someone else leads. A marker runs along the track less its own width, so that it
// stays on the track and always covers the end of the fill.
SceneObject& RacePanel(World& w, SceneObject& canvas, const RaceArt& art, RaceAssets& a, RaceUi& ui,
                       const Looks& look, const Tuning& tuning, const ScreenData& screen) {
    const BuiltScreen built = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(built);
    SceneObject& race = built.At("RacePanel");
    auto rect = [&](const char* name) { return built.At(name).GetComponent<RectTransform>(); };
    race.AddComponent<UIRacerProgressController>([&](UIRacerProgressController& p) {
        p.racers = a.racers;
        p.raceTotalDistance = a.raceTotalDistance;
        p.levelCurves = a.levelCurves;
        p.levelEndPosition = a.levelEndPosition;
        p.playerProgress = rect("PlayerProgress");
        p.playerPosition = rect("PlayerMarker");
        p.firstPosition = rect("LeaderMarker");
        p.positionEnd = rect("ProgressEnd");
        p.playerTriangle = &built.At("PlayerTriangle");
    });

    // The player's place, in the language's own form.
    Text& rank = *built.At("RankLabel").GetComponent<Text>();
    ui.rankLabel = &rank;
    ui.rank = &race.AddComponent<UIRacerRankController>([&](UIRacerRankController& r) {
        r.racers = a.racers;
        r.label = &rank;
        for (int place = 1; place <= RaceUi::kMostPlacesNamed; ++place) r.placeTexts.push_back(look.words.Ordinal(place));
    });

    // The first levels' hints.
    Text& hint = *built.At("HintLabel").GetComponent<Text>();
    ui.hintLabel = &hint;
    ui.hints = &race.AddComponent<UIHintsController>([&](UIHintsController& h) {
        h.currentLevel = a.currentLevel;
        h.nbLevelsWithHints = tuning.Int("Hints", "levels", 2);
        h.playerInput = a.playerInput;
        h.levelCurves = a.levelCurves;
        h.groundLayer = LayerMask::GetMask({kGroundLayerName});
        h.holder = &built.At("HintBacking");
        h.label = &hint;
        h.steerText = look.Say("hint.steer");
        h.flyText = look.Say("hint.fly");
    });
    ui.keepClear.insert(ui.keepClear.end(), built.keepClear.begin(), built.keepClear.end());
    race.SetActive(false);
    return race;
}

// The pause: a shield over the race that takes the taps beside the open column (a tap there
// closes it, and neither starts a race nor steers), and in the middle a panel with the two
// ways on. The controller sits on `canvas`, which is always active.
void Pause(World& w, SceneObject& canvas, RaceAssets& a, const RaceArt& art, RaceUi& ui, const Looks& look,
           const ScreenData& screen, std::function<void()> onPause) {
    const BuiltScreen built = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(built);
    SceneObject& shield = built.At("PauseShield");
    auto& taps = shield.AddComponent<PointerEvents>();
    SceneObject& panel = built.At("PausePanel");
    ui.resumeButton = built.At("ResumeButton").GetComponent<Button>();
    ui.leaveButton = built.At("LeaveButton").GetComponent<Button>();
    ui.keepClear.insert(ui.keepClear.end(), built.keepClear.begin(), built.keepClear.end());

    auto& pause = canvas.AddComponent<PauseController>([&](PauseController& p) {
        p.state = a.state;
        p.settings = ui.settings;
        p.pausePanel = &panel;
        p.touchShield = &shield;
        p.onPause.AddPersistentListener(std::move(onPause));
    });
    ui.pause = &pause;
    ui.pausePanel = &panel;
    ui.pauseShield = &shield;
    Ref<PauseController> ref(pause);
    taps.onPointerDown.AddPersistentListener([ref] {
        if (ref) ref->CloseSettings();
    });
    ui.resumeButton->onClick.AddPersistentListener([ref] {
        if (ref) ref->Resume();
    });
    ui.leaveButton->onClick.AddPersistentListener([ref] {
        if (ref) ref->LeaveRace();
    });
    // The settings button: opened during a race, the column pauses it.
    if (SubSettingsController* column = ui.settings.Get())
        if (Transform* gear = column->GetTransform().Parent())
            if (auto* b = gear->Owner().GetComponent<Button>())
                b->onClick.AddPersistentListener([ref] {
                    if (ref) ref->OpenOrCloseSettings();
                });
}

SceneObject& FinishPanel(World& w, SceneObject& canvas, const RaceArt& art, RaceUi& ui, const Looks& look,
                         const ScreenData& screen) {
    const BuiltScreen finish = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(finish);
    ui.finishBackdrop = finish.At("Backdrop").GetComponent<Image>();
    ui.resultLabel = finish.At("ResultLabel").GetComponent<Text>();
    ui.placeLabel = finish.At("PlaceLabel").GetComponent<Text>();
    ui.rewardLabel = finish.At("RewardLabel").GetComponent<Text>();
    ui.claimButton = finish.At("ClaimButton").GetComponent<Button>();
    ui.claimCoins = &finish.At("ClaimCoins");
    ui.newLookLabel = &finish.At("NewLookLabel");
    ui.keepClear.insert(ui.keepClear.end(), finish.keepClear.begin(), finish.keepClear.end());
    return finish.At("FinishPanel");
}

// The claim animation: the icons scatter from the reward and fly to the coin counter.
void ClaimCoins(SceneObject& claimCoins, const Ref<RectTransform>& coinTarget) {
    claimCoins.AddComponent<CoinsClaimController>([&](CoinsClaimController& c) { c.to = coinTarget; });
}

// The icon that flies from a coin picked up on the course to the counter.
void CoinFlights(World& w, SceneObject& canvas, RaceAssets& a, const RaceArt& art, const Looks& look,
                 const ScreenElement& iconLook, const Ref<RectTransform>& coinTarget) {
    const Template& icon = w.CreateAsset<Template>("CoinIcon", [&](Template& t) {
        t.recipe = [&art, colour = iconLook.colour.empty() ? Color{1, 1, 1, 1} : look(iconLook.colour),
                    size = iconLook.size](SceneObject& root) {
            Rect(root, {0.5f, 0.5f}, size);
            root.AddComponent<Image>([&art, colour](Image& i) {
                i.color = colour;
                i.sprite = art.coinIcon;
                i.raycastTarget = false;
            });
        };
    });
    canvas.AddComponent<UICoinFXController>([&](UICoinFXController& c) {
        c.coinIconTemplate = &icon;
        c.currentCamera = a.currentCamera;
        c.to = coinTarget;
        c.getCoin = a.getCoin;
        c.iconsToPool = 12;  // more than are ever in the air at once (2.5 s each), made before the race
    });
}

// The debug panel: the race's variables, typed in; F1 or three fingers open it.
void DebugPanel(World& w, SceneObject& canvas, const RaceArt& art, RaceAssets& a, RaceUi& ui, const Looks& look,
                const ScreenData& screen) {
    const BuiltScreen built = ScreenBuilder::Build(w, canvas, screen, look.words, look.palette, art);
    ui.screens.push_back(built);
    SceneObject& debug = built.At("DebugPanel");
    auto addRow = [&](const std::string& name, auto* variable, auto tag) {
        using Modifier = typename decltype(tag)::type;
        SceneObject& box = built.At(name + "Field");
        Text& typed = *box.GetTransform().Find("Text")->Owner().GetComponent<Text>();
        auto& field = box.AddComponent<InputField>([&](InputField& f) { f.textComponent = &typed; });
        auto& getter = box.AddComponent<StringGetterInputField>([&](StringGetterInputField& g) { g.inputField = &field; });
        debug.AddComponent<Modifier>([&](Modifier& m) {
            m.labelText = built.At(name).GetComponent<Text>();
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
    ui.contentNotice = built.At("ContentNotice").GetComponent<Text>();
    canvas.AddComponent<DebugPanelToggle>([&](DebugPanelToggle& t) { t.panel = &debug; });
}

// One racer's name: white on a dark backing, or for the player larger, on its own colour.
RacerNameLabel& NameLabel(World& w, SceneObject& canvas, RaceAssets& a, SceneObject& racer, bool isPlayer,
                          Color colour, const Looks& look, const ScreenData& templates, Ref<Text>& text) {
    Transform* anchor = racer.GetTransform().Find("NameHolder");
    const char* name = isPlayer ? "PlayerName" : "RacerName";
    const ScreenElement& box = templates.At(name);
    const ScreenElement& words = templates.At("Text", name);
    const Color backingColour = isPlayer || box.colour.empty()
                                    ? Color{colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, 0.95f}
                                    : look(box.colour);
    Image& backing = Panel(w, canvas, name, {0, 0}, box.size, {0, 0}, backingColour);
    Text& label = Label(w, backing.Owner(), "Text", {0.5f, 0.5f}, words.size, {0, 0}, words.fontSize, "",
                        words.colour.empty() ? Color{1, 1, 1, 1} : look(words.colour));
    label.outlineWidth = words.fontSize * words.outline;
    text = &label;
    return backing.Owner().AddComponent<RacerNameLabel>([&](RacerNameLabel& l) {
        l.target = anchor ? &anchor->Owner() : &racer;
        l.currentCameraGO = a.mainCameraObject;
        l.graphics = {&backing, &label};
        l.keepAlways = isPlayer;
    });
}

}  // namespace

RaceUi RaceUi::Build(World& w, RaceAssets& a, const RaceArt& art, const Tuning& tuning,
                     std::shared_ptr<const Language> words, std::shared_ptr<const Palette> colours,
                     const std::vector<ScreenData>& screens, std::function<void()> onPress,
                     std::function<void()> onRelease) {
    RaceUi ui;
    ui.words = words ? std::move(words) : English();
    ui.colours = colours ? std::move(colours) : std::make_shared<const Palette>();
    const Looks look{*ui.words, *ui.colours};
    CanvasScalerDataVariable& match = MatchByScreenClass(w, tuning);
    SceneObject& canvas = ScreenCanvas(w, "UI", 100, tuning, match);  // over the racers' names
    ui.canvas = &canvas;

    std::function<void()> endPress = onRelease;
    PressArea(w, canvas, std::move(onPress), std::move(onRelease));  // behind everything
    const std::vector<ScreenData>& files = screens.empty() ? ShippedScreens() : screens;
    ui.menuPanel = &MenuPanel(w, canvas, art, ui, look, Screen(files, "menu"));
    ui.racePanel = &RacePanel(w, canvas, art, a, ui, look, tuning, Screen(files, "race"));
    ui.finishPanel = &FinishPanel(w, canvas, art, ui, look, Screen(files, "finish"));
    // The header after the panels and the pause, so that it and the settings column draw
    // over them (and take their taps).
    SceneObject& pauseSlot = Group(w, canvas, "Pause");
    Ref<RectTransform> coinTarget;
    Header(w, canvas, a, art, ui, look, tuning, Screen(files, "header"), coinTarget);
    Pause(w, pauseSlot, a, art, ui, look, Screen(files, "pause"), std::move(endPress));
    if (ui.claimCoins) ClaimCoins(*ui.claimCoins, coinTarget);
    ui.templates = std::make_shared<const ScreenData>(Screen(files, "templates"));
    CoinFlights(w, canvas, a, art, look, ui.templates->At("CoinIcon"), coinTarget);
    DebugPanel(w, canvas, art, a, ui, look, Screen(files, "debug"));
    return ui;
}

const std::vector<ScreenData>& RaceUi::ShippedScreens() {
    static const std::vector<ScreenData> screens = ScreenFile::ReadFolder(ContentDirectory() + "/ui");
    return screens;
}

std::shared_ptr<const Language> RaceUi::English() {
    static const std::shared_ptr<const Language> english =
        std::make_shared<const Language>(Language::Load(ContentDirectory() + "/strings", Language::kFallback));
    return english;
}

std::string RaceUi::PlayerName(const Tuning& tuning, const Language& words) {
    // The tuning's name is the player's own when it differs from the table's built-in one.
    const std::string name = tuning.Text("Player", "name");
    const TuningValue* value = TuningTable::Find("Player", "name");
    const bool builtIn = value && value->defaultJson && "\"" + name + "\"" == value->defaultJson;
    return name.empty() || builtIn ? words.Text("player.name") : name;
}

std::vector<Ref<Text>> RaceUi::AddNameLabels(World& w, RaceAssets& a, SceneObject& player, const std::string& playerName,
                                             Color playerColour, const std::vector<Ref<SceneObject>>& computers) {
    auto* match = w.FindAsset<CanvasScalerDataVariable>("CanvasMatch");
    SceneObject& names = w.CreateObject("Names");
    namesCanvas = &names;
    names.AddComponent<RectTransform>();
    names.AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 50; });  // under the interface
    if (const CanvasScaler* main = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr)
        names.AddComponent<CanvasScaler>([&](CanvasScaler& s) {
            s.uiScaleMode = main->uiScaleMode;
            s.referenceResolution = main->referenceResolution;
            s.matchWidthOrHeight = main->matchWidthOrHeight;
        });
    if (match) names.AddComponent<CanvasScalerAdapter>([&](CanvasScalerAdapter& ad) { ad.data = match; });

    std::vector<Ref<RacerNameLabel>> labels;
    Ref<Text> playerText;
    const Palette fallback;
    const Looks look{words ? *words : *English(), colours ? *colours : fallback};
    const ScreenData& shapes = templates ? *templates : Screen(ShippedScreens(), "templates");
    labels.emplace_back(&NameLabel(w, names, a, player, true, playerColour, look, shapes, playerText));
    if (playerText) playerText->text = playerName;
    std::vector<Ref<Text>> texts;
    for (const auto& c : computers) {
        if (!c) continue;
        Ref<Text> text;
        labels.emplace_back(&NameLabel(w, names, a, *c, false, look("text"), look, shapes, text));
        texts.push_back(text);
    }
    names.AddComponent<RacerNameLabels>([&](RacerNameLabels& l) {
        l.labels = labels;
        l.keepClear = keepClear;
        if (Transform* body = player.GetTransform().Find("Visual/Body"))
            l.keepVisible = body->Owner().GetComponent<SkinnedMeshRenderer>();
    });
    return texts;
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

void RaceUi::ShowFinish(bool first, int place, int racers, int reward, int raced) const {
    if (racePanel) racePanel->SetActive(false);
    const Language& say = words ? *words : *English();
    const Palette fallback;
    const Palette& colour = colours ? *colours : fallback;
    if (resultLabel) {
        resultLabel->text = say.Text(first ? "finish.victory" : "finish.defeat");
        resultLabel->color = colour.Colour(first ? "text.gold" : "text.defeat");
    }
    if (finishBackdrop) finishBackdrop->color = colour.Colour(first ? "panel.victory" : "panel.defeat");
    if (placeLabel) placeLabel->text = PlaceText(say, place, racers);
    if (rewardLabel) rewardLabel->text = say.Format("finish.reward", {{"coins", say.Number(reward)}});
    if (claimButton) claimButton->Owner().SetActive(true);
    ShowNewLook(false);
    if (finishPanel) finishPanel->SetActive(true);
    ShowLevel(raced);
}

void RaceUi::ShowClaim() const {
    if (claimButton) claimButton->Owner().SetActive(false);
    if (claimCoins) claimCoins->SetActive(true);
}

void RaceUi::ShowNewLook(bool shown) const {
    if (newLookLabel) newLookLabel->SetActive(shown);
}

bool RaceUi::IsClaiming() const { return claimCoins && claimCoins->ActiveSelf(); }

void RaceUi::ShowLevel(int level) const {
    DisplayIntVariable* display = levelDisplay.Get();
    if (!display || !levelRaced) return;
    levelRaced->SetValue(level);
    display->SetVariable(levelRaced);
    display->UpdateText();
}

void RaceUi::FollowLevel() const {
    DisplayIntVariable* display = levelDisplay.Get();
    if (!display || !currentLevel) return;
    display->SetVariable(currentLevel);
    display->UpdateText();
}

std::string RaceUi::Ordinal(int place) { return English()->Ordinal(place + 1); }

std::string RaceUi::PlaceText(int place, int racers) { return PlaceText(*English(), place, racers); }

std::string RaceUi::PlaceText(const Language& words, int place, int racers) {
    if (place < 0 || place >= racers) return "";
    return words.Format("finish.place", {{"place", words.Ordinal(place + 1)}, {"racers", words.Number(racers)}});
}

}  // namespace content
