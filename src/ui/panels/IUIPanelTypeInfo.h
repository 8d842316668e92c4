/*
 * Declares the get and set pairs for a panel's type name, asset name, UI type, blur and panel
 * animation. Strings are returned by value, so an implementation can build them on each call.
 */
#pragma once
#include <string>

#include "ui/effects/BlurType.h"
#include "ui/panels/PanelAnimationType.h"
#include "ui/panels/UIType.h"

namespace KDV::UI {

// The record a panel is asked for with.
class IUIPanelTypeInfo {
public:
    // Lets a record be deleted through this interface.
    virtual ~IUIPanelTypeInfo() = default;
    virtual std::string typeName() const = 0;
    virtual void SettypeName(const std::string& value) = 0;
    virtual std::string assetName() const = 0;
    virtual void SetassetName(const std::string& value) = 0;
    virtual UIType uiType() const = 0;
    virtual void SetuiType(UIType value) = 0;
    virtual BlurType blurType() const = 0;
    virtual void SetblurType(BlurType value) = 0;
    virtual PanelAnimationType panelAnimationType() const = 0;
    virtual void SetpanelAnimationType(PanelAnimationType value) = 0;
};

}  // namespace KDV::UI
