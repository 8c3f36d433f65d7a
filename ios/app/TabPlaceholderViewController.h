#pragma once
#include "ios/app/BaseViewController.h"

namespace Jobvane::iOS::ViewControllers {

// A tab of the tab interface whose own screen is not in the app yet: its title and a short note.
class TabPlaceholderViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit TabPlaceholderViewController(QString title, QObject* parent = nullptr);

protected:
    void LoadView() override;
};

} // namespace Jobvane::iOS::ViewControllers
