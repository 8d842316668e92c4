// Data assets: ".asset" files that name their type are read by the reader registered for it;
// load lists stay load lists; unknown types and refused fields fail with a line.
#include <gtest/gtest.h>

#include "platform/bundles/AssetFactory.h"
#include "platform/bundles/DataAssetRegistry.h"
#include "platform/bundles/LoadListAsset.h"

using platform::bundles::AssetFactory;
using platform::bundles::AssetKind;
using platform::bundles::DataAssetRegistry;

namespace {

// The object that the test reader makes. It takes over the base constructors, so a name is enough
// to build one, and `count` stays 0 until the reader fills it.
class Sizes : public platform::engine::AssetObject {
public:
    using AssetObject::AssetObject;
    int count = 0;
};

void RegisterSizes() {
    DataAssetRegistry::Instance().Register(
        "TestSizes",
        [](const nlohmann::json& f, const std::string& name) -> std::shared_ptr<platform::engine::AssetObject> {
            // Returning null is how a reader refuses its fields, which the factory reports as "not
            // readable". `contains` has to come first: on a const json object, operator[] with a
            // missing key is undefined.
            if (!f.contains("count") || !f["count"].is_number_integer()) return nullptr;
            auto s = std::make_shared<Sizes>(name);
            s->count = f["count"].get<int>();
            return s;
        });
}

}  // namespace

TEST(DataAsset, KindComesFromTheContentOfAssetFiles) {
    EXPECT_EQ(AssetFactory::KindOf("SLG/Template/A.asset", R"({"dataType": "TestSizes", "fields": {}})"),
              AssetKind::DataAsset);
    EXPECT_EQ(AssetFactory::KindOf("Load/Load.asset", R"({"assetNames": []})"), AssetKind::LoadList);
    // Text that does not parse still counts as a load list, so the kind says nothing about whether
    // the content can be read.
    EXPECT_EQ(AssetFactory::KindOf("Load/Broken.asset", "not json"), AssetKind::LoadList);
    // The content decides for ".asset" files; a prefab with a "dataType" key stays a template.
    EXPECT_EQ(AssetFactory::KindOf("UI/a.prefab", R"({"dataType": "x"})"), AssetKind::Template);
}

TEST(DataAsset, RegisteredReaderMakesTheObjectAndBadOnesFail) {
    // Comes before the cases below too: the one with "many" must find its reader and fail inside
    // it, not as an unknown type.
    RegisterSizes();
    std::string error;
    auto made = AssetFactory::Create("S.asset", AssetKind::DataAsset,
                                     R"({"dataType": "TestSizes", "fields": {"count": 7}})", &error);
    ASSERT_NE(std::dynamic_pointer_cast<Sizes>(made), nullptr) << error;
    EXPECT_EQ(std::dynamic_pointer_cast<Sizes>(made)->count, 7);
    EXPECT_EQ(made->name(), "S.asset");

    struct Case {
        const char* bytes;
        const char* error;
    };
    const Case cases[] = {{R"({"dataType": "Nobody", "fields": {}})", "no reader for data type Nobody"},
                          {R"({"dataType": "TestSizes", "fields": {"count": "many"}})", "not readable"},
                          {R"({"fields": {}})", "no data type"},
                          {"[1, 2", "not JSON"}};
    for (const auto& c : cases) {
        // The string is shared by the cases, so a message left from the one before could otherwise
        // match.
        error.clear();
        EXPECT_EQ(AssetFactory::Create("B.asset", AssetKind::DataAsset, c.bytes, &error), nullptr) << c.bytes;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
