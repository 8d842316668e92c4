/*
 * Turns the typed text into a number and passes it to the scripts' guide call; text that is not a
 * whole number is logged and nothing is run.
 */
#include "ui/debug/Option_GuideTest.h"

#include <cctype>
#include <charconv>

#include "platform/engine/EngineLog.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_GuideTest::Start() { DebugOptionUtil::BindClick(button, *this, &Option_GuideTest::OnClick); }

void Option_GuideTest::OnClick() {
    DebugOptionUtil::CloseConsole();
    std::string text = DebugOptionUtil::InputText(inputField);
    platform::engine::EngineLog::Error("测试引导" + text);
    // Only the number read from the text reaches the statement, never the text itself.
    if (std::optional<int> guide = ParseWholeNumber(text))
        DebugOptionUtil::RunChunk("SGuide.process:DoGuide(" + std::to_string(*guide) + ",true)");
}

std::optional<int> Option_GuideTest::ParseWholeNumber(const std::string& text) {
    std::string trimmed = DebugOptionUtil::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    size_t start = 0;
    bool negative = false;
    if (trimmed[0] == '+' || trimmed[0] == '-') {
        negative = trimmed[0] == '-';
        start = 1;
    }
    // A sign alone, such as "-", has no digits.
    if (start == trimmed.size()) return std::nullopt;
    for (size_t i = start; i < trimmed.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(trimmed[i]))) return std::nullopt;
    // std::from_chars takes a minus but no plus, so "+7" becomes "7". The minus stays in the text,
    // which lets "-2147483648" fit although its digits alone would overflow.
    std::string digits = (negative ? "-" : "") + trimmed.substr(start);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits beyond the range of int, such as "2147483648", end here with no value.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}
