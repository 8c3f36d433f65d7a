#pragma once
#include <QPixmap>
#include <QString>

namespace Jobvane::iOS {

// The images of the sign-in and password screens, drawn by the app at any size: check boxes, the
// e-mail and password icons, the success mark, the logo and the home tabs' icons. Names are the
// build's image names.
class AppImages {
public:
    AppImages() = delete;

    // A null pixmap for a name the app does not know.
    static QPixmap Named(const QString& name, int side);
};

} // namespace Jobvane::iOS
