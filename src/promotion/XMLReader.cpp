/*
 * Downloads two XML files, checks their values and writes them into AdManager, then fetches the
 * pictures they name. The two loading sequences run independently, and each goes from request to
 * documentOf to its Read method. A FileReading made for each file carries the stop state, so the
 * first bad value ends that file's reading. The common file starts a chain of more-games images
 * that ends in the strip being built; the menu-advert file preloads the web views and fetches one
 * advert image. AdManager is looked up again after each wait, since it may have gone meanwhile.
 */
#include "promotion/XMLReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/os/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "promotion/AdManager.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/RemoteConfig.h"
#include "promotion/WebViewController.h"

namespace fp {
namespace {

// The whole text must be one number: "12" and "-3" pass, while "12a", " 12", "+5", an empty text
// and a value too large for int give nothing.
std::optional<int> toInt(std::string_view s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The fixed format stops "1e3" after the 1, and the leftover "e3" gets it refused. The isfinite
// test is needed because from_chars itself accepts "inf" and "nan".
std::optional<float> toFloat(std::string_view s) {
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Every piece between underscores, all of them numbers, or nothing.
std::optional<std::vector<int>> toList(std::string_view s) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    // Without a further underscore find gives npos, and min turns that into the end of the text,
    // which marks the last piece.
    const size_t end = std::min(s.find('_', start), s.size());
    const auto n = toInt(s.substr(start, end - start));
    // "3_6_9" gives 3, 6, 9. "3__9", "3_" and the empty text each contain an empty piece, which
    // toInt refuses, so a returned list has at least one number.
    if (!n) return std::nullopt;
    out.push_back(*n);
    if (end == s.size()) return out;
    start = end + 1;
  }
}

// Where the first byte that is not part of well-formed UTF-8 stands; npos when there is none.
size_t invalidUtf8At(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned cp = 0;
    // The first byte fixes the length n and gives the top bits of the code point. 0xc0 and 0xc1
    // could begin nothing but overlong forms, bytes above 0xf4 lie past the Unicode range, and
    // 0x80 to 0xbf cannot begin a character.
    if (c < 0x80) n = 1, cp = c;
    else if (c >= 0xc2 && c <= 0xdf) n = 2, cp = c & 0x1fu;
    else if (c >= 0xe0 && c <= 0xef) n = 3, cp = c & 0x0fu;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, cp = c & 0x07u;
    else return i;
    // A character cut off by the end of the text is reported at its first byte; this test also
    // keeps the loop below inside the text.
    if (i + n > s.size()) return i;
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0u) != 0x80u) return i;
      // Each following byte adds six bits: for 0xc3 0xa9 the code point starts as 3 and becomes 3
      // * 64 + 0x29 = 0xe9.
      cp = (cp << 6) | (d & 0x3fu);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)))
      return i;
    i += n;
  }
  return std::string_view::npos;
}

// Reads one file's attributes in order and stops at the first that is missing or bad, naming
// it in the log.
class FileReading {
 public:
  // Keeps a view of the file name, not a copy, so the name must outlive the reader.
  explicit FileReading(std::string_view file) : file_(file) {}
  bool stopped() const { return stopped_; }

