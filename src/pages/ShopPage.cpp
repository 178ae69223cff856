/*
 * Draws the skin cards and carries out purchases, skin changes and video rewards. Card i stands
 * for skin i of Skins::all(), and Press, Refresh and buttonPath all rely on that. Coins and
 * ownership live in GameData and Skins; after a press, or a reward while the page is up, Refresh
 * rewrites the whole page from them instead of patching single cards. On creation the page
 * publishes itself, installs its video reward and hides until Open.
 */
#include "pages/ShopPage.h"

#include <fmt/format.h>

#include "core/CoinCount.h"
#include "core/FirebaseManager.h"
#include "core/GameData.h"
#include "core/Skins.h"
#include "pages/PopUpSlideIn.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promotion/CallbacksController.h"
#include "promotion/PromotionTypes.h"
#include "promotion/front/admanager.h"

namespace fp {

ShopPage* ShopPage::instance = nullptr;

namespace {

constexpr std::string_view kCardPicture = "sprites/character_happy.svg";
constexpr std::string_view kCard = "sprites/ui/skin_card.svg";
constexpr std::string_view kWornCard = "sprites/ui/skin_card_worn.svg";
constexpr std::string_view kBuyPill = "sprites/ui/btn_pill_green.svg";
constexpr std::string_view kShortPill = "sprites/ui/btn_pill_orange.svg";
constexpr std::string_view kWearPill = "sprites/ui/btn_pill_blue.svg";
constexpr std::string_view kWornPill = "sprites/ui/btn_pill_grey.svg";

// A null card, a missing child and a missing component all give null, so callers need one test and
// a card may lack a part.
template <class T> T* part(GameObject* card, std::string_view path) {
  GameObject* o = card ? card->find(path) : nullptr;
  return o ? o->getComponent<T>() : nullptr;
}

void setText(GameObject* card, std::string_view path, const std::string& text) {
  if (Text* t = part<Text>(card, path)) t->text = text;
}

// The button's label: the price beside a coin, or a word alone, centred.
void setLabel(GameObject* card, const std::string& text, bool coin) {
  // Unlike part, this needs a non-null card; Refresh skips null ones before it calls here.
  GameObject* button = card->find("Button");
  if (!button) return;
  for (std::string_view name : {"Label", "LabelShadow"})
    if (GameObject* label = button->find(name)) {
      if (Text* t = label->getComponent<Text>()) t->text = text;
      glm::vec3 p = label->transform().localPosition();
      // With a coin the label sits at x = 30 and its shadow at 34; without one, at 0 and 4. The
      // value is absolute, so repeated refreshes do not make the text drift.
      p.x = (name == "LabelShadow" ? 4.0f : 0.0f) + (coin ? 30.0f : 0.0f);
      label->transform().setLocalPosition(p);
    }
  setShown(button->find("Icon"), coin);
}

}  // namespace

void ShopPage::describe(ComponentType<ShopPage>& t) {
  t.field("PopUp", &ShopPage::PopUp)
      .field("Cards", &ShopPage::Cards)
      .field("Message", &ShopPage::Message)
      .field("VideoBtn", &ShopPage::VideoBtn)
      .field("BuySound", &ShopPage::BuySound)
      .field("OtherTotals", &ShopPage::OtherTotals)
      .field("videoCoins", &ShopPage::videoCoins);
  t.method("Open", &ShopPage::Open)
      .method("Close", &ShopPage::Close)
      .method("Press", &ShopPage::Press)
      .method("WatchVideo", &ShopPage::WatchVideo);
}

void ShopPage::onCreate() {
  instance = this;
  // The callback holds a pointer to this page, which is why onDestroy takes it out again.
  admanager::installReward(admanager::shopCoinsKey, [this] { VideoReward(); });
  gameObject().setActive(false);
}

void ShopPage::onDestroy() {
  // If a newer page has taken over instance, the reward key is its concern too, so the older page
  // leaves both alone.
  if (instance != this) return;
  instance = nullptr;
  admanager::removeReward(admanager::shopCoinsKey);
}

bool ShopPage::isOpen() const { return gameObject().activeInHierarchy(); }

std::string ShopPage::buttonPath(size_t index) const {
  // An index past the cards, an unset card and a card without a "Button" child give an empty path,
  // just as a hidden page does.
  if (!isOpen() || index >= Cards.size() || !Cards[index]) return {};
  GameObject* button = Cards[index]->find("Button");
  return button ? button->path() : std::string{};
}

void ShopPage::Open() {
  gameObject().setActive(true);
  if (Cards.size() != Skins::all().size())
    log::warn("shop: {} cards for {} skins; the skins past the cards are not offered", Cards.size(), Skins::all().size());
  // Clears the message left from the previous visit.
  say("");
  Refresh();
  slideInPopUp(PopUp);
}

void ShopPage::Close() { gameObject().setActive(false); }

void ShopPage::say(const std::string& text) {
  if (Message) Message->text = text;
}

void ShopPage::Refresh() {
  const int coins = GameData::GetTotalMoney();
  const std::string chosen = Skins::Chosen();
  bool anyShort = false;
  const auto skins = Skins::all();
  // Stops at the shorter list: surplus cards keep what they showed, and surplus skins have no
  // card.
  for (size_t i = 0; i < Cards.size() && i < skins.size(); ++i) {
    GameObject* card = Cards[i];
    if (!card) continue;
    const Skin& skin = skins[i];
    // Only a skin not yet owned can be short. With 300 coins and a price of 500 the card reads
    // "200 more coins"; with exactly 500 coins it can be bought.
    const bool owned = Skins::IsOwned(skin.id), worn = skin.id == chosen, shortOf = !owned && coins < skin.price;
    anyShort = anyShort || shortOf;
    if (Image* tile = card->getComponent<Image>()) tile->sprite = worn ? kWornCard : kCard;
    if (Image* picture = part<Image>(card, "Picture")) picture->sprite = Skins::Picture(kCardPicture, skin.id);
    setText(card, "Name", std::string(skin.name));
    setText(card, "Missing", shortOf ? fmt::format("{} more coins", skin.price - coins) : std::string{});
    setShown(card->find("Worn"), worn);
    // The order of the tests counts: worn wins over owned, and what is left is split by whether
    // the coins suffice.
    if (Image* pill = part<Image>(card, "Button")) pill->sprite = worn ? kWornPill : owned ? kWearPill : shortOf ? kShortPill : kBuyPill;
    if (worn) setLabel(card, "WORN", false);
    else if (owned) setLabel(card, "WEAR", false);
    else setLabel(card, std::to_string(skin.price), true);
  }
  // The video is offered only while at least one skin on the cards is out of reach.
  setShown(VideoBtn, anyShort);
  // A purchase or reward changes the total, so coin displays outside this page are brought up to
  // date here as well.
  if (Engine* engine = Engine::current())
    for (CoinCount* count : engine->findAll<CoinCount>()) count->Refresh();
  for (Text* total : OtherTotals)
    if (total) total->text = std::to_string(coins);
}

void ShopPage::Press(int index) {
  const auto skins = Skins::all();
  // Checked against the skins, not the cards, so the card gets its own bounds check before the
  // punch at the end.
  if (index < 0 || static_cast<size_t>(index) >= skins.size()) {
    log::warn("shop: no skin {}", index);
    return;
  }
  const Skin& skin = skins[static_cast<size_t>(index)];
  if (Skins::IsOwned(skin.id)) {
    Skins::Choose(skin.id);
    say(fmt::format("{} it is!", skin.name));
  } else {
    switch (Skins::Buy(skin.id)) {
      case Skins::BuyResult::bought:
        // The total is read again after Buy, so the log and the purchase event carry the coins
        // left over.
        log::info("shop: bought '{}' for {} coins; {} left", skin.id, skin.price, GameData::GetTotalMoney());
        if (FirebaseManager::instance) FirebaseManager::instance->ShopPurchase(std::string(skin.id), skin.price, GameData::GetTotalMoney());
        if (BuySound) BuySound->Play();
        say(fmt::format("{} is yours!", skin.name));
        break;
      case Skins::BuyResult::notEnoughCoins: {
        const int missing = skin.price - GameData::GetTotalMoney();
        log::info("shop: '{}' costs {} coins; {} more needed", skin.id, skin.price, missing);
        say(fmt::format("Need {} more coins: watch a video!", missing));
        if (VideoBtn) {
          TweenArgs punch;
          punch.time = 0.5f;
          Tween::punchScale(*VideoBtn, {0.15f, 0.15f, 0.0f}, punch);
        }
        break;
      }
      // Nothing is announced for these; the redraw below still runs.
      case Skins::BuyResult::alreadyOwned:
      case Skins::BuyResult::unknownSkin: break;
    }
  }
  // Comes after the switch so that the cards show the outcome, whichever branch was taken.
  Refresh();
  Skins::WearEverywhere();
  if (index < static_cast<int>(Cards.size()) && Cards[static_cast<size_t>(index)]) {
    TweenArgs punch;
    punch.time = 0.4f;
    Tween::punchScale(*Cards[static_cast<size_t>(index)], {0.08f, 0.08f, 0.0f}, punch);
  }
}

void ShopPage::WatchVideo() {
  // Nothing is credited here. The coins arrive through VideoReward, installed in onCreate under
  // this same key.
  if (admanager::instance) admanager::instance->ShowRewardedVideAdGeneric(admanager::shopCoinsKey);
  else log::debug("no advert front: no video for coins");
}

void ShopPage::VideoReward() {
  // Without the promotion layer the coins are added straight to the stored total, so the reward is
  // still paid.
  if (CallbacksController::instance) CallbacksController::instance->AddCoins(videoCoins, RewardDescType::WatchVideo, RewardType::Coins);
  else GameData::SetTotalMoney(GameData::GetTotalMoney() + videoCoins);
  // The reward may come after the page was closed. The coins count either way, and the next Open
  // redraws the cards.
  if (isOpen()) {
    say(fmt::format("{} coins added!", videoCoins));
    Refresh();
  }
}

}  // namespace fp
