#pragma once
// The hero's skins: outfits and hats on the one character, bought with coins in the shop.
//
// The classic skin is always owned. The others are owned once bought ("skinsOwned": their ids,
// comma-separated) and one skin is worn ("skinChosen"). A stored value that does not read as
// that (another kind, an unknown id, stray characters) is named in one warning line and read as
// none owned, the classic skin worn; it is left in the store untouched until the next purchase,
// which keeps it aside under "skinsOwnedDamaged".
//
// Every character picture has a classic name, "sprites/character_<pose>.svg"; a skin's own
// pictures are "sprites/skins/<id>/<pose>.svg" (tools/make-skins.py draws them). Main thread only,
// as the store.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

struct Skin {
  std::string_view id;
  std::string_view name;  // as the shop shows it
  int price;              // coins; 0 for the classic skin
};

class Skins {
 public:
  Skins() = delete;

  static constexpr std::string_view kClassic = "classic";

  // Shop order, the classic skin first.
  static std::span<const Skin> all();
  static const Skin* find(std::string_view id);

  // The ids owned, the classic skin first, then in shop order.
  static std::vector<std::string> Owned();
  static bool IsOwned(std::string_view id);
  // The worn skin: the classic one when none was chosen, or the stored choice is not an owned skin.
  static std::string Chosen();

  enum class BuyResult { bought, alreadyOwned, notEnoughCoins, unknownSkin };
  // Takes the price from the coin total, adds the skin to the owned ones and wears it, in one
  // store transaction; refused (nothing changed) when the total does not cover the price.
  static BuyResult Buy(std::string_view id);
  // Wears an owned skin; false (nothing changed) for one not owned.
  static bool Choose(std::string_view id);

  // `picture` in skin `id`: a character picture (classic or of any skin) becomes that skin's
  // picture of the same pose; any other picture is returned as it is.
  static std::string Picture(std::string_view picture, std::string_view id);
  static bool IsCharacterPicture(std::string_view picture);
  // Dresses every character picture below `root` (sprites and UI images) in the worn skin.
  static void Wear(GameObject& root);
  // Dresses the running scene after the worn skin changed: every character sprite, and the UI
  // pictures below a WornSkin.
  static void WearEverywhere();
};

// Puts the worn skin on the character pictures of its object and below whenever it is shown: the
// menu's hero, the pictures of the level-complete and failed pages.
class WornSkin : public Component {
 public:
  static void describe(ComponentType<WornSkin>& t);
  void onCreate() override;
  void onActivate() override;
};

}  // namespace fp
