#pragma once
#include <QIcon>
#include <QObject>
#include <QString>

namespace Jobvane::Platform {

// What the tab bar shows for one screen: title, image and badge.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    explicit TabBarItem(QString title = {}, QObject* parent = nullptr);

    QString Title() const { return Title_; }
    void SetTitle(QString title);
    QIcon Image() const { return Image_; }
    void SetImage(QIcon image);
    QIcon SelectedImage() const { return SelectedImage_; }
    void SetSelectedImage(QIcon image);
    // A null text shows no badge; any other text (the empty one included) shows a badge.
    QString BadgeValue() const { return BadgeValue_; }
    void SetBadgeValue(QString value);

signals:
    void Changed();

private:
    QString Title_;
    QIcon Image_;
    QIcon SelectedImage_;
    QString BadgeValue_;
};

} // namespace Jobvane::Platform
