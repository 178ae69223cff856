// The skins and their coins: spending, buying in one store transaction, refusals, damaged store
// values and the pictures a skin puts on the character.
#include "core/Skins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "TestGame.h"
#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace fp::test {
namespace {

// Commit frames of the store's write-ahead log that belong to its current run of the log (their
// salts match the header's): each transaction that reached the disk adds one.
int walCommits(const std::filesystem::path& db) {
  // A log that does not exist leaves the buffer empty and so counts as no commits. The count only
  // means something as a difference between two calls, as the tests use it.
  std::ifstream in(db.string() + "-wal", std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // The log's header fields are stored with the high byte first, whatever the machine. The caller
  // must make sure that four bytes exist at the offset.
  auto be32 = [&b](size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
  };
  if (b.size() < 32) return 0;
  // Read only after the size check above, since these fields lie within the 32 bytes of the log
  // header.
  const std::uint32_t page = be32(8), salt1 = be32(16), salt2 = be32(20);
  int commits = 0;
  // Each frame is a 24-byte header followed by one page: with pages of 4096 bytes the frames begin
  // at 32, 4152, 8272 and so on. The bound leaves out a last frame that is cut short. The field at
  // offset 4 is nonzero only in the frame that ends a transaction, so a transaction of several
  // pages still counts once.
  for (size_t at = 32; at + 24 + page <= b.size(); at += 24 + page)
    if (be32(at + 8) == salt1 && be32(at + 12) == salt2 && be32(at + 4) != 0) ++commits;
  return commits;
}

class SkinsTest : public ::testing::Test {
 protected:
  // Looked up at each call because a test may install another store midway, and a kept reference
  // would then point at the old one.
  Prefs& prefs() { return Prefs::current(); }
  TestGame game;
};

TEST_F(SkinsTest, SpendCoinsTakesOnlyWhatTheTotalCovers) {
  struct Case {
    int total, amount;
    bool spent;
    int left;
  };
  // The edges are the point: spending 0 succeeds and changes nothing, spending the whole total
  // leaves 0, one coin more is refused, and a negative amount is refused instead of adding coins.
  const Case cases[] = {{500, 0, true, 500},   {500, 300, true, 200}, {500, 500, true, 0},
                        {500, 501, false, 500}, {500, -1, false, 500}, {0, 1, false, 0}};
  for (const Case& c : cases) {
    GameData::SetTotalMoney(c.total);
    EXPECT_EQ(GameData::SpendCoins(c.amount), c.spent) << c.total << " - " << c.amount;
    EXPECT_EQ(GameData::GetTotalMoney(), c.left) << c.total << " - " << c.amount;
  }
}

TEST_F(SkinsTest, ABuyTakesThePriceOnceAndStoresAndWearsTheSkinInOneTransaction) {
  // A store held only in memory has no log on disk, and the commit counts below would prove
  // nothing.
  ASSERT_FALSE(prefs().memoryOnly());
  GameData::SetTotalMoney(1000);
  const Skin* miner = Skins::find("miner");
  ASSERT_NE(miner, nullptr);
  // Taken after the coins are set, so that their own write is not counted as part of the purchase.
  const int before = walCommits(prefs().file());

  EXPECT_EQ(Skins::Buy("miner"), Skins::BuyResult::bought);
  EXPECT_EQ(walCommits(prefs().file()), before + 1) << "coins, owned skins and worn skin in one commit";
  EXPECT_EQ(GameData::GetTotalMoney(), 1000 - miner->price);
  // The classic skin heads the list without ever having been bought.
  EXPECT_EQ(Skins::Owned(), (std::vector<std::string>{"classic", "miner"}));
  EXPECT_EQ(Skins::Chosen(), "miner");

  // Bought once: a second buy changes nothing; wearing another owned skin is free.
  EXPECT_EQ(Skins::Buy("miner"), Skins::BuyResult::alreadyOwned);
  // The price is taken from the total once only, so the expected amount stays the same through the
  // second buy and the change of skin.
  EXPECT_EQ(GameData::GetTotalMoney(), 1000 - miner->price);
  EXPECT_TRUE(Skins::Choose("classic"));
  EXPECT_EQ(Skins::Chosen(), "classic");
  EXPECT_EQ(GameData::GetTotalMoney(), 1000 - miner->price);

  // What reached the disk reads the same in the next run.
  const std::filesystem::path dir = prefs().file().parent_path();
  // The folder is copied out first because the path belongs to the store being closed. Closing
  // comes before opening, so that the new store does not find the folder still in use, which the
  // assertion below confirms.
  Prefs::reset();
  Prefs::install(Prefs::open(dir));
  ASSERT_FALSE(prefs().folderInUse());
  EXPECT_EQ(GameData::GetTotalMoney(), 1000 - miner->price);
  EXPECT_TRUE(Skins::IsOwned("miner"));
}

TEST_F(SkinsTest, ARefusedBuyOrChoiceChangesNothing) {
  const Skin* king = Skins::find("king");
  ASSERT_NE(king, nullptr);
  // One coin short is the largest total that must still be refused.
  GameData::SetTotalMoney(king->price - 1);
  const int before = walCommits(prefs().file());
  EXPECT_EQ(Skins::Buy("king"), Skins::BuyResult::notEnoughCoins);
  EXPECT_EQ(Skins::Buy("dragon"), Skins::BuyResult::unknownSkin);
  EXPECT_FALSE(Skins::Choose("king")) << "not owned";
  EXPECT_EQ(GameData::GetTotalMoney(), king->price - 1);
  EXPECT_EQ(Skins::Owned(), (std::vector<std::string>{"classic"}));
  EXPECT_EQ(Skins::Chosen(), "classic");
  // A refusal does not even create the keys: the classic skin read above is the answer for absent
  // values, not something stored.
  EXPECT_FALSE(prefs().hasKey(prefkeys::skinsOwned));
  EXPECT_FALSE(prefs().hasKey(prefkeys::skinChosen));
  // No new commit shows that a refusal writes nothing at all, not even the old values over again.
  EXPECT_EQ(walCommits(prefs().file()), before);
}

TEST_F(SkinsTest, DamagedStoredValuesReadAsNoneOwnedWithALineAndStayStored) {
  struct Case {
    const char* what;
    void (*store)(Prefs&);
  };
  // One bad entry spoils the whole list: in "scout,dragon" the known scout is not kept either. In
  // the case with bytes that are no text, the explicit length 6 keeps the zero and the byte after
  // it, where a plain C string would end at "king" and be a sound list.
  const Case cases[] = {
      {"an unknown id", [](Prefs& p) { p.setString(prefkeys::skinsOwned, "scout,dragon"); }},
      {"an empty entry", [](Prefs& p) { p.setString(prefkeys::skinsOwned, "scout,,king"); }},
      {"another separator", [](Prefs& p) { p.setString(prefkeys::skinsOwned, "scout;king"); }},
      {"the classic skin listed", [](Prefs& p) { p.setString(prefkeys::skinsOwned, "classic,king"); }},
      {"bytes that are no text", [](Prefs& p) { p.setString(prefkeys::skinsOwned, std::string("king\0\xff", 6)); }},
      {"another kind", [](Prefs& p) { p.setInt(prefkeys::skinsOwned, 42); }},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, which matters for the one that stores another kind under
    // the same key.
    prefs().deleteAll();
    game.log.clear();
    c.store(prefs());
    prefs().setString(prefkeys::skinChosen, "king");
    // A copy, so the comparison at the end of the loop is against the value as it was before any
    // reading.
    const auto kept = prefs().values().at(std::string(prefkeys::skinsOwned));
    EXPECT_EQ(Skins::Owned(), (std::vector<std::string>{"classic"})) << c.what;
    EXPECT_FALSE(Skins::IsOwned("king")) << c.what;
    EXPECT_EQ(Skins::Chosen(), "classic") << c.what << ": the choice of a skin not owned";
    EXPECT_TRUE(game.log.contains("'skinsOwned'")) << c.what;
    EXPECT_TRUE(game.log.contains("read as none owned")) << c.what;
    EXPECT_EQ(prefs().values().at(std::string(prefkeys::skinsOwned)), kept) << c.what << ": reading changes nothing";
  }

  // A damaged choice beside a sound list.
  for (const char* chosen : {"dragon", "miner", ""}) {
    // The three choices fail in different ways: an unknown id, a known skin that is not owned, and
    // an empty text.
    prefs().deleteAll();
    prefs().setString(prefkeys::skinsOwned, "scout,king");
    prefs().setString(prefkeys::skinChosen, chosen);
    EXPECT_EQ(Skins::Chosen(), "classic") << chosen;
  }
  // The owned list is still "scout,king" from the last round of the loop, so a choice of the wrong
  // kind must not disturb it.
  prefs().setInt(prefkeys::skinChosen, 3);
  EXPECT_EQ(Skins::Chosen(), "classic");
  EXPECT_EQ(Skins::Owned(), (std::vector<std::string>{"classic", "scout", "king"}));

  // A purchase over a damaged list starts a sound one and keeps the old value aside.
  prefs().setString(prefkeys::skinsOwned, "dragon");
  // Enough for both purchases that follow, so neither can fail for want of coins.
  GameData::SetTotalMoney(5000);
  EXPECT_EQ(Skins::Buy("scout"), Skins::BuyResult::bought);
  EXPECT_EQ(Skins::Owned(), (std::vector<std::string>{"classic", "scout"}));
  EXPECT_EQ(prefs().getString(prefkeys::skinsOwnedDamaged), "dragon");
  // By now the list is a sound "scout", so this buy must extend it and leave the value kept aside
  // as it was.
  EXPECT_EQ(Skins::Buy("king"), Skins::BuyResult::bought);
  EXPECT_EQ(prefs().getString(prefkeys::skinsOwnedDamaged), "dragon") << "a sound list is not kept aside";
}

TEST_F(SkinsTest, PicturesOfASkinKeepTheirPoseAndLeaveOtherPicturesAlone) {
  struct Case {
    const char* picture;
    const char* skin;
    const char* expected;
  };
  // The first four cases change the picture: from the classic look into a skin, from one skin to
  // another and back to classic. In the rest the path comes back unchanged, because the skin, the
  // pose, the skin folder, the picture or the file ending is not one that is known.
  const Case cases[] = {
      {"sprites/character_idle.svg", "king", "sprites/skins/king/idle.svg"},
      {"sprites/character_burnt.svg", "scout", "sprites/skins/scout/burnt.svg"},
      {"sprites/skins/king/frozen.svg", "miner", "sprites/skins/miner/frozen.svg"},
      {"sprites/skins/king/happy.svg", "classic", "sprites/character_happy.svg"},
      {"sprites/character_idle.svg", "dragon", "sprites/character_idle.svg"},
      {"sprites/character_dance.svg", "king", "sprites/character_dance.svg"},
      {"sprites/skins/dragon/idle.svg", "king", "sprites/skins/dragon/idle.svg"},
      {"sprites/spider.svg", "king", "sprites/spider.svg"},
      {"sprites/character_idle.png", "king", "sprites/character_idle.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(Skins::Picture(c.picture, c.skin), c.expected) << c.picture << " in " << c.skin;

  // Every skin the shop sells has every pose drawn.
  for (const Skin& s : Skins::all())
    for (const char* pose : {"idle", "scared", "panic", "frozen", "happy", "burnt", "shocked"}) {
      // Built through the same mapping the game uses. A pose the mapping did not know would come
      // back as the classic path, so the file test covers the path it returns and not the mapping
      // itself.
      const std::string picture = Skins::Picture(std::string("sprites/character_") + pose + ".svg", s.id);
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(FP_ASSETS) / picture)) << picture;
    }
}

TEST_F(SkinsTest, WearingDressesTheCharacterPicturesBelowAnObject) {
  GameData::SetTotalMoney(5000);
  ASSERT_EQ(Skins::Buy("wizard"), Skins::BuyResult::bought);
  GameObject& hero = game.create("Hero");
  auto& idle = hero.createChild("Idle").addComponent<SpriteRenderer>();
  idle.sprite = "sprites/character_idle.svg";
  auto& hidden = hero.createChild("Frozen").addComponent<SpriteRenderer>();
  hidden.sprite = "sprites/character_frozen.svg";
  // Inactive objects must be dressed too, or the character would change clothes when this one is
  // shown later.
  hidden.gameObject().setActive(false);
  auto& prop = hero.createChild("Pin").addComponent<SpriteRenderer>();
  prop.sprite = "sprites/pin.svg";
  auto& face = hero.createChild("Face").addComponent<Image>();
  face.sprite = "sprites/character_happy.svg";

  // Reaches sprite renderers and UI images alike below the object, and leaves the pin, which is no
  // character picture, as it is.
  Skins::Wear(hero);
  EXPECT_EQ(idle.sprite, "sprites/skins/wizard/idle.svg");
  EXPECT_EQ(hidden.sprite, "sprites/skins/wizard/frozen.svg");
  EXPECT_EQ(prop.sprite, "sprites/pin.svg");
  EXPECT_EQ(face.sprite, "sprites/skins/wizard/happy.svg");

  ASSERT_TRUE(Skins::Choose("classic"));
  // Takes no object, so it has to find the hero's renderers in the scene by itself.
  Skins::WearEverywhere();
  EXPECT_EQ(idle.sprite, "sprites/character_idle.svg");
  EXPECT_EQ(face.sprite, "sprites/skins/wizard/happy.svg") << "UI pictures change only below a WornSkin";
}

}  // namespace
}  // namespace fp::test