  std::optional<std::string_view> text(net::XmlElement el, std::string_view elName, std::string_view attr) {
    // After a stop every further read fails silently, so the log names the first problem and not
    // its consequences.
    if (stopped_) return std::nullopt;
    // The element is tested here, so callers can pass the result of child() unchecked and a
    // missing element is logged by name.
    if (!el) return stop(fmt::format("no element '{}'", elName));
    auto v = el.attribute(attr);
    if (!v) return stop(fmt::format("'{}' has no attribute '{}'", elName, attr));
    // Shown on pages and written to reports: text that is not UTF-8 is refused where it is read.
    if (const size_t at = invalidUtf8At(*v); at != std::string_view::npos)
      return stop(fmt::format("{}/{} is not UTF-8 text (byte {} is 0x{:02x})", elName, attr, at,
                              static_cast<unsigned char>((*v)[at])));
    return v;
  }
  // out is written after the last check, so a refused value leaves the AdManager field passed in
  // as it was. decimal and string keep the same rule.
  bool integer(net::XmlElement el, std::string_view elName, std::string_view attr, int& out, bool notNegative = false) {
    auto v = text(el, elName, attr);
    if (!v) return false;
    auto n = toInt(*v);
    if (!n) return bad(elName, attr, *v, "not a whole number");
    if (notNegative && *n < 0) return bad(elName, attr, *v, "a negative reward");
    out = *n;
    return true;
  }
  bool decimal(net::XmlElement el, std::string_view elName, std::string_view attr, float& out) {
    auto v = text(el, elName, attr);
    if (!v) return false;
    auto n = toFloat(*v);
    if (!n) return bad(elName, attr, *v, "not a number");
    out = *n;
    return true;
  }
  std::optional<std::vector<int>> list(net::XmlElement el, std::string_view elName, std::string_view attr) {
    auto v = text(el, elName, attr);
    if (!v) return std::nullopt;
    auto l = toList(*v);
    if (!l) {
      bad(elName, attr, *v, "not a list of whole numbers joined by '_'");
      return std::nullopt;
    }
    return l;
  }
  bool string(net::XmlElement el, std::string_view elName, std::string_view attr, std::string& out) {
    auto v = text(el, elName, attr);
    if (!v) return false;
    // Copies the text, because the view belongs to the document and the field has to stand on its
    // own.
    out = std::string(*v);
    return true;
  }
  void stopAfter(std::string why) { stop(std::move(why)); }

 private:
  // Returning nullopt lets text() log, stop and give its empty result in one statement; bad() does
  // the same for the readers that return bool.
  std::nullopt_t stop(std::string why) {
    log::warn("{}: {}; reading stops here, later values keep theirs", file_, why);
    stopped_ = true;
    return std::nullopt;
  }
  bool bad(std::string_view elName, std::string_view attr, std::string_view value, std::string_view what) {
    stop(fmt::format("{}/{} '{}' is {}", elName, attr, value, what));
    return false;
  }
  std::string_view file_;
  bool stopped_ = false;
};

}  // namespace

void XMLReader::describe(ComponentType<XMLReader>& t) {
  t.field("ApplicationIdentifier", &XMLReader::ApplicationIdentifier);
}

void XMLReader::onCreate() {
  // Set at creation, ahead of the first frame, because ReadMenuAdXmlData looks up the game's
  // element by this identifier.
  if (!ApplicationIdentifier.empty()) Application::setIdentifier(ApplicationIdentifier);
  gameObject().keepAcrossLoads();
}

void XMLReader::onFirstFrame() {
  // Either file may arrive first or fail alone, so neither Read method may count on values from
  // the other.
  startSequence(LoadAllCommonXML());
  startSequence(LoadMenuAdXML());
}

namespace {

// The document a finished request brought, or null (with the Part's log line) when the request
// failed or the text is not XML.
std::shared_ptr<net::XmlDocument> documentOf(const net::WebRequest& request) {
  // The request's error is tested before its text is parsed, so a failed download is not reported
  // as bad XML.
  if (!request.error().empty()) {
    // A refusal is the server sending what must not be taken: worth a warning. No network is not.
    if (request.refused()) log::warn("{}: refused: {}", request.url(), request.error());
    else log::debug("{}: {}", request.url(), request.error());
    return nullptr;
  }
  auto doc = net::XmlDocument::parse(request.text());
  if (!doc->error().empty()) {
    if (doc->refused()) log::warn("{}: refused: {}", request.url(), doc->error());
    else log::debug("----------------Error loading :\n{}", doc->error());
    return nullptr;
  }
  return doc;
}

}  // namespace

