#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/net/Address.h"
#include "platform/os/Browser.h"

namespace fp::test {
namespace {

// Holds the expected verdicts. They can differ both ways: plain http to loopback may be fetched
// but not opened, and a store link may be opened but not fetched.
struct AddressCase {
  const char* address;
  bool fetched;
  bool opened;
};

TEST(AddressRules, FetchAndOpen) {
  const AddressCase cases[] = {
      {"https://config.frostpin.example/allcomman.xml", true, true},
      {"HTTPS://Config.Frostpin.Example/a.png", true, true},
      {"http://127.0.0.1:8000/allcomman.xml", true, false},
      {"http://127.1.2.3/a", true, false},
      {"http://localhost:8000/a", true, false},
      {"http://[::1]:8000/a", true, false},
      {"http://198.51.100.7/a.xml", false, false},
      {"http://127.0.0.1.example.com/a", false, false},
      {"ftp://127.0.0.1/a", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"intent://scan/#Intent;scheme=zxing;end", false, false},
      {"data:text/html,<b>x</b>", false, false},
      {"www.frostpin.example", false, false},
      {"frostpin", false, false},
      {"https://", false, false},
      {"https://a.example/x y", false, false},
      {"", false, false},
      {"market://details?id=com.frostpin.icecave", false, true},
      {"market://details?id=com.frost_pin.Game2", false, true},
      {"market://details?id=frostpin", false, false},
      {"market://details?id=com..frostpin", false, false},
      {"market://details?id=com.frostpin.", false, false},
      {"market://details?id=com.frostpin&url=javascript:x", false, false},
      {"market://details?id=", false, false},
      {"market://search?q=frostpin", false, false},
      // The address is judged as it is written, by one strict reading, not by a lenient one that
      // repairs it (a web client reads "https:///etc/passwd" as host "etc").
      {"https:///etc/passwd", false, false},
      {"https:/frostpin.example/a", false, false},
      {"https:frostpin.example", false, false},
      {"https://user:secret@frostpin.example/", false, false},
      {"https://frostpin.example@198.51.100.7/", false, false},
      {"https://frostpin.example\\@198.51.100.7/", false, false},
      {"https://a..example/", false, false},
      {"https://-a.example/", false, false},
      {"https://a_b.example/", false, false},
      {"https://0x7f.1/", false, false},
      {"http://127.1/a", false, false},
      {"http://2130706433/a", false, false},
      {"http://127.000.0.1/a", false, false},
      {"https://frostpin.example:99999/", false, false},
      {"https://frostpin.example:/a", false, false},
      {"https://frostpin.example/%zz", false, false},
      {"https://frostpin.example/caf\xc3\xa9", false, false},
      {"https://frostpin.example/a{b}", false, false},
      {"https://[::1%25eth0]/", false, false},
      {"https://198.51.100.7:8443/a?x=1&y=%20#top", true, true},
      {"https://xn--frstpin-n2a.example/", true, true},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(net::fetchRefusal(c.address).empty(), c.fetched) << c.address << ": " << net::fetchRefusal(c.address);
    EXPECT_EQ(net::openRefusal(c.address).empty(), c.opened) << c.address << ": " << net::openRefusal(c.address);
  }
}

TEST(AddressRules, OpeningMapsTheStoreAndRefusesTheRest) {
  TestGame game;
  Browser::openNothing();
  // The history is static and may hold entries from earlier tests; the count of 2 at the end
  // relies on starting empty.
  Browser::clearHistory();
  EXPECT_TRUE(net::openAddress("market://details?id=com.frostpin.icecave", "a link"));
  // The store link is not opened as written: its package id is appended to the store's web page.
  EXPECT_EQ(Browser::lastOpened(), std::string(net::kStoreWebPage) + "com.frostpin.icecave");
  EXPECT_TRUE(net::openAddress("https://frostpin.example/", "a link"));
  EXPECT_FALSE(net::openAddress("javascript:alert(1)", "the menu advert's target"));
  // The second argument of openAddress() names where the address came from, and the refusal in the
  // log quotes it.
  EXPECT_TRUE(game.log.contains("refused to open the menu advert's target 'javascript:alert(1)'"));
  EXPECT_EQ(Browser::opened().size(), 2u);
}

// What is opened or fetched is rebuilt from the parts that were checked, never the raw text.
TEST(AddressRules, WhatWasCheckedIsWhatIsOpened) {
  TestGame game;
  Browser::openNothing();
  Browser::clearHistory();
  EXPECT_TRUE(net::openAddress("HTTPS://Frostpin.EXAMPLE:443/Page?x=1#Top", "a link"));
  EXPECT_EQ(Browser::lastOpened(), "https://frostpin.example:443/Page?x=1#Top");
  std::string why;
  EXPECT_EQ(net::fetchable("HTTP://LocalHost:8000/allcomman.xml", why).value_or(why), "http://localhost:8000/allcomman.xml");
  EXPECT_FALSE(net::openAddress("https:///etc/passwd", "a link"));
  EXPECT_TRUE(game.log.contains("refused to open a link 'https:///etc/passwd': address without a host"));
  EXPECT_EQ(Browser::opened().size(), 1u);
}

}  // namespace
}  // namespace fp::test
