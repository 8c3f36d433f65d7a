#pragma once
#include "ios/app/Views/ShadowedView.h"

namespace Jobvane::iOS::Views {

// A bar container: rounded, with a faint shadow that falls further below it.
class ToolBar : public ShadowedView {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);
    ToolBar(const QRect& frame, QWidget* parent = nullptr);
};

} // namespace Jobvane::iOS::Views