Sequence XMLReader::LoadAllCommonXML() {
  AdManager* ad = AdManager::instance;
  if (!ad) {
    log::warn("XMLReader: no AdManager in the run; the configuration is not read");
    co_return;
  }
  if (!ad->isWifi_OR_Data_Availble()) {
    log::debug("No Internet Connection to get XML data");
    co_return;
  }
  auto request = net::WebRequest::get(ad->AllCommonUrl, net::BodyKind::Text);
  co_await request;
  // The wait can span many frames. The pointer taken before it may be stale by now, so it is not
  // used again.
  if (!AdManager::instance) co_return;
  auto doc = documentOf(*request);
  if (!doc) co_return;
  // common_ holds on to the document from which MainNode and MoreGamesNode are taken.
  common_ = doc;
  MainNode = doc->root("GameData");
  ReadAllCommonXmlData();
}

Sequence XMLReader::LoadMenuAdXML() {
  AdManager* ad = AdManager::instance;
  if (!ad) co_return;
  if (!ad->isWifi_OR_Data_Availble()) {
    log::debug("No Internet Connection to get XML data");
    co_return;
  }
  // An empty address is a normal case here and ends the sequence without a warning.
  if (ad->MenuAdUrl.empty()) {
    log::debug("XMLReader: the game's category has no menu-advert file");
    co_return;
  }
  auto request = net::WebRequest::get(ad->MenuAdUrl, net::BodyKind::Text);
  co_await request;
  if (!AdManager::instance) co_return;
  auto doc = documentOf(*request);
  if (!doc) co_return;
  menuAd_ = doc;
  MainMenuAdNode = doc->root("games");
  ReadMenuAdXmlData();
}

