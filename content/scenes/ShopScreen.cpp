#include "content/scenes/ShopScreen.h"

#include <set>

#include "content/Language.h"
#include "content/Palette.h"
#include "content/ScreenData.h"
#include "content/scenes/RaceUi.h"
#include "content/scenes/ScreenBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/DisplayIntVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/PayloadedGameEvent.h"
#include "game/race/CoinsController.h"
#include "game/shop/LookShop.h"
#include "game/ui/CarouselView.h"
#include "game/ui/SubSettingsController.h"
#include "game/util/TweenUtils.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr const char* kPage = "LookPage";  // the page made once per look, with what is under it

// The screen split in two: the page and what is under it, its root put on the window, and
// the rest.
void Split(const ScreenData& screen, ScreenData& rest, ScreenData& page) {
    std::set<std::string> inPage;
    rest.name = page.name = screen.name;
    for (const ScreenElement& e : screen.elements) {
        if (e.name == kPage || inPage.count(e.parent)) {
            inPage.insert(e.name);
            page.elements.push_back(e);
            if (e.name == kPage) page.elements.back().parent.clear();
        } else {
            rest.elements.push_back(e);
        }
    }
    if (page.elements.empty()) throw Error("ui/" + screen.name + ".json: has no element \"" + kPage + "\", which the game needs");
}

template <class T>
T* Under(const Ref<SceneObject>& root, std::string_view path) {
    if (!root) return nullptr;
    Transform* t = root->GetTransform().Find(path);
    return t ? t->Owner().GetComponent<T>() : nullptr;
}

}  // namespace

ShopScreen& ShopScreen::Build(World& w, const RaceUi& ui, const RaceArt& art, const ScreenData& screen,
                              GlobalStateVariable& state, IntVariable& nbCoins, LookShop& lookShop,
                              std::vector<std::string> lookNames, std::function<void(std::size_t, bool)> dress) {
    SceneObject& canvas = *ui.canvas;
    const Language& words = *ui.words;
    const Palette& colours = *ui.colours;
    ScreenData rest, pageScreen;
    Split(screen, rest, pageScreen);
    const BuiltScreen built = ScreenBuilder::Build(w, canvas, rest, words, colours, art);
    SceneObject& panel = built.At("ShopPanel");
    SceneObject& window = built.At("LookWindow");
    built.At("ShopShield").AddComponent<PointerEvents>();  // takes the taps, does nothing with them

    std::vector<Page> pages;
    std::vector<Ref<RectTransform>> rects;
    for (std::size_t i = 0; i < lookShop.looks.size(); ++i) {
        const BuiltScreen page = ScreenBuilder::Build(w, window, pageScreen, words, colours, art);
        Page p{&page.At(kPage), page.At("LookName").GetComponent<Text>(), page.At("LookPrice").GetComponent<Text>()};
        if (p.name) p.name->text = i < lookNames.size() ? lookNames[i] : lookShop.looks[i].id;
        rects.emplace_back(p.page->GetComponent<RectTransform>());
        pages.push_back(p);
    }
    GameEventInt* changed = w.FindAsset<GameEventInt>("ShopPage");
    if (!changed) changed = &w.CreateAsset<GameEventInt>("ShopPage");
    IntVariable* shown = w.FindAsset<IntVariable>("CoinsShown");
    if (!shown) shown = &w.CreateAsset<IntVariable>("CoinsShown");
    auto& carousel = panel.AddComponent<CarouselView>([&](CarouselView& c) {
        c.introImages = rects;
        c.cartoonWindow = &window;
        c.changedIndex = changed;
        c.pageCount = 0;
    });

    auto& shop = canvas.AddComponent<ShopScreen>([&](ShopScreen& s) {
        s.shop = &lookShop;
        s.state = &state;
        s.panel = &panel;
        s.menuPanel = ui.menuPanel;
        if (Transform* button = ui.menuPanel ? ui.menuPanel->GetTransform().Find("ShopButton") : nullptr) {
            s.shopButton = &button->Owner();
            if (Transform* d = button->Find("ShopDot")) s.dot = &d->Owner();
        }
        s.settings = ui.settings;
        s.carousel = &carousel;
        s.pageChanged = changed;
        s.pages = std::move(pages);
        s.actionLabel = built.At("ActionLabel").GetComponent<Text>();
        s.actionButton = built.At("ActionButton").GetComponent<Button>();
        s.actionImage = built.At("ActionButton").GetComponent<Image>();
        s.closeButton = built.At("CloseButton").GetComponent<Button>();
        s.coinsDisplay = Under<DisplayIntVariable>(ui.canvas, "CoinsBacking/CoinsLabel");
        s.nbCoins = &nbCoins;
        s.coinsShown = shown;
        s.words = ui.words;
        s.colours = ui.colours;
        s.names = std::move(lookNames);
        s.dress = std::move(dress);
    });
    Ref<ShopScreen> ref(shop);
    changed->onInvoke.Add(&shop, [ref](int page) {
        if (ShopScreen* s = ref.Get()) s->ShowPage(page);
    }, &shop);
    if (shop.shopButton)
        if (auto* b = shop.shopButton->GetComponent<Button>()) b->onClick.AddPersistentListener([ref] {
            if (ref) ref->Open();
        });
    shop.actionButton->onClick.AddPersistentListener([ref] {
        if (ref) ref->Act();
    });
    shop.closeButton->onClick.AddPersistentListener([ref] {
        if (ref) ref->Close();
    });
    // Whatever changes the looks (a purchase, a look given, a bot) dresses the racer.
    lookShop.onChange.Add(&shop, [ref] {
        ShopScreen* s = ref.Get();
        if (!s || !s->shop) return;
        if (s->IsOpen())
            s->Refresh();
        else
            s->Dress(s->shop->Worn(), true);
    }, &shop);
    return shop;
}

