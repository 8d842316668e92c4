/*
 * Defines the preset locales, each built from language, script and country in that order; only the
 * two Chinese ones fill in all three.
 */
#include "net/sdk/HBLocaleInfo.h"

namespace hbsdk {

// Script is passed second here, although the struct declares country second.
const HBLocaleInfo HBLocaleInfo::SIMPLIFIED_CHINESE{"zh", "Hans", "CN"};
const HBLocaleInfo HBLocaleInfo::TRADITIONAL_CHINESE{"zh", "Hant", "TW"};
const HBLocaleInfo HBLocaleInfo::ENGLISH{"en", "", ""};
const HBLocaleInfo HBLocaleInfo::KOREAN{"ko", "", ""};
const HBLocaleInfo HBLocaleInfo::JAPANESE{"ja", "", ""};
const HBLocaleInfo HBLocaleInfo::GERMAN{"de", "", ""};
const HBLocaleInfo HBLocaleInfo::FRENCH{"fr", "", ""};
const HBLocaleInfo HBLocaleInfo::SPANISH{"es", "", ""};
const HBLocaleInfo HBLocaleInfo::PORTUGUESE{"pt", "", ""};

}  // namespace hbsdk