// The order of the reads is part of the behaviour: a bad value leaves everything read after it
// unchanged. A bad "ShareCoins", for instance, keeps the new pop-up levels and "RateCoins" but not
// the rotation lists or delays.
void XMLReader::ReadAllCommonXmlData() {
  AdManager& ad = *AdManager::instance;
  FileReading r("allcomman.xml");
  if (!MainNode) return r.stopAfter("the root element is not 'GameData'");

  const net::XmlElement popUps = MainNode.child("PopUpLvls");
  auto rate = r.list(popUps, "PopUpLvls", "RateInLvls");
  if (!rate) return;
  ad.RatingPopInLevels = std::move(*rate);
  auto share = r.list(popUps, "PopUpLvls", "ShareInLvls");
  if (!share) return;
  ad.SharingPopInLevels = std::move(*share);

  const net::XmlElement coins = MainNode.child("Coins");
  // The final true refuses a negative number; the delays further down are read without that limit.
  if (!r.integer(coins, "Coins", "RateCoins", ad.RateCoins, true)) return;
  if (!r.integer(coins, "Coins", "ShareCoins", ad.ShareCoins, true)) return;

  const net::XmlElement adType = MainNode.child("AdType");
  auto rotation = r.list(adType, "AdType", "RotationType");
  if (!rotation) return;
  ad.RotationAdsList = std::move(*rotation);
  auto videoRotation = r.list(adType, "AdType", "RotationRewardType");
  if (!videoRotation) return;
  ad.RotationVideoAdsList = std::move(*videoRotation);
  // Called when both rotation lists are in place, so the starting index is chosen with the new
  // lists and not the old ones.
  ad.SetInitialAdIndex();

  const net::XmlElement desc = MainNode.child("Desc");
  if (!r.string(desc, "Desc", "RateDesc", ad.RateDesc)) return;
  if (!r.string(desc, "Desc", "ShareDesc", ad.ShareDesc)) return;

  const net::XmlElement delays = MainNode.child("Addelay");
  if (!r.decimal(delays, "Addelay", "lcaddelay", ad.LcAdDelay)) return;
  if (!r.decimal(delays, "Addelay", "lfaddelay", ad.LfAdDelay)) return;
  if (!r.decimal(delays, "Addelay", "prelfdelay", ad.PreLfAdDelay)) return;
  // One value feeds two delays. It is read into a local first, so both change together or not at
  // all.
  float upl = 0;
  if (!r.decimal(delays, "Addelay", "upldelay", upl)) return;
  ad.LsAdDelay = upl;
  ad.UpgradeAdDelay = upl;
  if (!r.integer(delays, "Addelay", "Addelay", ad.AdDelay)) return;
  // Opens the time gate for the first interstitial, but not again once one was shown: a file
  // that arrives late must not let a second one through early.
  if (ad.LastAdShownTime < 0.0f) ad.LastAdShownTime = -static_cast<float>(ad.AdDelay);

  if (!r.string(MainNode.child("shareLink"), "shareLink", "urlFB", ad.ShareUrl)) return;

  auto pages = r.list(MainNode.child("AdIn"), "AdIn", "pages");
  if (!pages) return;
  // A shorter list replaces the first entries and leaves the rest as they were. A longer one fills
  // the whole array and then stops the reading, so the more-games part below is not reached.
  const size_t n = std::min(pages->size(), ad.AdInPages.size());
  std::copy_n(pages->begin(), n, ad.AdInPages.begin());
  if (pages->size() > ad.AdInPages.size()) return r.stopAfter("AdIn/pages has more than six numbers");

  MoreGamesNode = MainNode.child("moregames");
  if (!MoreGamesNode) return;
  // These attributes are read past the FileReading, so a missing number is skipped and does not
  // end the loop. The lists are cleared first so that a repeated read replaces the entries instead
  // of adding to them.
  ad.MgImgLinkList.clear();
  for (int k = 1; k <= 10; ++k)
    if (auto v = MoreGamesNode.attribute("mgImgLink" + std::to_string(k))) ad.MgImgLinkList.emplace_back(*v);
  ad.MgLinkToList.clear();
  for (int k = 1; k <= static_cast<int>(ad.MgImgLinkList.size()); ++k)
    if (auto v = MoreGamesNode.attribute("mgLinkto" + std::to_string(k))) ad.MgLinkToList.emplace_back(*v);
  // Gives every image link a slot, empty until its picture arrives; DownloadImg writes by index
  // and relies on this size.
  ad.MgImgList.assign(ad.MgImgLinkList.size(), nullptr);
  // Starts the first download alone; DownloadImg starts the next one itself, so the images load
  // one after another.
  if (!ad.MgImgLinkList.empty()) startSequence(DownloadImg(ad.MgImgLinkList[0], 0));
}

// The address is taken by value so that the sequence owns its copy across the wait, whatever
// happens to the list it came from.
Sequence XMLReader::DownloadImg(std::string url, int Index) {
  if (!AdManager::instance) co_return;
  const int found = IsFoundMGLink(Index);
  NextMGIndex = Index + 1;
  const auto at = static_cast<size_t>(Index);
  // The same picture address loaded for another slot is reused without a download. With links A,
  // B, A, slot 2 takes the texture of slot 0; had slot 0 failed, A would be requested again.
  if (found != -1) {
    AdManager::instance->MgImgList[at] = AdManager::instance->MgImgList[static_cast<size_t>(found)];
  } else {
    auto request = net::WebRequest::get(url, net::BodyKind::Image);
    co_await request;
    if (!AdManager::instance) co_return;
    // On failure the slot stays null, and the code below still goes on to the next image.
    if (request->error().empty()) AdManager::instance->MgImgList[at] = request->texture();
    else if (request->refused()) log::warn("more-games image {} refused: {}", Index, request->error());
    else log::debug("more-games image {} not loaded={}", Index, request->error());
  }
  AdManager& ad = *AdManager::instance;
  if (NextMGIndex < static_cast<int>(ad.MgLinkToList.size()) && NextMGIndex < static_cast<int>(ad.MgImgLinkList.size()))
    startSequence(DownloadImg(ad.MgImgLinkList[static_cast<size_t>(NextMGIndex)], NextMGIndex));
  // True at the last slot: with three images, Index 2 gives 3 >= 3, while 0 and 1 fall short.
  // IsCreatedMGList keeps the strip from being built a second time.
  if (Index + 1 >= static_cast<int>(ad.MgImgList.size())) {
    if (!LCMoreGames::instance) log::warn("XMLReader: no more-games strip in the run");
    else if (!LCMoreGames::instance->IsCreatedMGList) LCMoreGames::instance->CreateMGList(static_cast<int>(ad.MgImgList.size()));
  }
}

