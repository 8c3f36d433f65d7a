#pragma once
#include <QWidget>

namespace Jobvane::Platform {

// The phone-sized window of the app.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
};

} // namespace Jobvane::Platform
