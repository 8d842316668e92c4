#pragma once
#include <string>

namespace KDV::UI {

// A queued floating tip.
struct ITipData {
    virtual ~ITipData() = default;
};

// A line of rich text, optionally with an effect object placed within the content panel.
struct TipData_Content : ITipData {
    std::string content;
    std::string effectName;
    float offsetX = 0;
    float offsetY = 0;
};

// A panel of four resource texts.
struct TipData_Resource : ITipData {
    std::string resource1;
    std::string resource2;
    std::string resource3;
    std::string resource4;
};

}  // namespace KDV::UI