// Finds another slot with the same link and a picture already in it, or gives -1. Index must be a
// valid position in MgImgLinkList, and AdManager must exist, as neither is checked here.
int XMLReader::IsFoundMGLink(int Index) const {
  const AdManager& ad = *AdManager::instance;
  const auto& links = ad.MgImgLinkList;
  for (size_t i = 0; i < links.size(); ++i) {
    if (static_cast<int>(i) == Index) continue;
    if (links[i] == links[static_cast<size_t>(Index)] && i < ad.MgImgList.size() && ad.MgImgList[i]) return static_cast<int>(i);
  }
  return -1;
}

void XMLReader::ReadMenuAdXmlData() {
  AdManager& ad = *AdManager::instance;
  FileReading r(menuAdFileOf(ad.Game_Category));
  if (!MainMenuAdNode) return r.stopAfter("the root element is not 'games'");
  const std::string& id = Application::identifier();
  // The game's own element wins as a whole. The two are not merged, so an attribute missing from
  // it stops the reading even if "common" has one.
  net::XmlElement game = MainMenuAdNode.child(id);
  if (!game) game = MainMenuAdNode.child("common");
  if (!game) return r.stopAfter(fmt::format("no element '{}' and no 'common'", id));
  // The name of the element actually chosen, so that log lines point to "common" when the fallback
  // is in use.
  const std::string_view name = game.name();
  if (!r.string(game, name, "mimg", ad.MenuAdImgLink)) return;
  if (!r.string(game, name, "linkto", ad.MenuAdLinkTo)) return;
  if (!r.string(game, name, "MgLink", ad.MgLink)) return;
  if (!r.string(game, name, "exitLink", ad.ExitLink)) return;
  // Comes after MgLink and exitLink are stored, because LoadDummyUrls reads both from AdManager.
  if (WebViewController::instance) WebViewController::instance->LoadDummyUrls();
  else log::warn("XMLReader: no web-view front in the run");
  if (!ad.MenuAdImgLink.empty()) startSequence(LoadMenuAd());
}

Sequence XMLReader::LoadMenuAd() {
  auto request = net::WebRequest::get(AdManager::instance->MenuAdImgLink, net::BodyKind::Image);
  co_await request;
  if (!AdManager::instance) co_return;
  AdManager& ad = *AdManager::instance;
  // A failed image ends the sequence here, so this path neither changes the advert page nor opens
  // the menu scene.
  if (!request->error().empty()) {
    if (request->refused()) log::warn("menu advert image refused: {}", request->error());
    else log::debug("menuAd not loaded={}", request->error());
    co_return;
  }
  // Stored before SetMenuAdTexture is called, so the new picture is in AdManager by the time the
  // page is told.
  ad.menuAdImg = request->texture();
  if (MenuAdPage::instance) MenuAdPage::instance->SetMenuAdTexture();
  // The welcome gift holds the menu back while it is up ("IsGotWelcomeGift" is stored before it
  // opens); its close goes on with the start-up, and then finds the image in.
  const Component* gift = AdManager::findPage("WelcomeGiftPage");
  // A run without the gift page counts as the gift not being up. The menu then opens from here if
  // the stored flag is "true"; with the flag unset, the image is stored and nothing opens.
  const bool giftUp = gift && gift->gameObject().activeInHierarchy();
  if (Prefs::current().getString("IsGotWelcomeGift", "false") == "true" && !giftUp) ad.startSequence(ad.OpenMenuScene(0.0f, true));
}

}  // namespace fp
