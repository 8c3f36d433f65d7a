#pragma once
#include "platform/TaskCompletionSource.h"
#include "platform/ViewController.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>

class QPushButton;

namespace Jobvane::Platform {

enum class AlertActionStyle { Default, Cancel, Destructive };

struct AlertAction {
    QString Title;
    AlertActionStyle Style = AlertActionStyle::Default;
    std::function<void()> Handler;
};

// A modal alert: title, message and buttons in a box over the dimmed window. A tap closes the
// alert, then runs the button's handler. While it is up it holds the keyboard: the preferred button
// has the focus (Return or Space taps it; unless set, the first of Default style, or the only
// button), Tab moves between the buttons, Escape taps the cancel button (unless set, the
// Cancel-style one, or the only button), and no key reaches the screen behind. When it closes the
// focus goes back where it was, to the alert below where one is still up.
//   AlertController alert(...); alert.AddAction({"OK"}); int tapped = co_await alert->PresentAsync(screen);
// Tests find what is on screen with Topmost() and answer it with TapAction.
class AlertController : public ViewController {
    Q_OBJECT
public:
    AlertController(QString title, QString message, QObject* parent = nullptr);
    ~AlertController() override;

    QString Message() const { return Message_; }
    void AddAction(AlertAction action);
    QStringList ActionTitles() const;
    QPushButton* ActionButton(int index);
    // Where the keyboard starts (Return) and what Escape taps, by button index; set before showing.
    void SetPreferredAction(int index);
    void SetCancelAction(int index);

    // Presents the alert from the presenter (the key window's root when null) and completes with
    // the index of the button tapped, or -1 when the alert went away untapped or could not be shown.
    QCoro::Task<int> PresentAsync(ViewController* presenter);

    // Taps a button as the user would. False when there is no such button or the alert is closed.
    bool TapAction(int index);
    bool TapAction(const QString& title);

    // The alerts on screen, oldest first, and the newest of them.
    static QList<AlertController*> Presented();
    static AlertController* Topmost();

signals:
    void ActionTapped(int index);

protected:
    void LoadView() override;
    void ViewDidAppear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

private:
    void OnButton(int index);
    int PreferredActionIndex() const;
    int CancelActionIndex() const;

    QString Message_;
    QList<AlertAction> Actions_;
    QList<QPointer<QPushButton>> Buttons_;
    TaskCompletionSource<int> Completion_;
    bool Answered_ = false;
    int Preferred_ = -1;
    int Cancel_ = -1;
};

} // namespace Jobvane::Platform
