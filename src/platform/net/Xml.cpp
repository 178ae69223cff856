#include "platform/net/Xml.h"

#include <spdlog/fmt/fmt.h>

namespace fp::net {

XmlElement XmlElement::child(std::string_view name) const {
  for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c);
  return {};
}

std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
  for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string_view(a.value());
  return std::nullopt;
}

std::shared_ptr<XmlDocument> XmlDocument::parse(std::string_view text) {
  auto doc = std::make_shared<XmlDocument>();
  // parse_doctype keeps a declaration as a node, so that we can see one and refuse the file.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  const pugi::xml_parse_result r = doc->doc_.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!r) {
    doc->error_ = fmt::format("{} at offset {}", r.description(), r.offset);
    doc->doc_.reset();  // pugixml keeps what it read before the error: take nothing of it
  } else {
    for (pugi::xml_node n = doc->doc_.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_doctype) {
        doc->error_ = "document type declarations are not accepted";
        doc->refused_ = true;
        doc->doc_.reset();
        break;
      }
    if (doc->error_.empty() && !doc->doc_.document_element()) doc->error_ = "no root element";
  }
  return doc;
}

XmlElement XmlDocument::root(std::string_view name) const {
  const pugi::xml_node r = doc_.document_element();
  return name == r.name() ? XmlElement(r) : XmlElement();
}

}  // namespace fp::net
