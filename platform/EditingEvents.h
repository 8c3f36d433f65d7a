#pragma once
// The editing events of a text input, as a phone reports them: editing began (the input became first
// responder), editing ended (it gave the focus up), and a condition asked before editing may begin.
// A window that merely loses activation ends no editing.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Jobvane::Platform {

class EditingEvents : public QObject {
    Q_OBJECT
public:
    // The input's events object, made on first use; it goes with the input.
    static EditingEvents* Of(QWidget* input);

    // Asked when the input is about to take the focus; false keeps the focus away.
    void SetShouldBeginEditing(std::function<bool()> condition) { ShouldBegin_ = std::move(condition); }

signals:
    void DidBeginEditing();
    void DidEndEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EditingEvents(QWidget* input);

    QPointer<QWidget> Input_;
    std::function<bool()> ShouldBegin_;
    bool Editing_ = false;
    // The field's class when editing began: a field being destroyed has lost it by its last focus-out.
    const QMetaObject* EditingClass_ = nullptr;
};

} // namespace Jobvane::Platform
