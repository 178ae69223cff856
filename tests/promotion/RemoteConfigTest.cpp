/*
 * Serves small configuration and menu-advert files from a local server and checks what the
 * promotion objects take, refuse, log and fetch. A test puts its answers on the server first and
 * then builds the objects, because the reads begin with the first frame after build. Outcomes are
 * read from the manager's fields, the log, the server's hit counts, the recorded browser openings
 * and the recorded bridge calls. Two clocks matter: downloads and their limits run on real time,
 * while the splash delay and the advert time gate run on game time.
 */
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RemoteConfigFixture.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

namespace fp::test {
namespace {

// Every element the common file reads, with values unlike the constructed ones. Cases below
// replace one attribute or add the moregames element.
const std::string kCommon = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="3_7_12" ShareInLvls="5_9"/>
  <Coins RateCoins="50" ShareCoins="40"/>
  <AdType RotationType="2_0_3" RotationRewardType="3_1"/>
  <Desc RateDesc="Rate us!" ShareDesc="Tell a friend"/>
  <Addelay lcaddelay="1.5" lfaddelay="2.25" prelfdelay="0.5" upldelay="3" Addelay="45"/>
  <shareLink urlFB="https://frostpin.example/share"/>
  <AdIn pages="1_2_3_4_5_6"/>
  MOREGAMES
</GameData>)";

// One variation of the common file: from is swapped for to before the file is served, and check
// judges the outcome. An empty from changes nothing, since replaced then returns its text as it
// was.
struct CommonCase {
  const char* name;
  std::string from, to;  // replaced in kCommon; "MOREGAMES" stands for the moregames element
  // The server is handed over as well because some cases compare addresses made by its url or
  // count its hits.
  std::function<void(const AdManager&, const LocalServer&)> check;
};
// GoogleTest finds this through argument-dependent lookup and prints the name when a case fails;
// without it the parameter would come out as a dump of raw bytes.
void PrintTo(const CommonCase& c, std::ostream* os) { *os << c.name; }

// The rotation the manager holds until a file replaces it. A case that expects this list shows
// that the file's own list was not taken.
const std::vector<int> kRotation{1, 2, 3};

// Joins the fixture's objects and helpers to a parameter, so a case is only a text change and a
// check.
class CommonFileTest : public RemoteConfigTest, public ::testing::WithParamInterface<CommonCase> {};

TEST_P(CommonFileTest, Reads) {
  const CommonCase& c = GetParam();
  LocalServer server;
  // The three pictures differ in width, 16, 20 and 24, so the width found in a slot tells which
  // picture landed there.
  server.bytes("/a.png", pngOf(16, 16, 0xff0000ffu), "image/png");
  server.bytes("/b.png", pngOf(20, 20, 0x00ff00ffu), "image/png");
  server.bytes("/c.png", pngOf(24, 24, 0x0000ffffu), "image/png");
  server.status("/gone.png", 404);
  // The eight signature bytes of a PNG followed by plain text: the download succeeds and starts
  // like a picture, but it cannot be decoded.
  server.bytes("/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage", "image/png");
  // The order matters. The case's text goes in first so that it can fill the MOREGAMES mark, a
  // mark still left is then removed, and BASE/ becomes the server's address last so that addresses
  // brought in by the case are covered too.
  std::string text = replaced(kCommon, c.from, c.to);
  text = replaced(text, "MOREGAMES", "");
  server.text("/allcomman.xml", replaced(text, "BASE/", server.url("/")));
  build(server.url("/"));
  // The checks look at final values, so the file and the pictures it names must have finished
  // downloading first.
  settle();
  c.check(*manager, server);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommonFileTest,
    ::testing::Values(
        CommonCase{"EveryValueTaken", "", "", [](const AdManager& a, const LocalServer&) {
                     // Pieces between underscores keep their order: "3_7_12" becomes 3, 7, 12.
                     EXPECT_EQ(a.RatingPopInLevels, (std::vector<int>{3, 7, 12}));
                     EXPECT_EQ(a.SharingPopInLevels, (std::vector<int>{5, 9}));
                     EXPECT_EQ(a.RateCoins, 50);
                     EXPECT_EQ(a.ShareCoins, 40);
                     EXPECT_EQ(a.RotationAdsList, (std::vector<int>{2, 0, 3}));
                     EXPECT_EQ(a.RotationVideoAdsList, (std::vector<int>{3, 1}));
                     EXPECT_EQ(a.adIndex(), 0);  // the rotations restarted on the new lists
                     EXPECT_EQ(a.RateDesc, "Rate us!");
                     EXPECT_EQ(a.ShareDesc, "Tell a friend");
                     EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
                     EXPECT_FLOAT_EQ(a.LfAdDelay, 2.25f);
                     EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.5f);
                     EXPECT_FLOAT_EQ(a.LsAdDelay, 3.0f);  // upldelay sets both
                     EXPECT_FLOAT_EQ(a.UpgradeAdDelay, 3.0f);
                     EXPECT_EQ(a.AdDelay, 45);
                     // Minus the new AdDelay, so at game time 0 the whole delay already counts as
                     // elapsed: 0 - (-45) = 45.
                     EXPECT_FLOAT_EQ(a.LastAdShownTime, -45.0f);
                     EXPECT_EQ(a.ShareUrl, "https://frostpin.example/share");
                     EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
                     EXPECT_TRUE(a.MgImgLinkList.empty());  // no moregames: no lists, no image
                     EXPECT_TRUE(a.MgImgList.empty());
                   }},
        CommonCase{"StopsAtTheFirstBadValue", R"(ShareCoins="40")", R"(ShareCoins="4O")",
                   [](const AdManager& a, const LocalServer&) {
                     // The changed value ends in the letter O, not a zero. What was read before it
                     // stays (the rate levels and RateCoins), while the rotations and the delay,
                     // which come later, keep their built-in values.
                     EXPECT_EQ(a.RatingPopInLevels, (std::vector<int>{3, 7, 12}));
                     EXPECT_EQ(a.RateCoins, 50);
                     EXPECT_EQ(a.ShareCoins, 0);
                     EXPECT_EQ(a.RotationAdsList, kRotation);
                     EXPECT_EQ(a.AdDelay, 90);
                   }},
        CommonCase{"MissingElementStops", R"(<Desc RateDesc="Rate us!" ShareDesc="Tell a friend"/>)", "",
                   [](const AdManager& a, const LocalServer&) {
                     // The rotations are read before Desc and are kept; the delays come after it,
                     // so LcAdDelay stays at its built-in 1 instead of the file's 1.5.
                     EXPECT_EQ(a.RotationAdsList, (std::vector<int>{2, 0, 3}));
                     EXPECT_EQ(a.RateDesc, "");
                     EXPECT_FLOAT_EQ(a.LcAdDelay, 1.0f);
                   }},
        // Once, clearing first and filling after left an empty rotation when a piece was bad.
        CommonCase{"ListReadWholeBeforeItReplaces", R"(RotationType="2_0_3")", R"(RotationType="2_x_3")",
                   [](const AdManager& a, const LocalServer&) {
                     // The first piece, 2, is a good number, yet it must not show up in the list.
                     // The video rotation is read afterwards, so it stays as built in although its
                     // own text "3_1" is valid.
                     EXPECT_EQ(a.RotationAdsList, kRotation);
                     EXPECT_EQ(a.RotationVideoAdsList, kRotation);
                   }},
        // Once, these bytes reached the state report, which aborted on them.
        CommonCase{"TextThatIsNotUtf8IsRefusedWhereItIsRead", R"(RateDesc="Rate us!")", "RateDesc=\"\xff\xfe\"",
                   [](const AdManager& a, const LocalServer&) {
                     // The bytes ff and fe cannot occur in UTF-8. The refusal acts like a bad
                     // number: earlier values stay, and ShareDesc and the delays are not reached.
                     EXPECT_EQ(a.RotationAdsList, (std::vector<int>{2, 0, 3}));
                     EXPECT_EQ(a.RateDesc, "");
                     EXPECT_EQ(a.ShareDesc, "");
                     EXPECT_FLOAT_EQ(a.LcAdDelay, 1.0f);
                   }},
        CommonCase{"AnOverlongFormIsNotUtf8", R"(ShareDesc="Tell a friend")", "ShareDesc=\"\xc0\xaf\"",
                   [](const AdManager& a, const LocalServer&) {
                     // c0 af is a two-byte spelling of the slash, which UTF-8 allows only as the
                     // single byte 2f. RateDesc stands before it and is kept.
                     EXPECT_EQ(a.RateDesc, "Rate us!");
                     EXPECT_EQ(a.ShareDesc, "");
                   }},
        CommonCase{"EmptyRotationRefused", R"(RotationType="2_0_3")", R"(RotationType="")",
                   [](const AdManager& a, const LocalServer&) { EXPECT_EQ(a.RotationAdsList, kRotation); }},
        CommonCase{"EmptyPieceIsNotANumber", R"(RateInLvls="3_7_12")", R"(RateInLvls="3__12")",
                   [](const AdManager& a, const LocalServer&) {
                     // "3__12" splits into "3", "" and "12". The empty piece spoils the whole list
                     // and ends the reading, so RateCoins is not reached.
                     EXPECT_TRUE(a.RatingPopInLevels.empty());
                     EXPECT_EQ(a.RateCoins, 0);
                   }},
        CommonCase{"NegativeCoinsNotTaken", R"(RateCoins="50")", R"(RateCoins="-50")",
                   [](const AdManager& a, const LocalServer&) {
                     // A minus sign makes the value bad rather than clamping it, and ShareCoins
                     // after it is left at 0 too.
                     EXPECT_EQ(a.RateCoins, 0);
                     EXPECT_EQ(a.ShareCoins, 0);
                   }},
        CommonCase{"CommaIsNotADecimalPoint", R"(lcaddelay="1.5")", R"(lcaddelay="1,5")",
                   [](const AdManager& a, const LocalServer&) { EXPECT_FLOAT_EQ(a.LcAdDelay, 1.0f); }},
        CommonCase{"NanIsNotANumber", R"(lfaddelay="2.25")", R"(lfaddelay="nan")",
                   [](const AdManager& a, const LocalServer&) {
                     // A float parser may accept "nan", so it has to be refused explicitly. The
                     // delay read just before it is kept, which shows where the reading stopped.
                     EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
                     EXPECT_FLOAT_EQ(a.LfAdDelay, 1.0f);
                   }},
        CommonCase{"InfinityIsNotANumber", R"(prelfdelay="0.5")", R"(prelfdelay="1e999")",
                   [](const AdManager& a, const LocalServer&) { EXPECT_FLOAT_EQ(a.PreLfAdDelay, 1.0f); }},
        CommonCase{"OverflowIsNotANumber", R"(Addelay="45")", R"(Addelay="99999999999")",
                   [](const AdManager& a, const LocalServer&) {
                     // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647.
                     // It must be refused, not wrapped or cut to the limit, and the share address
                     // after it keeps its built-in value.
                     EXPECT_EQ(a.AdDelay, 90);
                     EXPECT_EQ(a.ShareUrl, "https://frostpin.example/play");
                   }},
        // Our own attribute: absent keeps the built-in first level; a bad value is named and
        // skipped without stopping the reading.
        CommonCase{"AdFromLevelAbsentKeepsFour", "", "", [](const AdManager& a, const LocalServer&) { EXPECT_EQ(a.AdFromLevel, 4); }},
        CommonCase{"AdFromLevelOneFromTheStart", R"(Addelay="45")", R"(Addelay="45" adfromlvl="1")",
                   [](const AdManager& a, const LocalServer&) { EXPECT_EQ(a.AdFromLevel, 1); }},
        CommonCase{"AdFromLevelSeven", R"(Addelay="45")", R"(Addelay="45" adfromlvl="7")",
                   [](const AdManager& a, const LocalServer&) { EXPECT_EQ(a.AdFromLevel, 7); }},
        CommonCase{"AdFromLevelZeroSkipped", R"(Addelay="45")", R"(Addelay="45" adfromlvl="0")",
                   [](const AdManager& a, const LocalServer&) {
                     // Levels count from 1, so 0 is not taken. The share address, read later,
                     // still arrives, which sets this attribute apart from the values that stop
                     // the reading.
                     EXPECT_EQ(a.AdFromLevel, 4);
                     EXPECT_EQ(a.ShareUrl, "https://frostpin.example/share");
                   }},
        CommonCase{"AdFromLevelWordSkipped", R"(Addelay="45")", R"(Addelay="45" adfromlvl="four")",
                   [](const AdManager& a, const LocalServer&) {
                     // The pages come near the end of the file, so finding them filled shows that
                     // the reading carried on past the bad word.
                     EXPECT_EQ(a.AdFromLevel, 4);
                     EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
                   }},
        CommonCase{"Pages1_2KeepsTheRest", R"(pages="1_2_3_4_5_6")", R"(pages="1_2")",
                   [](const AdManager& a, const LocalServer&) {
                     // Pages are written by position: 1 and 2 replace the first two, and the
                     // remaining 0, 4, 0, 6 are the built-in ones.
                     EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 2, 0, 4, 0, 6}));
                   }},
        CommonCase{"Pages2_0_0_4_0_6", R"(pages="1_2_3_4_5_6")", R"(pages="2_0_0_4_0_6")",
                   [](const AdManager& a, const LocalServer&) {
                     EXPECT_EQ(a.AdInPages, (std::array<int, 6>{2, 0, 0, 4, 0, 6}));
                   }},
        CommonCase{"SevenPagesStopAtTheSeventh", R"(pages="1_2_3_4_5_6")",
                   R"(pages="6_5_4_3_2_1_9"/><moregames mgImgLink1="BASE/a.png" mgLinkto1="market://details?id=com.a.b")",
                   [](const AdManager& a, const LocalServer&) {
                     // Six pages are stored before the seventh piece stops the reading, so the
                     // moregames element after them yields no links. The replacement text leaves
                     // that element open, and the "/>" already in kCommon closes it.
                     EXPECT_EQ(a.AdInPages, (std::array<int, 6>{6, 5, 4, 3, 2, 1}));
                     EXPECT_TRUE(a.MgImgLinkList.empty());
                   }},
        CommonCase{"Images1_3_4HaveNoGaps", "MOREGAMES",
                   R"(<moregames mgImgLink1="BASE/a.png" mgImgLink3="BASE/b.png" mgImgLink4="BASE/c.png"
                       mgLinkto1="market://details?id=com.a.one" mgLinkto2="market://details?id=com.a.two"
                       mgLinkto3="market://details?id=com.a.three"/>)",
                   [](const AdManager& a, const LocalServer& s) {
                     // Image 2 is absent, and images 1, 3 and 4 move up into slots 0, 1 and 2
                     // instead of leaving a hole.
                     EXPECT_EQ(a.MgImgLinkList, (std::vector<std::string>{s.url("/a.png"), s.url("/b.png"), s.url("/c.png")}));
                     // The size is asserted, not merely expected, because the indexing below would
                     // run past the end of a shorter list.
                     ASSERT_EQ(a.MgImgList.size(), 3u);
                     for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.MgImgList[static_cast<size_t>(i)]) << i;
                     // 24 is the width of c.png, so the last slot holds the fourth image and not a
                     // repeat of another.
                     EXPECT_EQ(a.MgImgList[2]->width(), 24);
                     EXPECT_TRUE(LCMoreGames::instance->IsCreatedMGList);
                   }},
        CommonCase{"SharedImageFetchedOnce", "MOREGAMES",
                   R"(<moregames mgImgLink1="BASE/a.png" mgImgLink2="BASE/b.png" mgImgLink3="BASE/a.png"
                       mgLinkto1="https://frostpin.example/1" mgLinkto2="https://frostpin.example/2"
                       mgLinkto3="https://frostpin.example/3"/>)",
                   [](const AdManager& a, const LocalServer& s) {
                     // Slots 0 and 2 name the same address. One request must serve both, and both
                     // then hold the same texture.
                     EXPECT_EQ(s.hits("/a.png"), 1);
                     ASSERT_EQ(a.MgImgList.size(), 3u);
                     EXPECT_TRUE(a.MgImgList[0]);
                     EXPECT_EQ(a.MgImgList[2], a.MgImgList[0]);
                   }},
        CommonCase{"ThreeImagesTwoLinksFetchTwo", "MOREGAMES",
                   R"(<moregames mgImgLink1="BASE/a.png" mgImgLink2="BASE/b.png" mgImgLink3="BASE/c.png"
                       mgLinkto1="https://frostpin.example/1" mgLinkto2="https://frostpin.example/2"/>)",
                   [](const AdManager& a, const LocalServer& s) {
                     // With three images and two links, the third image has no link and is not
                     // requested. The strip is not built either, whereas two images with two links
                     // do build it in FailedImagesKeepTheButtonsSceneImage.
                     EXPECT_EQ(a.MgLinkToList.size(), 2u);
                     EXPECT_EQ(s.hits("/a.png") + s.hits("/b.png"), 2);
                     EXPECT_EQ(s.hits("/c.png"), 0);
                     EXPECT_FALSE(LCMoreGames::instance->IsCreatedMGList);
                   }},
        // Failed images leave their slot empty and the chain goes on to build the strip.
        CommonCase{"FailedImagesLeaveTheirSlotEmpty", "MOREGAMES",
                   R"(<moregames mgImgLink1="BASE/gone.png" mgImgLink2="file:///etc/passwd" mgImgLink3="BASE/broken.png"
                       mgImgLink4="http://198.51.100.7/x.png" mgImgLink5="BASE/c.png"
                       mgLinkto1="https://frostpin.example/1" mgLinkto2="https://frostpin.example/2"
                       mgLinkto3="https://frostpin.example/3" mgLinkto4="https://frostpin.example/4"
                       mgLinkto5="https://frostpin.example/5"/>)",
                   [](const AdManager& a, const LocalServer& s) {
                     // The first four addresses fail in different ways: a 404, a file address,
                     // undecodable bytes and plain http to another host. The list still has five
                     // slots, so the good picture keeps its own position, index 4.
                     ASSERT_EQ(a.MgImgList.size(), 5u);
                     for (int i = 0; i < 4; ++i) EXPECT_FALSE(a.MgImgList[static_cast<size_t>(i)]) << i;
                     EXPECT_TRUE(a.MgImgList[4]);
                     EXPECT_EQ(s.hits("/c.png"), 1);
                     EXPECT_TRUE(LCMoreGames::instance->IsCreatedMGList);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a failed picture through to the button: its empty slot must not wipe what the scene put
// there.
TEST_F(RemoteConfigTest, FailedImagesKeepTheButtonsSceneImage) {
  LocalServer server;
  server.bytes("/a.png", pngOf(16, 16), "image/png");
  server.status("/gone.png", 404);
  server.text("/allcomman.xml", replaced(replaced(kCommon, "MOREGAMES",
                                                  R"(<moregames mgImgLink1="BASE/a.png" mgImgLink2="BASE/gone.png"
                                                      mgLinkto1="https://frostpin.example/1" mgLinkto2="https://frostpin.example/2"/>)"),
                                         "BASE/", server.url("/")));
  build(server.url("/"));
  settle();
  // Without a built strip the second button would show its scene image anyway, and the checks on
  // it would prove nothing.
  ASSERT_TRUE(more->IsCreatedMGList);
  EXPECT_TRUE(imageOf(0).texture);
  // No texture is set on button 1, and the sprite given to it in build is untouched.
  EXPECT_FALSE(imageOf(1).texture);
  EXPECT_EQ(imageOf(1).sprite, "sprites/promo/mg_placeholder.svg");
}

TEST_F(RemoteConfigTest, TextThatIsNotXmlTakesNothing) {
  LocalServer server;
  // Coins is never closed, so the text is not well-formed. The 5 in it is readable but must not be
  // taken, because the parse fails as a whole before values are read.
  server.text("/allcomman.xml", "<GameData><Coins RateCoins=\"5\"></GameData>");
  build(server.url("/"));
  settle();
  EXPECT_TRUE(game.log.contains("----------------Error loading :\n"));
  EXPECT_EQ(manager->RateCoins, 0);
}

// What the client refuses (a file over its cap, a document type, a redirect loop) is a warning;
// a server that answers 500 is not.
struct Refusal {
  const char* name;
  // Decides how the common file is answered; the address stays the same so that the test can look
  // for one log text.
  std::function<void(LocalServer&)> serve;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedFileTest : public RemoteConfigTest, public ::testing::WithParamInterface<Refusal> {};

// Both kinds of failure are produced in one run, so their log levels can be compared side by side.
TEST_P(RefusedFileTest, IsAWarning) {
  LocalServer server;
  GetParam().serve(server);
  server.status("/Casual.xml", 500);
  build(server.url("/"));
  game.frames(1);
  // The two downloads may end in either order. Both lines must be present before the loop, since
  // its checks sit behind text matches and would pass unnoticed if a line were absent.
  ASSERT_TRUE(runUntil([&] { return game.log.contains("allcomman.xml: refused") && game.log.contains("Casual.xml: HTTP 500"); }));
  for (const auto& line : game.log.lines()) {
    if (line.text.find("allcomman.xml: refused") != std::string::npos) { EXPECT_EQ(line.level, log::Level::Warn) << line.text; }
    if (line.text.find("Casual.xml: HTTP 500") != std::string::npos) { EXPECT_EQ(line.level, log::Level::Debug) << line.text; }
  }
  // 90 is the built-in delay: a refused file changes nothing.
  EXPECT_EQ(manager->AdDelay, 90);
}

// The first body is 8u << 20 bytes, which is 8 MiB, and the last case redirects the file to its
// own address, so following it would not end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFileTest,
    ::testing::Values(Refusal{"OverTheCap", [](LocalServer& s) { s.unsized("/allcomman.xml", 8u << 20); }},
                      Refusal{"ADocumentType",
                              [](LocalServer& s) {
                                // The entity is declared but not used; the document type alone is
                                // enough for the refusal.
                                s.text("/allcomman.xml",
                                       "<?xml version=\"1.0\"?><!DOCTYPE GameData [<!ENTITY a \"b\">]><GameData/>");
                              }},
                      Refusal{"RedirectsWithoutEnd",
                              [](LocalServer& s) { s.redirect("/allcomman.xml", s.url("/allcomman.xml")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, NoNetworkKeepsEveryValueAndFetchesNothing) {
  LocalServer server;
  server.text("/allcomman.xml", replaced(kCommon, "MOREGAMES", ""));
  // Must come before build's first frame, because that is when the network is checked and the
  // reads would start.
  net::Reachability::force(false);
  build(server.url("/"));
  settle();
  // Two lines, one for the common file and one for the menu-advert file. The hit count below shows
  // that no request was sent for the common file.
  EXPECT_EQ(game.log.count("No Internet Connection to get XML data"), 2);
  EXPECT_EQ(server.hits("/allcomman.xml"), 0);
  EXPECT_EQ(manager->AdDelay, 90);
}

TEST_F(RemoteConfigTest, DownloadErrorsAreLoggedAndSkipped) {
  LocalServer server;
  server.status("/allcomman.xml", 500);
  // No answer comes, so this request ends through the fixture's two-second total limit, well
  // inside runUntil's six seconds.
  server.silent("/Casual.xml");
  build(server.url("/"));
  game.frames(1);
  EXPECT_TRUE(runUntil([&] { return game.log.contains("Casual.xml: timed out"); }));
  // The error answer comes back at once, so it is already logged by the time the silent request
  // has timed out.
  EXPECT_TRUE(game.log.contains("allcomman.xml: HTTP 500"));
  EXPECT_EQ(manager->RotationAdsList, kRotation);
}

// Once, a request that got no answer held the start-up; the splash keeps its own clock.
TEST_F(RemoteConfigTest, ServerThatNeverAnswersDoesNotHoldTheStartUp) {
  LocalServer server;
  server.silent("/allcomman.xml");
  server.silent("/Casual.xml");
  build(server.url("/"));
  // Runs past the splash's 8 seconds of game time. The frames go by much faster than real time, so
  // the two-second limits of the requests have not yet been reached.
  game.run(8.1f);
  EXPECT_TRUE(manager->IsMenuLoaded);
  EXPECT_EQ(net::WebRequest::pending(), 2u);  // still waiting, on real time
  EXPECT_TRUE(runUntil([] { return net::WebRequest::pending() == 0; }));
  EXPECT_TRUE(game.log.contains("allcomman.xml: timed out"));
}

TEST_F(RemoteConfigTest, TrustedHttpsBaseIsRead) {
  // The certificate is accepted because the fixture passes the server's CA file to the network
  // settings.
  LocalServer server(LocalServer::Tls::Trusted);
  server.text("/allcomman.xml", replaced(kCommon, "MOREGAMES", ""));
  build(server.url("/"));
  settle();
  EXPECT_EQ(manager->AdDelay, 45);
}

// Once, a file that came in after an interstitial had been shown reopened the time gate.
TEST_F(RemoteConfigTest, LateFileDoesNotReopenTheTimeGate) {
  LocalServer server;
  server.text("/allcomman.xml", replaced(kCommon, "MOREGAMES", ""));
  // Offline at the start, so the start-up read gives up and the delay is still built in when the
  // advert is shown.
  net::Reachability::force(false);
  build(server.url("/"));
  // Moves the clock well away from 0, so the time of showing, about 2, cannot be confused with the
  // -45 that a fresh read would set.
  game.run(2.0f);
  manager->ShowAd();
  const float shownAt = manager->LastAdShownTime;
  ASSERT_GE(shownAt, 1.9f);
  net::Reachability::force(true);
  // The start-up read is over and does not repeat by itself, so the sequence is started by hand to
  // stand for a late file.
  reader->startSequence(reader->LoadAllCommonXML());
  settle();
  EXPECT_EQ(manager->AdDelay, 45);
  // The new delay is taken, but the recorded showing stays. Set back to -45, it would make the 45
  // seconds count as over at once.
  EXPECT_FLOAT_EQ(manager->LastAdShownTime, shownAt);
}

TEST_F(RemoteConfigTest, ConfigBaseFromTheCommandLineTheEnvironmentOrTheDefault) {
  // Nothing has been set through setConfigBase yet, so the environment decides. The missing slash
  // at the end is added, because file names are appended directly to the base.
  setenv("FROSTPIN_CONFIG_BASE", "https://env.frostpin.example/cfg", 1);
  EXPECT_EQ(configBase(), "https://env.frostpin.example/cfg/");
  // An empty result means the base was accepted; otherwise the text returned is not empty. Plain
  // http is taken here for the local machine, and the base set now wins over the environment.
  EXPECT_EQ(setConfigBase("http://127.0.0.1:8000"), "");
  EXPECT_EQ(configBase(), "http://127.0.0.1:8000/");
  EXPECT_NE(setConfigBase("http://198.51.100.7/cfg/"), "");  // refused: the one set stays
  EXPECT_EQ(configBase(), "http://127.0.0.1:8000/");
  // Clears the set base so that the environment is consulted again. Its file address is refused
  // with a log line, and the default is used.
  setConfigBase("");
  setenv("FROSTPIN_CONFIG_BASE", "file:///tmp/cfg/", 1);
  EXPECT_EQ(configBase(), std::string(kDefaultConfigBase));
  EXPECT_TRUE(game.log.contains("FROSTPIN_CONFIG_BASE 'file:///tmp/cfg/' is not used"));
  // The environment belongs to the whole process, so a value left here would reach tests that run
  // later.
  unsetenv("FROSTPIN_CONFIG_BASE");
  build("https://cfg.frostpin.example/");
  EXPECT_EQ(manager->AllCommonUrl, "https://cfg.frostpin.example/allcomman.xml");
  EXPECT_EQ(manager->MenuAdUrl, "https://cfg.frostpin.example/Casual.xml");
}

// --- the menu-advert file ------------------------------------------------------------------------

std::string menuAdFile(const std::string& game, const std::string& mimg, const std::string& linkto = "market://details?id=com.frostpin.snowdash",
                       const std::string& mgLink = "https://frostpin.example/more", const std::string& exitLink = "https://frostpin.example/exit") {
  // The element is named after the game. The second one, other.game, carries a different target,
  // so a lookup that picks the wrong element shows up in the checks.
  return "<games>\n  <" + game + " mimg=\"" + mimg + "\" linkto=\"" + linkto + "\" MgLink=\"" + mgLink + "\" exitLink=\"" + exitLink +
         "\"/>\n  <other.game mimg=\"\" linkto=\"https://wrong.example/\" MgLink=\"\" exitLink=\"\"/>\n</games>";
}

TEST_F(RemoteConfigTest, TheGamesOwnElementWinsOverCommon) {
  LocalServer server;
  // The helper's own opening tag is cut off so that both parts share one root. Common stands first
  // on purpose: the game's element must win by its name, not by its place.
  server.text("/Casual.xml", "<games><common mimg=\"\" linkto=\"https://common.example/\" MgLink=\"\" exitLink=\"\"/>" +
                                 replaced(menuAdFile(kId, ""), "<games>", ""));
  build(server.url("/"));
  settle();
  EXPECT_EQ(manager->MenuAdLinkTo, "market://details?id=com.frostpin.snowdash");
  EXPECT_EQ(manager->MgLink, "https://frostpin.example/more");
  EXPECT_EQ(manager->ExitLink, "https://frostpin.example/exit");
}

TEST_F(RemoteConfigTest, AGameWithoutAnElementUsesCommon) {
  LocalServer server;
  server.text("/Casual.xml", menuAdFile("common", "", "https://common.example/"));
  build(server.url("/"));
  settle();
  EXPECT_EQ(manager->MenuAdLinkTo, "https://common.example/");
  // The web views were prepared with the file's pages.
  const auto& calls = AndroidBridge::calls();
  // Guards the size() - 2 below, which is unsigned and would wrap round to a huge index on a
  // shorter list.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 2].describe(), std::string(WebViewController::kBridgeClass) + ".LoadDummyExitView(\"https://frostpin.example/exit\")");
  EXPECT_EQ(calls.back().describe(), std::string(WebViewController::kBridgeClass) + ".LoadDummyMoreGamesView(\"https://frostpin.example/more\")");
}

TEST_F(RemoteConfigTest, MenuAdvertImageOpensTheMenuAtOnce) {
  LocalServer server;
  server.bytes("/menuad.png", pngOf(90, 135), "image/png");
  server.text("/Casual.xml", menuAdFile(kId, server.url("/menuad.png")));
  build(server.url("/"));
  // Waits in real time for the download, with game time advancing a little in each frame.
  ASSERT_TRUE(runUntil([&] { return manager->IsMenuLoaded; }));
  // The splash would open the menu by itself at 8 seconds, so an earlier game time shows that the
  // picture did it.
  EXPECT_LT(Time::time(), 8.0f);
  ASSERT_TRUE(manager->menuAdImg);
  EXPECT_EQ(advert->texture, manager->menuAdImg);
  EXPECT_EQ(manager->menuAdImg->width(), 90);
}

TEST_F(RemoteConfigTest, EmptyMimgFetchesNothingAndTheSplashWaitsItsDelay) {
  LocalServer server;
  server.text("/Casual.xml", menuAdFile(kId, ""));
  build(server.url("/"));
  settle();
  // Settling has already used some game time, so only the rest up to 7.5 is run. The 0.6 added
  // later gives about 8.1, just past the splash's 8 seconds.
  game.run(7.5f - Time::time());
  EXPECT_FALSE(manager->IsMenuLoaded);
  EXPECT_FALSE(manager->menuAdImg);
  game.run(0.6f);
  EXPECT_TRUE(manager->IsMenuLoaded);
}

TEST_F(RemoteConfigTest, FailedMenuAdvertImageIsLogged) {
  LocalServer server;
  server.status("/menuad.png", 404);
  server.text("/Casual.xml", menuAdFile(kId, server.url("/menuad.png")));
  build(server.url("/"));
  settle();
  // Counted rather than searched for, so that a repeated attempt or a doubled message would fail
  // the test.
  EXPECT_EQ(game.log.count("menuAd not loaded=HTTP 404"), 1);
  EXPECT_FALSE(manager->menuAdImg);
}

// Addresses from the files are refused, with a log line naming them, wherever they are used.
TEST_F(RemoteConfigTest, HostileAddressesInTheMenuAdvertFile) {
  LocalServer server;
  server.bytes("/menuad.png", pngOf(8, 8), "image/png");
  // The helper takes the menu target first, then the more-games page, then the exit page, so a
  // different refused scheme reaches each place of use.
  server.text("/Casual.xml", menuAdFile(kId, server.url("/menuad.png"), "javascript:alert(1)", "file:///etc/passwd",
                                        "intent://x#Intent;end"));
  build(server.url("/"));
  settle();
  EXPECT_TRUE(game.log.contains("refused to show the exit page 'intent://x#Intent;end' in a web view"));
  EXPECT_TRUE(game.log.contains("refused to show the more-games page 'file:///etc/passwd' in a web view"));
  // Kept as a reference, so that the call made by ShowMoreGames further down appears in
  // calls.back().
  const auto& calls = AndroidBridge::calls();
  for (const BridgeCall& c : calls) {
    // rfind with position 0 tests for a prefix. The loading calls still go out, but with an empty
    // string in place of the refused address.
    if (c.method.rfind("LoadDummy", 0) == 0) { EXPECT_EQ(std::get<std::string>(c.args.at(0)), "") << c.describe(); }
  }
  menuAd->showMenuAd();
  menuAd->MenuAdClick();
  EXPECT_TRUE(game.log.contains("MenuAdLink=javascript:alert(1)"));
  EXPECT_TRUE(game.log.contains("refused to open the menu advert's target 'javascript:alert(1)'"));
  EXPECT_TRUE(Browser::opened().empty());
  // The click closes the page even though its target was refused, so the player is not left on the
  // advert.
  EXPECT_FALSE(menuAd->gameObject().activeSelf());

  // Showing goes through the bridge separately from loading, so the refused page must be blanked
  // here too; the game's identifier is still passed.
  web->ShowMoreGames();
  EXPECT_EQ(calls.back().describe(), std::string(WebViewController::kBridgeClass) + ".showMoreGamesView(\"\", \"com.frostpin.game\")");
}

TEST_F(RemoteConfigTest, HostileMoreGamesLinksAreNotOpened) {
  LocalServer server;
  server.bytes("/a.png", pngOf(8, 8), "image/png");
  // The pictures are the same good one three times, so only the links differ: a data address, a
  // package id with a semicolon in it, and a valid id.
  server.text("/allcomman.xml", replaced(replaced(kCommon, "MOREGAMES",
                                                  R"(<moregames mgImgLink1="BASE/a.png" mgImgLink2="BASE/a.png" mgImgLink3="BASE/a.png"
                                                      mgLinkto1="data:text/html,hi" mgLinkto2="market://details?id=evil;x" mgLinkto3="market://details?id=com.frostpin.ok"/>)"),
                                         "BASE/", server.url("/")));
  build(server.url("/"));
  settle();
  more->MGBtnClick(0);
  more->MGBtnClick(1);
  more->MGBtnClick(2);
  more->MGBtnClick(7);  // no link: nothing
  EXPECT_TRUE(game.log.contains("refused to open the more-games link 'data:text/html,hi'"));
  EXPECT_TRUE(game.log.contains("refused to open the more-games link 'market://details?id=evil;x'"));
  // Of the four clicks just the valid link is opened, which shows that a refusal does not block
  // later clicks. The size is asserted because element 0 is read next.
  ASSERT_EQ(Browser::opened().size(), 1u);
  // Looks for the package id alone, so the test does not depend on the form in which the market
  // address is opened.
  EXPECT_NE(Browser::opened()[0].find("com.frostpin.ok"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
