#pragma once
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Jobvane::iOS::Views {

// One row of the directory: the entry's initial in a bordered badge, its name and description, a
// call button and an e-mail button. The cell keeps nothing of its entry: the source fills it and
// writes the row index into the tags (the "Tag" property) of the cell and both buttons, and the
// buttons' signals carry the button, whose tag names the row.
class DirectoryTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit DirectoryTableViewCell(QWidget* parent = nullptr);

    // The reuse key; also the cell's registration name.
    static QString Key();
    // Registers the cell with the table under Key (once) and dequeues one.
    static DirectoryTableViewCell* Create(Platform::TableView* tableView);

    QString Name() const { return NameLabel_->text(); }
    // A text too long for the row ends in an ellipsis; the whole of it is in the tooltip.
    void SetName(const QString& name) {
        NameLabel_->setText(name);
        NameLabel_->setToolTip(name);
    }
    QString Description() const { return DescriptionLabel_->text(); }
    void SetDescription(const QString& description) {
        DescriptionLabel_->setText(description);
        DescriptionLabel_->setToolTip(description);
    }
    QString Initial() const { return ProfileImage_->text(); }
    // Draws the badge's border, then the text.
    void SetInitial(const QString& initial);
    // The e-mail button's colour: an address to write to, or none.
    void SetEmailAvailable(bool available);
    QColor EmailColor() const { return EmailColor_; }

    static int Tag(const QObject* object);
    void SetTags(int row);

    // Outlets.
    QPushButton* EmailButton() const { return EmailBtn_; }
    QPushButton* CallButton() const { return CallBtn_; }
    QLabel* NameLabel() const { return NameLabel_; }
    QLabel* DescriptionLabel() const { return DescriptionLabel_; }
    QLabel* ProfileImage() const { return ProfileImage_; }

signals:
    void EmailTapped(QObject* sender);
    void CallTapped(QObject* sender);

private:
    QPointer<QPushButton> CallBtn_;
    QPointer<QPushButton> EmailBtn_;
    QPointer<QLabel> NameLabel_;
    QPointer<QLabel> DescriptionLabel_;
    QPointer<QLabel> ProfileImage_;
    QColor EmailColor_;
};

} // namespace Jobvane::iOS::Views
