#pragma once
#include "ui/scroll/UICircularScrollView.h"

namespace CircularScrollView {

// The tips list of the expandable panels: a recycling list under its own type, so templates and
// scripts can name it, that shows its cells as the plain list does.
class ExpandTipsCircularScrollView : public UICircularScrollView {};

}  // namespace CircularScrollView
