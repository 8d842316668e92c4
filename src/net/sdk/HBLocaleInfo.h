/*
 * Holds a language, country and script as optional texts, together with preset constants and a
 * list that pairs each field with its JSON name.
 */
#pragma once
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The language the SDK's own screens use.
struct HBLocaleInfo {
    Text language;
    Text country;
    Text script;

    HBLocaleInfo() = default;
    // Takes the script before the country, the reverse of the field order: {"zh", "Hans", "CN"}
    // stores CN in country and Hans in script. All three share one type, so swapped arguments
    // still compile.
    HBLocaleInfo(Text languageCode, Text scriptCode, Text countryCode)
        : language(std::move(languageCode)), country(std::move(countryCode)), script(std::move(scriptCode)) {}

    static const HBLocaleInfo SIMPLIFIED_CHINESE;
    static const HBLocaleInfo TRADITIONAL_CHINESE;
    static const HBLocaleInfo ENGLISH;
    static const HBLocaleInfo KOREAN;
    static const HBLocaleInfo JAPANESE;
    static const HBLocaleInfo GERMAN;
    static const HBLocaleInfo FRENCH;
    static const HBLocaleInfo SPANISH;
    static const HBLocaleInfo PORTUGUESE;

    static constexpr auto Members() {
        return std::make_tuple(Member("language", &HBLocaleInfo::language), Member("country", &HBLocaleInfo::country),
                               Member("script", &HBLocaleInfo::script));
    }
};

}  // namespace hbsdk
