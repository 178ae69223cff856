#include "core/Skins.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace fp {
namespace {

// Prices climb with the work on the outfit: a won level pays some tens of coins, a chest up to
// 490, a watched video 1000.
constexpr std::array kSkins{
    Skin{"classic", "Classic", 0},   Skin{"scout", "Snow Scout", 300}, Skin{"miner", "Miner", 500},
    Skin{"chef", "Chef", 800},       Skin{"pirate", "Pirate", 1200},   Skin{"cowboy", "Cowboy", 1500},
    Skin{"viking", "Viking", 2000},  Skin{"wizard", "Wizard", 2500},   Skin{"king", "King", 4000},
};

constexpr std::array<std::string_view, 7> kPoses{"idle", "scared", "panic", "frozen", "happy", "burnt", "shocked"};

constexpr std::string_view kClassicPrefix = "sprites/character_";
constexpr std::string_view kSkinPrefix = "sprites/skins/";
constexpr std::string_view kSuffix = ".svg";

// A stored value as a log line may show it: printable ASCII, the rest escaped, at most 60 bytes.
std::string shown(std::string_view value) {
  std::string out;
  for (unsigned char c : value.substr(0, 60)) out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : fmt::format("\\x{:02x}", c);
  return value.size() > 60 ? out + "..." : out;
}

// A damaged value is named once, not on every read (the pages read it each time they open).
void warnOnce(std::string& last, std::string_view key, const std::string& value, std::string_view reading) {
  if (last == value) return;
  last = value;
  log::warn("store: '{}' holds '{}', which is not {}; read as {}", key, shown(value), reading,
            key == prefkeys::skinsOwned ? "none owned (the classic skin)" : "the classic skin");
}

// The stored text of a string key; nullopt-like empty with `damaged` set when another kind holds it.
std::string storedString(std::string_view key, bool& damaged) {
  const Prefs& prefs = Prefs::current();
  damaged = false;
  const auto& values = prefs.values();
  auto it = values.find(key);
  if (it == values.end()) return {};
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  damaged = true;
  return std::visit([](const auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
    else return std::to_string(v);
  }, it->second);
}

// The ids of "skinsOwned" in shop order, or none when any part of it is not a bought skin.
std::vector<std::string> ownedBought() {
  static std::string warned;
  bool damaged = false;
  const std::string raw = storedString(prefkeys::skinsOwned, damaged);
  std::vector<bool> has(kSkins.size(), false);
  if (!damaged && !raw.empty()) {
    size_t start = 0;
    while (start <= raw.size()) {
      const size_t end = std::min(raw.find(',', start), raw.size());
      const std::string_view id = std::string_view(raw).substr(start, end - start);
      const Skin* skin = Skins::find(id);
      if (!skin || skin->id == Skins::kClassic) {
        damaged = true;
        break;
      }
      has[static_cast<size_t>(skin - kSkins.data())] = true;
      start = end + 1;
    }
  }
  std::vector<std::string> out;
  if (damaged) {
    warnOnce(warned, prefkeys::skinsOwned, raw, "a list of bought skins");
    return out;
  }
  warned.clear();
  for (size_t i = 1; i < kSkins.size(); ++i)
    if (has[i]) out.emplace_back(kSkins[i].id);
  return out;
}

void storeOwned(const std::vector<std::string>& bought) {
  std::string joined;
  for (const std::string& id : bought) joined += (joined.empty() ? "" : ",") + id;
  Prefs::current().setString(prefkeys::skinsOwned, joined);
}

// The pose of a character picture, or empty for any other picture.
std::string_view poseOf(std::string_view picture) {
  if (!picture.ends_with(kSuffix)) return {};
  std::string_view rest;
  if (picture.starts_with(kClassicPrefix)) {
    rest = picture.substr(kClassicPrefix.size());
  } else if (picture.starts_with(kSkinPrefix)) {
    rest = picture.substr(kSkinPrefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !Skins::find(rest.substr(0, slash))) return {};
    rest = rest.substr(slash + 1);
  } else {
    return {};
  }
  rest.remove_suffix(kSuffix.size());
  return std::find(kPoses.begin(), kPoses.end(), rest) != kPoses.end() ? rest : std::string_view{};
}

}  // namespace

