/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. Decode first filters and
 * checks the text through Symbols, because the block decoder reports neither misplaced padding nor
 * the true length of padded data.
 */
#include "platform/engine/io/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace platform::engine {
namespace {

bool IsSymbol(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The symbols without white space, or none where the text breaks the form. The block coder
// itself would take a symbol after the padding and count padding as data.
std::optional<std::string> Symbols(std::string_view text, size_t& padding) {
    std::string symbols;
    symbols.reserve(text.size());
    padding = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsSpace(c)) continue;
        if (c == '=') ++padding;
        else if (!IsSymbol(c) || padding > 0) return std::nullopt;
        symbols.push_back(ch);
    }
    if (symbols.size() % 4 != 0 || padding > 2) return std::nullopt;
    return symbols;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // OpenSSL takes and returns int lengths. The bound keeps the output, four symbols per three
    // bytes, within INT_MAX.
    if (bytes.size() > static_cast<size_t>(INT_MAX) / 4 * 3) throw std::length_error("Base64: input too large");
    // Rounds up to whole groups of three, plus one byte for the terminating NUL that
    // EVP_EncodeBlock writes. Four input bytes need 8 symbols, so 9 bytes are reserved and the
    // resize below drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    size_t padding = 0;
    const std::optional<std::string> symbols = Symbols(text, padding);
    if (!symbols) return std::nullopt;
    if (symbols->empty()) return std::string();
    std::string out(symbols->size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(symbols->data()), static_cast<int>(symbols->size()));
    if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
    // The decoder yields three bytes per four symbols, with padding decoded as zero bytes. "QQ=="
    // gives n = 3 and padding = 2, which leaves one byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace platform::engine
