/*
 * Stores UTF-8 bytes but counts UTF-16 units, so units_ has to change together with text_.
 */
#include "core/TextBuilder.h"

#include <stdexcept>

#include "platform/engine/io/Utf8.h"

TextBuilder::TextBuilder(size_t capacity, size_t maxCapacity) : capacity_(capacity), maxCapacity_(maxCapacity) {
    text_.reserve(capacity);
}

TextBuilder& TextBuilder::Append(std::string_view text) {
    const size_t added = platform::engine::Utf8::Utf16Length(text);
    // The check comes before both changes. An "é" takes two bytes yet uses up only one unit.
    if (units_ + added > maxCapacity_)
        throw std::length_error("text builder is full: " + std::to_string(maxCapacity_) + " units at most");
    text_.append(text);
    units_ += added;
    if (units_ > capacity_) capacity_ = units_;
    return *this;
}

void TextBuilder::Clear() {
    text_.clear();
    units_ = 0;
}
