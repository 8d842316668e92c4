/*
 * Turns a record into an XML document and back, guided by the shape's member list. The record
 * stays an untyped pointer here: each member's get and set functions know the real type and
 * convert to and from text. Both directions must therefore be given a record of the type the shape
 * was built for.
 */
#include "core/XmlSerializer.h"

#include <pugixml.hpp>
#include <sstream>

namespace {
constexpr const char* kItemElement = "item";

// pugixml's writer interface, collecting the document into bytes.
class ByteWriter : public pugi::xml_writer {
public:
    std::vector<uint8_t> bytes;
    // Appends, because pugixml may deliver one document in several calls.
    void write(const void* data, size_t size) override {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    }
};
}  // namespace

std::vector<uint8_t> XmlSerializer::Serialize(const void* record) const {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(shape_.rootName.c_str());
    for (const XmlShape::Member& member : shape_.members) {
        pugi::xml_node element = root.append_child(member.name.c_str());
        std::vector<std::string> texts = member.get(record);
        if (!member.list) {
            // A single-value member's get returns exactly one text, so front() is valid.
            element.text().set(texts.front().c_str());
            continue;
        }
        // A list {1, 2} becomes one element with two item children. An empty list still writes its
        // element, which reads back as an empty list.
        for (const std::string& text : texts) element.append_child(kItemElement).text().set(text.c_str());
    }
    ByteWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // A member of a local object is not moved on return by itself, so without std::move the bytes
    // would be copied.
    return std::move(writer.bytes);
}

void XmlSerializer::Deserialize(const std::vector<uint8_t>& bytes, void* record) const {
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        std::ostringstream message;
        message << "There is an error in the XML document (offset " << parsed.offset << "): " << parsed.description();
        throw XmlSerializerError(message.str());
    }
    pugi::xml_node root = document.document_element();
    if (shape_.rootName != root.name())
        throw XmlSerializerError("<" + std::string(root.name()) + "> was not expected; the record is <" +
                                 shape_.rootName + ">");
    for (const XmlShape::Member& member : shape_.members) {
        pugi::xml_node element = root.child(member.name.c_str());
        // A missing element skips set and keeps the record's value, while an empty one does call
        // it: a list is cleared, a string becomes empty and a number throws.
        if (!element) continue;
        std::vector<std::string> texts;
        if (member.list) {
            for (pugi::xml_node item : element.children(kItemElement)) texts.emplace_back(item.text().get());
        } else {
            texts.emplace_back(element.text().get());
        }
        // Members are set one after another, so when a value throws, those before it have already
        // changed.
        member.set(record, texts);
    }
}
