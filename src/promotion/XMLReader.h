#pragma once
// The remote configuration: on its first frame the reader downloads the common file
// "allcomman.xml" (root GameData) and the category's menu-advert file (root games), side by side,
// and writes every value into AdManager.instance; then it fetches the menu advert image and the
// more-games images and hands them to MenuAdPage and LCMoreGames.
//
// Reading a file stops at the first missing element or attribute, or value that is not what it
// should be: what was taken before stays, the rest keeps its previous value (moregames is the
// only optional element). Numbers are plain decimals in the C locale; overflow, NaN and infinity
// are not numbers; a list is read whole before it replaces its field; an empty rotation list and
// a negative coin reward are not taken. No connection, a failed download or text that is not XML
// leaves every value as it was. Images that fail (an HTTP error, a refused address, a picture
// that does not decode) leave their slot empty and the chain goes on.
//
// Lives on a kept object of the first scene beside AdManager, MenuAdPage, LCMoreGames and
// WebViewController, which it reaches through their instances.

#include <memory>
#include <string>

#include "platform/net/Xml.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace fp {

template <class T> class ComponentType;

class XMLReader : public Component {
 public:
  net::XmlElement MainNode;
  net::XmlElement MainMenuAdNode;
  net::XmlElement MoreGamesNode;
  int NextMGIndex = 0;
  // The game's application identifier (its package name), a setting of the scene; it names the
  // game's element in the menu-advert file. Empty keeps the platform's.
  std::string ApplicationIdentifier;

  static void describe(ComponentType<XMLReader>& t);

  void onCreate() override;
  void onFirstFrame() override;

  Sequence LoadAllCommonXML();
  Sequence LoadMenuAdXML();
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  Sequence LoadMenuAd();
  Sequence DownloadImg(std::string url, int Index);
  int IsFoundMGLink(int Index) const;

 private:
  std::shared_ptr<net::XmlDocument> common_;
  std::shared_ptr<net::XmlDocument> menuAd_;
};

}  // namespace fp
