// The publisher SDK's answers arrive as JSON text from the platform side.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/sdk/HBAgeAppropriateIconBean.h"
#include "net/sdk/HBAppConfigBean.h"
#include "net/sdk/HBFailBean.h"
#include "net/sdk/HBLoginBean.h"
#include "net/sdk/HBPayBean.h"
#include "net/sdk/HBPerformFeatureFailBean.h"
#include "net/sdk/HBProductDetailMapJson.h"

namespace {

// A record read back from the JSON the host writes of it must be the same record.
template <class R>
void ReadAndRoundTrip(const std::string& text) {
    std::optional<R> record;
    try {
        record = hbsdk::HBJson::FromJsonOrNone<R>(text);
    } catch (const hbsdk::HBJsonError&) {
        return;
    }
    if (!record) return;
    const std::string written = hbsdk::HBJson::ToJson(*record);
    const R again = hbsdk::HBJson::FromJson<R>(written);
    if (hbsdk::HBJson::ToJson(again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<hbsdk::HBFailBean>(text);
    ReadAndRoundTrip<hbsdk::HBLoginBean>(text);
    ReadAndRoundTrip<hbsdk::HBPayBean>(text);
    ReadAndRoundTrip<hbsdk::HBAgeAppropriateIconBean>(text);
    ReadAndRoundTrip<hbsdk::HBPerformFeatureFailBean>(text);
    ReadAndRoundTrip<hbsdk::HBAppConfigBean>(text);
    try {
        const auto json = hbsdk::HBJson::Parse(text);
        const auto map = hbsdk::HBProductDetailMapJson::FromValue(json);
        hbsdk::HBJson::Dump(hbsdk::HBProductDetailMapJson::ToValue(map));
    } catch (const hbsdk::HBJsonError&) {
    }
    return 0;
}