bool ShopScreen::IsOpen() const { return panel && panel->ActiveSelf(); }

void ShopScreen::Open() {
    if (IsOpen() || !shop || !panel || !state || !state->Is(GlobalStateType::MENU)) return;
    if (settings && settings->IsOpen()) settings->Close();
    notSaved_ = false;
    shop->SeenNewLooks();
    if (menuPanel) menuPanel->SetActive(false);
    panel->SetActive(true);
    const std::size_t worn = shop->Worn();
    if (carousel) carousel->ShowPage(worn == LookShop::kNone ? 0 : static_cast<int>(worn));
    Refresh();
    Log::Info("The shop is open");
}

void ShopScreen::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    if (menuPanel) menuPanel->SetActive(true);
    if (shop) Dress(shop->Worn(), true);
    Log::Info("The shop is closed");
}

void ShopScreen::ShowPage(int index) {
    if (!IsOpen()) return;
    if (index != focus_ && shop && static_cast<std::size_t>(index) < shop->looks.size())
        Log::Info("The shop shows " + shop->looks[static_cast<std::size_t>(index)].id);
    focus_ = index;
    notSaved_ = false;
    Dress(static_cast<std::size_t>(index), false);
    Refresh();
}

void ShopScreen::Act() {
    if (!IsOpen() || !shop) return;
    const std::size_t look = static_cast<std::size_t>(focus_);
    switch (shop->OfferFor(look).kind) {
        case LookShop::OfferKind::BUY: {
            const LookShop::Purchase p = shop->Buy(look);
            notSaved_ = !p.done;
            if (p.done) CountDown(p.coinsBefore, p.coinsAfter);
            break;
        }
        case LookShop::OfferKind::WEAR: shop->Wear(look); break;
        default: break;  // the button's words say why not
    }
    Refresh();
}

