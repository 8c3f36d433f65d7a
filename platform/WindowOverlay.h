#pragma once
// A dimmed layer over the whole key window, above everything shown on it (pop-ups included), that
// holds one content view and can be taken away and shown again: Hide keeps the content (and its
// state) for the next Show. The content is centred and sized by its size rule (PopUpSize) at every
// size of the window. The overlay owns the content and deletes it with itself.
#include "platform/PopUpOverlay.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace Jobvane::Platform {

class WindowOverlay : public QObject {
    Q_OBJECT
public:
    explicit WindowOverlay(QWidget* content, QColor dim, QObject* parent = nullptr);
    ~WindowOverlay() override;

    // Places the layer on the host (the key window when none is given) above everything on it.
    void Show(QWidget* host = nullptr);
    // The content's size rule, for this and every later showing.
    void SetSize(const PopUpSize& size);
    // Takes the layer away; the content is kept, hidden, for the next Show.
    void Hide();
    bool IsShown() const;

    QWidget* Content() const { return Content_; }
    // The layer while shown, else null.
    PopUpOverlay* Layer() const { return Layer_; }

private:
    QPointer<QWidget> Content_;
    QPointer<PopUpOverlay> Layer_;
    QColor Dim_;
    std::optional<PopUpSize> Size_;
};

} // namespace Jobvane::Platform