std::span<const Skin> Skins::all() { return kSkins; }

const Skin* Skins::find(std::string_view id) {
  for (const Skin& s : kSkins)
    if (s.id == id) return &s;
  return nullptr;
}

std::vector<std::string> Skins::Owned() {
  std::vector<std::string> out{std::string(kClassic)};
  for (std::string& id : ownedBought()) out.push_back(std::move(id));
  return out;
}

bool Skins::IsOwned(std::string_view id) {
  const std::vector<std::string> owned = Owned();
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::string Skins::Chosen() {
  static std::string warned;
  bool damaged = false;
  const std::string raw = storedString(prefkeys::skinChosen, damaged);
  if (!damaged && (raw.empty() || IsOwned(raw))) {
    warned.clear();
    return raw.empty() ? std::string(kClassic) : raw;
  }
  warnOnce(warned, prefkeys::skinChosen, raw, "an owned skin");
  return std::string(kClassic);
}

Skins::BuyResult Skins::Buy(std::string_view id) {
  const Skin* skin = find(id);
  if (!skin) return BuyResult::unknownSkin;
  if (IsOwned(id)) return BuyResult::alreadyOwned;
  Prefs::Batch purchase(Prefs::current());
  if (!GameData::SpendCoins(skin->price)) return BuyResult::notEnoughCoins;
  std::vector<std::string> bought = ownedBought();
  bool damaged = false;
  if (const std::string raw = storedString(prefkeys::skinsOwned, damaged); bought.empty() && (damaged || !raw.empty())) {
    // The new list replaces a value that did not read: keep that aside rather than lose it.
    Prefs::current().setString(prefkeys::skinsOwnedDamaged, raw);
    log::warn("store: the unreadable '{}' is kept as '{}'", prefkeys::skinsOwned, prefkeys::skinsOwnedDamaged);
  }
  bought.emplace_back(id);
  storeOwned(bought);
  Prefs::current().setString(prefkeys::skinChosen, id);
  return BuyResult::bought;
}

bool Skins::Choose(std::string_view id) {
  if (!IsOwned(id)) return false;
  Prefs::current().setString(prefkeys::skinChosen, id);
  return true;
}

std::string Skins::Picture(std::string_view picture, std::string_view id) {
  const std::string_view pose = poseOf(picture);
  if (pose.empty() || !find(id)) return std::string(picture);
  if (id == kClassic) return std::string(kClassicPrefix) + std::string(pose) + std::string(kSuffix);
  return std::string(kSkinPrefix) + std::string(id) + "/" + std::string(pose) + std::string(kSuffix);
}

bool Skins::IsCharacterPicture(std::string_view picture) { return !poseOf(picture).empty(); }

void Skins::Wear(GameObject& root) {
  const std::string skin = Chosen();
  int changed = 0;
  auto dress = [&](std::string& sprite) {
    std::string worn = Picture(sprite, skin);
    if (worn == sprite) return;
    ++changed;
    // Read ahead: a page opening or a pose changing must not wait for the picture.
    Texture::prefetch(worn);
    sprite = std::move(worn);
  };
  for (SpriteRenderer* s : root.getComponentsInChildren<SpriteRenderer>(true)) dress(s->sprite);
  for (Image* i : root.getComponentsInChildren<Image>(true)) dress(i->sprite);
  if (changed > 0) log::debug("skin '{}' worn by '{}' ({} pictures)", skin, root.path(), changed);
}

void Skins::WearEverywhere() {
  Engine* engine = Engine::current();
  if (!engine) return;
  const std::string skin = Chosen();
  for (SpriteRenderer* s : engine->findAll<SpriteRenderer>(true)) s->sprite = Picture(s->sprite, skin);
  // UI pictures only where they show the hero: the shop's cards show each skin as it is.
  for (WornSkin* w : engine->findAll<WornSkin>(true))
    for (Image* i : w->gameObject().getComponentsInChildren<Image>(true)) i->sprite = Picture(i->sprite, skin);
}

void WornSkin::describe(ComponentType<WornSkin>&) {}

// Dressed at creation too, so that the pictures are read ahead with the page's others.
void WornSkin::onCreate() { Skins::Wear(gameObject()); }
void WornSkin::onActivate() { Skins::Wear(gameObject()); }

}  // namespace fp
