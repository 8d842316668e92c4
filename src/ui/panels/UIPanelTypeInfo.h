/*
 * Stores the settings of one panel type in plain members behind the accessors of IUIPanelTypeInfo,
 * so that code such as UIPanelData can read them without knowing where they are kept.
 */
#pragma once
#include "ui/panels/IUIPanelTypeInfo.h"

namespace KDV::UI {

// A panel type record with its own stored values.
class UIPanelTypeInfo : public IUIPanelTypeInfo {
public:
    // The setters are virtual, but during construction they resolve to the ones in this class, not
    // to those of a derived one. Backdrop and animation keep None and Default until set
    // separately.
    UIPanelTypeInfo(const std::string& typeName, const std::string& assetName, UIType uiType) {
        SettypeName(typeName);
        SetassetName(assetName);
        SetuiType(uiType);
    }
    std::string typeName() const override { return typeName_; }
    void SettypeName(const std::string& value) override { typeName_ = value; }
    std::string assetName() const override { return assetName_; }
    void SetassetName(const std::string& value) override { assetName_ = value; }
    UIType uiType() const override { return uiType_; }
    void SetuiType(UIType value) override { uiType_ = value; }
    BlurType blurType() const override { return blurType_; }
    void SetblurType(BlurType value) override { blurType_ = value; }
    PanelAnimationType panelAnimationType() const override { return panelAnimationType_; }
    void SetpanelAnimationType(PanelAnimationType value) override { panelAnimationType_ = value; }

private:
    std::string typeName_;
    std::string assetName_;
    UIType uiType_ = UIType::Popup;
    BlurType blurType_ = BlurType::None;
    PanelAnimationType panelAnimationType_ = PanelAnimationType::Default;
};

// Backdrop and animation of a panel as a plain record.
struct UIPanelSetting {
    // Starts as ScreenShot, whereas a new UIPanelTypeInfo starts as None.
    BlurType blurType = BlurType::ScreenShot;
    PanelAnimationType panelAnimationType = PanelAnimationType::Default;
};

}  // namespace KDV::UI
