/*
 * Drives a ChestBox through its public calls while level 1 runs, and checks keys, coins, the wait
 * between presses and the late buttons. buildPanel hands over a complete but inactive panel, so
 * each test prepares the store first and then activates it. Results are read from the box's own
 * fields, from GameData and from the store's commit count, which covers both what is shown and
 * what is saved.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "platform/prefs/Prefs.h"

using fp::ChestBox;
using fp::GameData;
using fp::GameObject;
using fp::test::FlowGame;

namespace {

struct ChestPanel {
  ChestBox* box = nullptr;
  std::vector<fp::Button*> buttons;
};

// Three chests, each under its holder with the four opened parts (part 3 holds the coin text).
ChestPanel buildPanel(FlowGame& game) {
  ChestPanel p;
  GameObject& panel = game.create("ChestPanel");
  // Inactive before ChestBox is added, so the component is first activated with its lists and
  // pointers already filled.
  panel.setActive(false);
  p.box = &panel.addComponent<ChestBox>();
  for (int i = 0; i < 3; ++i) {
    GameObject& holder = panel.createChild("Holder" + std::to_string(i));
    GameObject& chest = holder.createChild("Chest");
    p.buttons.push_back(&chest.addComponent<fp::Button>());
    // Chest was created first and is child 0, so part numbers equal child indices: the coin text
    // of part 3 is found at child(3).
    for (int part = 1; part <= 4; ++part) {
      GameObject& o = holder.createChild("Part" + std::to_string(part));
      if (part == 3) o.addComponent<fp::Text>();
      o.setActive(false);
    }
    p.box->boxes.push_back(&chest);
    p.box->keys.push_back(&panel.createChild("Key" + std::to_string(i)));
  }
  p.box->backBtn = &panel.createChild("Back");
  p.box->watchVideoBtn = &panel.createChild("WatchVideo");
  p.box->totalMoneyText = &panel.createChild("Money").addComponent<fp::Text>();
  return p;
}

// The index must be set first: CheckBoxOfIndx takes no argument and acts on the chest chosen last.
void pressChest(ChestPanel& p, int i) {
  p.box->SetIndx(i);
  p.box->CheckBoxOfIndx();
}

TEST(ChestBox, ThreeKeysEvenWithNoneStoredAndEachChestPaysWhatItShows) {
  FlowGame game;
  game.startLevel(1);
  fp::Prefs::current().setInt("keysCollected", 0);
  auto p = buildPanel(game);
  p.box->gameObject().setActive(true);
  EXPECT_EQ(p.box->totalKeys, 3);
  for (int i = 0; i < 3; ++i) {
    // Read anew for each chest, so the check covers this payment alone and not the sum so far.
    const int before = GameData::GetTotalMoney();
    pressChest(p, i);
    GameObject* holder = p.box->boxes[static_cast<size_t>(i)]->parent();
    const int coins = p.box->randomCoins;
    EXPECT_EQ(coins % 10, 0);
    EXPECT_GE(coins, 100);
    EXPECT_LE(coins, 490);
    EXPECT_EQ(GameData::GetTotalMoney(), before + coins);
    EXPECT_EQ(holder->child(3)->getComponent<fp::Text>()->text, std::to_string(coins));
    EXPECT_FALSE(p.box->boxes[static_cast<size_t>(i)]->activeSelf());
    EXPECT_FALSE(p.buttons[static_cast<size_t>(i)]->interactable);
    game.run(2.6f);
  }
  EXPECT_EQ(p.box->totalKeys, 0);
}

TEST(ChestBox, PressesWithinTheGateSpendNothing) {
  FlowGame game;
  game.startLevel(1);
  auto p = buildPanel(game);
  p.box->gameObject().setActive(true);
  pressChest(p, 0);
  game.run(2.4f);
  pressChest(p, 1);
  EXPECT_EQ(p.box->totalKeys, 2);
  EXPECT_TRUE(p.box->boxes[1]->activeSelf());
  // 2.4 + 0.2 = 2.6 s since the first press. The refused press must not restart the wait, or this
  // one would be refused too.
  game.run(0.2f);
  pressChest(p, 1);
  EXPECT_EQ(p.box->totalKeys, 1);
}

TEST(ChestBox, ThirdKeyStoresZeroAtOnceAndButtonsComeTwoSecondsLater) {
  FlowGame game;
  fp::Prefs::current().setInt("keysCollected", 3);
  game.startLevel(1);
  auto p = buildPanel(game);
  p.box->gameObject().setActive(true);
  pressChest(p, 0);
  game.run(2.6f);
  pressChest(p, 1);
  game.run(2.6f);
  // Taken after two presses, so the difference counts the third press's write alone.
  const size_t before = FlowGame::storeCommits();
  pressChest(p, 2);
  EXPECT_EQ(FlowGame::storeCommits(), before + 1) << "the last key and the chest's coins in one write";
  EXPECT_EQ(GameData::GetKeysCollected(), 0);
  EXPECT_FALSE(p.box->backBtn->activeSelf());
  game.run(1.9f);
  EXPECT_FALSE(p.box->watchVideoBtn->activeSelf());
  game.run(0.2f);
  EXPECT_TRUE(p.box->backBtn->activeSelf());
  EXPECT_TRUE(p.box->watchVideoBtn->activeSelf());
}

TEST(ChestBox, ReopeningRestoresKeysButLeavesOpenedChestsOpen) {
  FlowGame game;
  game.startLevel(1);
  auto p = buildPanel(game);
  p.box->gameObject().setActive(true);
  pressChest(p, 1);
  p.box->gameObject().setActive(false);
  // No time passes between closing and reopening, so canClick is true because of the reopening and
  // not because the wait ran out.
  p.box->gameObject().setActive(true);
  EXPECT_EQ(p.box->totalKeys, 3);
  EXPECT_TRUE(p.box->canClick);
  EXPECT_FALSE(p.box->boxes[1]->activeSelf());
}

}  // namespace
