#pragma once
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// A failure of the XML serializer: text that is not XML, another root element, a value that
// does not read as its member's type.
class XmlSerializerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The type-erased XML mapping of a record: its root element and its members, each one a
// child element holding a value (or, for a list, one <item> element per value).
struct XmlShape {
    struct Member {
        std::string name;
        bool list = false;
        std::function<std::vector<std::string>(const void*)> get;
        std::function<void(void*, const std::vector<std::string>&)> set;
    };
    std::string rootName;
    std::vector<Member> members;
};

// Text form of the scalar member types: texts as they are, flags "true"/"false", numbers
// in their shortest exact decimal form.
class XmlValueText {
public:
    template <class V>
    static std::string Write(const V& value) {
        if constexpr (std::is_same_v<V, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "true" : "false";
        } else {
            static_assert(std::is_arithmetic_v<V>, "XML members are texts, flags or numbers");
            char buffer[64];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, end);
        }
    }

    template <class V>
    static V Read(const std::string& text, const std::string& memberName) {
        if constexpr (std::is_same_v<V, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<V, bool>) {
            if (text == "true" || text == "1") return true;
            if (text == "false" || text == "0") return false;
            throw XmlSerializerError("XML member " + memberName + ": not a flag: " + text);
        } else {
            V value{};
            const char* first = text.data();
            const char* last = first + text.size();
            auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last)
                throw XmlSerializerError("XML member " + memberName + ": not a number: " + text);
            return value;
        }
    }
};

// The mapping of record type T, declared once by the type's owner:
//   XmlType<Player> t("Player"); t.Member("name", &Player::name).Member("level", &Player::level);
template <class T>
class XmlType {
public:
    explicit XmlType(std::string rootName) { shape_.rootName = std::move(rootName); }

    template <class V>
    XmlType& Member(std::string name, V T::*field) {
        XmlShape::Member member;
        member.name = name;
        member.get = [field](const void* record) {
            return std::vector<std::string>{XmlValueText::Write(static_cast<const T*>(record)->*field)};
        };
        member.set = [field, name](void* record, const std::vector<std::string>& texts) {
            if (!texts.empty()) static_cast<T*>(record)->*field = XmlValueText::Read<V>(texts.front(), name);
        };
        shape_.members.push_back(std::move(member));
        return *this;
    }

    template <class V>
    XmlType& Member(std::string name, std::vector<V> T::*field) {
        XmlShape::Member member;
        member.name = name;
        member.list = true;
        member.get = [field](const void* record) {
            std::vector<std::string> texts;
            for (const V& value : static_cast<const T*>(record)->*field) texts.push_back(XmlValueText::Write(value));
            return texts;
        };
        member.set = [field, name](void* record, const std::vector<std::string>& texts) {
            std::vector<V> values;
            for (const std::string& text : texts) values.push_back(XmlValueText::Read<V>(text, name));
            static_cast<T*>(record)->*field = std::move(values);
        };
        shape_.members.push_back(std::move(member));
        return *this;
    }

    const XmlShape& shape() const { return shape_; }

private:
    XmlShape shape_;
};

// Writes records as UTF-8 XML documents and reads them back.
class XmlSerializer {
public:
    explicit XmlSerializer(const XmlShape& shape) : shape_(shape) {}

    // A whole document: declaration, root element, one child per member.
    std::vector<uint8_t> Serialize(const void* record) const;
    // Fills the members found in the document; members it lacks keep their value.
    void Deserialize(const std::vector<uint8_t>& bytes, void* record) const;

private:
    const XmlShape& shape_;
};
