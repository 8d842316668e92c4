#pragma once
#include "platform/script/LuaRef.h"
#include "ui/panels/IUIPanelTypeInfo.h"

namespace KDV::UI {

// The panel type record as the scripts give it: every property reads and writes the table
// field of the same name, the kinds as numbers. A missing field reads as "" or 0.
class LuaPanelTypeInfo : public IUIPanelTypeInfo {
public:
    explicit LuaPanelTypeInfo(platform::script::LuaRef table) : table_(std::move(table)) {}
    const platform::script::LuaRef& table() const { return table_; }

    std::string typeName() const override { return ReadString("typeName"); }
    void SettypeName(const std::string& value) override { WriteString("typeName", value); }
    std::string assetName() const override { return ReadString("assetName"); }
    void SetassetName(const std::string& value) override { WriteString("assetName", value); }
    UIType uiType() const override { return static_cast<UIType>(ReadInt("uiType")); }
    void SetuiType(UIType value) override { WriteInt("uiType", static_cast<int>(value)); }
    BlurType blurType() const override { return static_cast<BlurType>(ReadInt("blurType")); }
    void SetblurType(BlurType value) override { WriteInt("blurType", static_cast<int>(value)); }
    PanelAnimationType panelAnimationType() const override {
        return static_cast<PanelAnimationType>(ReadInt("panelAnimationType"));
    }
    void SetpanelAnimationType(PanelAnimationType value) override {
        WriteInt("panelAnimationType", static_cast<int>(value));
    }

private:
    std::string ReadString(const char* key) const;
    int ReadInt(const char* key) const;
    void WriteString(const char* key, const std::string& value);
    void WriteInt(const char* key, int value);

    platform::script::LuaRef table_;
};

}  // namespace KDV::UI
