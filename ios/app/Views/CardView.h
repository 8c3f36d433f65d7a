#pragma once
#include "ios/app/Views/ShadowedView.h"

namespace Jobvane::iOS::Views {

// A card: a rounded white container with a soft shadow below it.
class CardView : public ShadowedView {
    Q_OBJECT
public:
    explicit CardView(QWidget* parent = nullptr);
    CardView(const QRect& frame, QWidget* parent = nullptr);
};

} // namespace Jobvane::iOS::Views
