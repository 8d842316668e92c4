/*
 * Holds the parts of XMLUtil that need no template: conversion between bytes and text, file
 * writing and logging.
 */
#include "core/XMLUtil.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/engine/EngineLog.h"
#include "platform/engine/io/Utf8.h"

std::string XMLUtil::UTF8ByteArrayToString(const std::vector<uint8_t>& b) {
    return platform::engine::Utf8::Sanitized(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// Copies the bytes unchanged and does not check that they are valid UTF-8.
std::vector<uint8_t> XMLUtil::StringToUTF8ByteArray(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Opening truncates the file, so the old content is lost even when the write then fails.
void XMLUtil::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check has to follow it to notice a late write
    // failure.
    file.close();
    if (!file) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
}

void XMLUtil::LogText(const std::string& text) { platform::engine::EngineLog::Log(text); }
