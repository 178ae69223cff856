#pragma once
// XML documents from downloaded text, through pugixml: no document type declaration is
// accepted, no entity is defined or expanded (only the five predefined ones and character
// references), and nothing outside the text is ever read.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace fp::net {

// An element of a parsed document, or none. Valid while its document lives.
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(pugi::xml_node node) : node_(node) {}

  explicit operator bool() const { return node_.type() == pugi::node_element; }
  std::string_view name() const { return node_.name(); }
  // The first child element named `name`, or none.
  XmlElement child(std::string_view name) const;
  // The attribute's value; nothing when the element has no such attribute.
  std::optional<std::string_view> attribute(std::string_view name) const;

 private:
  pugi::xml_node node_;
};

class XmlDocument {
 public:
  // A parsed document; check error() (empty = parsed).
  static std::shared_ptr<XmlDocument> parse(std::string_view text);

  const std::string& error() const { return error_; }
  // The text parsed but is refused: it declares a document type.
  bool refused() const { return refused_; }
  // The root element when it is named `name`, else none.
  XmlElement root(std::string_view name) const;

 private:
  pugi::xml_document doc_;
  std::string error_;
  bool refused_ = false;
};

}  // namespace fp::net
