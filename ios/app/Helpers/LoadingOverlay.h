#pragma once
#include "platform/ActivityIndicatorView.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QWidget>

namespace Jobvane::iOS::Helpers {

// What a screen puts over itself while a network action runs: a veil over everything, a centred
// box with a spinning indicator and a message, and a Cancel button at the bottom of the box.
// Cancel raises CancelClicked, which the base screen turns into a cancellation of the request.
//
// While it is shown it holds the keyboard as it holds the mouse, as a pop-up's layer does: Tab and
// Shift+Tab reach only its Cancel, Escape presses Cancel, and no key reaches a control behind it;
// when it goes, the focus returns to the control that had it. The focus starts on the overlay
// itself, never on Cancel, and Cancel takes no second half of a double click: the press that
// started the request (a second Return, a repeating key, a quick double click) never cancels it.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    // A null, empty or blank message shows the default message.
    LoadingOverlay(QRectF frame, QString message, QWidget* parent = nullptr);

    // Takes the overlay away at once (a zero-length fade); from any thread.
    void Hide();

    // The role colours, shared with the state views.
    static QColor VeilColor();
    static QColor BoxColor();
    static QColor BaseColor();
    static QColor SeparatorColor();

    // The parts, for the screens' tests and screenshots.
    QWidget* Veil() const { return Veil_; }
    QWidget* Box() const { return Box_; }
    Platform::ActivityIndicatorView* ActivityIndicator() const { return Indicator_; }
    QLabel* MessageLabel() const { return MessageLabel_; }
    QWidget* Separator() const { return Separator_; }
    QPushButton* CancelButton() const { return CancelButton_; }
    QColor CancelButtonBackground() const { return CancelBackground_; }

signals:
    void CancelClicked(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut(const QString& message);
    void SetCancelBackground(const QColor& color);

    QPointer<QWidget> Veil_;
    QPointer<QWidget> Box_;
    QPointer<Platform::ActivityIndicatorView> Indicator_;
    QPointer<QLabel> MessageLabel_;
    QPointer<QWidget> Separator_;
    QPointer<QPushButton> CancelButton_;
    QColor CancelBackground_;
};

} // namespace Jobvane::iOS::Helpers