void ShopScreen::Refresh() {
    if (!shop || !words) return;
    const Language& say = *words;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool inFocus = static_cast<int>(i) == focus_;
        // Only the page in focus speaks; the others peek in at the sides.
        if (Text* name = pages[i].name.Get()) name->SetEnabled(inFocus);
        Text* price = pages[i].price.Get();
        if (!price) continue;
        price->SetEnabled(inFocus);
        const LookShop::Offer offer = shop->OfferFor(i);
        if (shop->Owns(i))
            price->text = say.Text("shop.owned");
        else if (offer.kind == LookShop::OfferKind::LOCKED)
            price->text = say.Format("shop.unlocksAt", {{"level", say.Number(offer.amount)}});
        else
            price->text = say.Format("shop.price", {{"coins", say.Number(shop->looks[i].price)}});
    }
    Text* label = actionLabel.Get();
    if (!label) return;
    const LookShop::Offer offer = shop->OfferFor(static_cast<std::size_t>(focus_));
    const bool acts = (offer.kind == LookShop::OfferKind::BUY && !notSaved_) || offer.kind == LookShop::OfferKind::WEAR;
    if (Image* face = actionImage.Get(); face && colours) face->color = colours->Colour(acts ? "button.go" : "switch.off");
    switch (offer.kind) {
        case LookShop::OfferKind::WORN: label->text = say.Text("shop.worn"); break;
        case LookShop::OfferKind::WEAR: label->text = say.Text("shop.wear"); break;
        case LookShop::OfferKind::BUY:
            label->text = notSaved_ ? say.Text("shop.notSaved") : say.Format("shop.buy", {{"coins", say.Number(offer.amount)}});
            break;
        case LookShop::OfferKind::NEED_COINS:
            label->text = offer.amount == 1 ? say.Text("shop.needOneCoin")
                                            : say.Format("shop.needCoins", {{"coins", say.Number(offer.amount)}});
            break;
        case LookShop::OfferKind::LOCKED:
            label->text = say.Format("shop.unlocksAt", {{"level", say.Number(offer.amount)}});
            break;
    }
}

// The header shows a count from the old total down to the new one, as the claim counts up;
// the total itself is already the new one, and saved.
void ShopScreen::CountDown(int from, int to) {
    DisplayIntVariable* display = coinsDisplay.Get();
    if (!display || !coinsShown || !nbCoins) return;
    TweenUtils::KillTween(countDown_);
    coinsShown->SetValue(from);
    display->SetVariable(coinsShown);
    display->UpdateText();
    const float end = static_cast<float>(to);
    Ref<DisplayIntVariable> shownBy(display);
    countDown_ = GetWorld()
                     .Tweens()
                     .Float(static_cast<float>(from), end, CoinsController::kClaimDuration,
                            [this, to, end](float v) { coinsShown->SetValue(v == end ? to : static_cast<int>(v)); })
                     .SetEase(Ease::OutQuad)
                     .OnComplete([shownBy, total = nbCoins] {
                         if (DisplayIntVariable* d = shownBy.Get()) {
                             d->SetVariable(total);
                             d->UpdateText();
                         }
                     })
                     .SetLink(*this);
}

void ShopScreen::Dress(std::size_t look, bool worn) {
    if (dress && shop && look < shop->looks.size()) dress(look, worn);
}

void ShopScreen::Update() {
    // The dot while a given look waits to be seen; the button makes way for the settings
    // column, which opens over it.
    const bool shown = !(settings && settings->IsOpen()) && !pages.empty();
    if (SceneObject* b = shopButton.Get(); b && b->ActiveSelf() != shown) b->SetActive(shown);
    if (SceneObject* d = dot.Get(); d && shop) {
        const bool lit = shop->HasNewLook();
        if (d->ActiveSelf() != lit) d->SetActive(lit);
    }
}

void ShopScreen::OnDestroy() {
    TweenUtils::KillTween(countDown_);
    if (shop) shop->onChange.Remove(this);
    if (pageChanged) pageChanged->onInvoke.Remove(this);
    if (coinsDisplay && nbCoins) coinsDisplay->SetVariable(nbCoins);
}

}  // namespace content
