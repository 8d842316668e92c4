#include "core/XMLUtil.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/Utf8.h"
#include "platform/engine/EngineLog.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";
}  // namespace

std::string XMLUtil::UTF8ByteArrayToString(const std::vector<uint8_t>& b) {
    std::string_view bytes(reinterpret_cast<const char*>(b.data()), b.size());
    std::string text;
    text.reserve(b.size());
    for (const Utf8::CodePoint& point : Utf8::Decode(bytes)) {
        if (point.value == kReplacement)
            text += kReplacementUtf8;
        else
            text.append(bytes.substr(point.offset, point.length));
    }
    return text;
}

std::vector<uint8_t> XMLUtil::StringToUTF8ByteArray(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

void XMLUtil::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
}

void XMLUtil::LogText(const std::string& text) { platform::engine::EngineLog::Log(text); }
