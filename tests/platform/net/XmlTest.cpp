/*
 * Parses short XML texts held in the test and reads them back through element and attribute
 * lookups. A good text leaves the error empty and gives a root, while a refused one sets the error
 * and gives none. A lookup that finds nothing returns a false element which can itself be
 * searched, so a chain of lookups needs no check in between.
 */
#include <gtest/gtest.h>

#include "platform/net/Xml.h"

namespace fp::test {
namespace {

TEST(Xml, ChildrenAndAttributesByName) {
  auto doc = net::XmlDocument::parse(R"(<?xml version="1.0"?>
<GameData><Coins RateCoins="50" ShareCoins="&amp;7"/><Coins RateCoins="9"/></GameData>)");
  ASSERT_EQ(doc->error(), "");
  net::XmlElement root = doc->root("GameData");
  ASSERT_TRUE(root);
  EXPECT_FALSE(doc->root("games"));
  net::XmlElement coins = root.child("Coins");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins.attribute("RateCoins").value(), "50");  // the first of that name
  EXPECT_EQ(coins.attribute("ShareCoins").value(), "&7");
  EXPECT_FALSE(coins.attribute("ratecoins"));
  EXPECT_FALSE(root.child("AdType"));
  EXPECT_FALSE(root.child("AdType").child("x"));  // none of none is none
  EXPECT_FALSE(root.child("AdType").attribute("pages"));
}

TEST(Xml, RefusesWhatIsNotPlainXml) {
  const char* bad[] = {
      "this is not XML",
      "<GameData><Coins></GameData>",
      "",
      // An entity defined in a document type declaration: refused whole, never expanded.
      R"(<?xml version="1.0"?><!DOCTYPE g [<!ENTITY x "boom">]><GameData a="&x;"/>)",
      R"(<!DOCTYPE g SYSTEM "file:///etc/passwd"><GameData/>)",
  };
  for (const char* text : bad) {
    // The result is dereferenced for refused texts too, so parse must hand back a document even on
    // failure.
    auto doc = net::XmlDocument::parse(text);
    EXPECT_NE(doc->error(), "") << text;
    EXPECT_FALSE(doc->root("GameData")) << text;
  }
}

}  // namespace
}  // namespace fp::test
