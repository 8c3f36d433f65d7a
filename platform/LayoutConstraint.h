#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace Jobvane::Platform {

enum class LayoutAttribute { Leading, Top, Trailing, Bottom, Width, Height };

// A constraint whose constant a screen changes later: a fixed width or height (a row collapsed to
// height 0), or an edge kept a number of points inside the same edge of the superview. It is no
// solver: each change recomputes the view's size or frame in double and rounds it when applied.
// Constraints belong to their view and are made active.
class LayoutConstraint : public QObject {
    Q_OBJECT
public:
    // view.width (or height) = constant. Works inside Qt layouts as a fixed size.
    static LayoutConstraint* Size(QWidget* view, LayoutAttribute dimension, double constant);
    // The view's edge kept `constant` points inside the same edge of its superview. The view must
    // already be in its superview; its frame follows the superview's size from then on.
    static LayoutConstraint* Inset(QWidget* view, LayoutAttribute edge, double constant);
    // Four insets of the same constant: leading, top, trailing, bottom.
    static QList<LayoutConstraint*> PinEdges(QWidget* view, double inset);

    QWidget* View() const { return View_; }
    LayoutAttribute Attribute() const { return Attribute_; }
    double Constant() const { return Constant_; }
    void SetConstant(double constant);
    bool IsActive() const { return Active_; }
    void SetActive(bool active);

    // Recomputes the view's size and frame from its active constraints.
    static void Apply(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayoutConstraint(QWidget* view, LayoutAttribute attribute, double constant);

    QPointer<QWidget> View_;
    LayoutAttribute Attribute_;
    double Constant_;
    bool Active_ = true;
};

} // namespace Jobvane::Platform
