#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/XmlSerializer.h"

// Records to XML text or files and back, in UTF-8, over the XML serializer. Serializer and
// file-system failures reach the caller as exceptions.
class XMLUtil {
public:
    // Malformed bytes become the replacement character.
    static std::string UTF8ByteArrayToString(const std::vector<uint8_t>& b);
    static std::vector<uint8_t> StringToUTF8ByteArray(const std::string& s);

    template <class T>
    static std::unique_ptr<T> DeserializeXML(const std::string& xmlString, const XmlType<T>& t) {
        auto record = std::make_unique<T>();
        XmlSerializer(t.shape()).Deserialize(StringToUTF8ByteArray(xmlString), record.get());
        return record;
    }

    template <class T>
    static void SerializeXML(const T& mObject, const XmlType<T>& t, const std::string& XMLPath) {
        WriteFile(XMLPath, XmlSerializer(t.shape()).Serialize(&mObject));
    }

    // Also writes the text to the engine log.
    template <class T>
    static std::string SerializeObject(const T& mObject, const XmlType<T>& t) {
        std::string text = UTF8ByteArrayToString(XmlSerializer(t.shape()).Serialize(&mObject));
        LogText(text);
        return text;
    }

private:
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static void LogText(const std::string& text);
};
