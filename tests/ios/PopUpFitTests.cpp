// Every pop-up of the app, against the stand-in's sample organisation, in the smallest window: opened
// there, and opened in a large window that then shrinks to it and grows back. The pop-up lies inside
// the window, each of its controls inside it with its text whole, a list in it shows at least three
// of its rows, and a pop-up open while the window changes size is laid out as if opened at the new
// size. So too every drop-down picker, which stands in the keyboard's place at the window's foot.
// JOBVANE_SCREENSHOTS=DIR writes DIR/popup-NAME.png (opened small) and DIR/popup-NAME-resized.png
// (opened large, then the window shrunk), DIR/popup-picker-NAME.png likewise.
#include "ios/TableSource/NotificationTableSource.h"
#include "ios/ViewControllers/DirectoryViewController.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/DayOfMonthGridView.h"
#include "ios/Views/ElidedLabel.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/PopUpOverlay.h"
#include "platform/Screenshot.h"
#include "platform/Switch.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "tests/ios/SampleSessionTestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::DirectoryViewController;
using iOS::ViewControllers::JobvaneAddViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneEditViewController;
using iOS::ViewControllers::JobvaneViewController;
using iOS::ViewControllers::NotificationViewController;
using iOS::ViewControllers::ProfileEditViewController;
using iOS::ViewControllers::ProfileViewController;
using iOS::ViewControllers::SendEmailViewController;
using Standin::SampleBackend;

const QSize Small(320, 480);
const QSize Large(1000, 900);

class WindowSizesTest;
struct PopUpCase {
    const char* Name;
    // Brings the app to the pop-up's screen and opens it as a user does; answers the pop-up.
    QWidget* (WindowSizesTest::*Open)();
};

void PrintTo(const PopUpCase& c, std::ostream* out) { *out << c.Name; }

struct PickerCase {
    const char* Name;
    // Brings the app to the field's screen and opens its picker with a click; answers the field.
    QLineEdit* (WindowSizesTest::*Open)();
};

void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.Name; }

class WindowSizesTest : public SampleSessionTest {
protected:
    // A remembered session of the sample's manager: the app opens on its tabs, at the given size.
    void Start(QSize size) {
        KeepSession();
        Settings().SetAccessToken(Token);
        Settings().SetRememberMe(true);
        Launch();
        TheWindow->resize(size);
        ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr && TheWindow->size() == size; }));
    }

    // ---- Finding one's way, as a user does -----------------------------------------------------
    static void Key(int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(key));
    }
    static void Click(QWidget* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(WaitUntil([control] { return control->isVisible() && control->isEnabled(); }))
            << control->objectName().toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // Clicks the drop-down, turns its wheel `down` rows and presses Return (its Done).
    static void Pick(QWidget* field, int down) {
        Click(field);
        ASSERT_TRUE(WaitUntil([] { return Platform::Keyboard::Instance().IsVisible(); }));
        for (int i = 0; i < down; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([] { return !Platform::Keyboard::Instance().IsVisible(); }));
    }
    static void Settled(iOS::ViewControllers::BaseViewController* screen) {
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    // The tab whose first screen is a T, chosen by a click on its button; its first load ended.
    template <class T> T* ShowTab() {
        const auto screens = Tabs()->ViewControllers();
        for (int i = 0; i < screens.size(); ++i) {
            auto* navigation = qobject_cast<Platform::NavigationController*>(screens[i]);
            if (auto* screen = navigation ? qobject_cast<T*>(navigation->ViewControllers().value(0)) : nullptr) {
                QTest::mouseClick(Tabs()->TabButton(i), Qt::LeftButton);
                WaitUntil([&] { return Tabs()->SelectedViewController() == navigation; });
                WaitUntil([&] { return !Server.Requests().empty(); });
                Settled(screen);
                return screen;
            }
        }
        return nullptr;
    }
    Platform::NavigationController* Navigation() const {
        return qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
    }
    template <class T> T* WaitForPushed() const {
        T* screen = nullptr;
        WaitUntil([&] { return (screen = qobject_cast<T*>(Navigation()->TopViewController())) != nullptr; });
        if (screen) Settled(screen);
        return screen;
    }
    JobvaneViewController* List() {
        auto* list = ShowTab<JobvaneViewController>();
        // The first load ends with the assigned-to-me page.
        WaitUntil([&] {
            const auto requests = Server.Requests();
            return std::any_of(requests.begin(), requests.end(),
                               [](const auto& r) { return r.Path == Core::Settings::MyJobvanesPath; }) &&
                   !list->IsLoading() && !list->Overlay();
        });
        return list;
    }
    JobvaneDetailViewController* Detail(int id = SampleBackend::RichJobvaneId) {
        List()->OpenJobvaneDetail(id);
        auto* detail = WaitForPushed<JobvaneDetailViewController>();
        WaitUntil([&] { return detail && detail->HeaderView() && !detail->IsLoading() && !detail->Overlay(); });
        return detail;
    }
    JobvaneAddViewController* CreateForm() {
        Click(List()->AddJobvaneBtn());
        return WaitForPushed<JobvaneAddViewController>();
    }
    // The create form with a facility picked: its people are in, so watchers and notifications open.
    JobvaneAddViewController* CreateFormWithFacility() {
        auto* form = CreateForm();
        Pick(form->facilityTextField(), 1);
        Settled(form);
        return form;
    }
    // The unit field of the sub-task pop-up of a work order with no unit of its own: one to pick.
    QLineEdit* SubtaskUnitField() {
        auto* detail = Detail(SampleBackend::PlainJobvaneId);
        auto* popUp = qobject_cast<iOS::Views::AddEditSubtaskPopUpView*>(
            OpenedBy([&] { Click(detail->HeaderView()->AddSubtaskButton()); }));
        return popUp ? popUp->UnitDropdownTextView() : nullptr;
    }
    JobvaneEditViewController* EditForm() {
        auto* detail = Detail();
        Click(detail->EditButton());
        return WaitForPushed<JobvaneEditViewController>();
    }
    // Opens the field's picker with a click; answers the field once the picker is up.
    static QLineEdit* PickerOf(QLineEdit* field) {
        if (!field) return nullptr;
        Click(field);
        if (!WaitUntil([] { return Platform::Keyboard::Instance().IsVisible(); })) return nullptr;
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        return field;
    }
    // The pop-up that the action opens: the content of the pop-up layer that was not there before.
    QWidget* OpenedBy(const std::function<void()>& action) {
        const auto before = TheWindow->findChildren<Platform::PopUpOverlay*>();
        action();
        Platform::PopUpOverlay* opened = nullptr;
        WaitUntil([&] {
            for (auto* layer : TheWindow->findChildren<Platform::PopUpOverlay*>())
                if (!before.contains(layer) && layer->isVisible() && !layer->IsDismissed() && layer->Content())
                    opened = layer;
            return opened != nullptr;
        });
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        return opened ? opened->Content() : nullptr;
    }

    // The pop-up that a click on the rich work order's detail opens.
    QWidget* OnDetail(const std::function<QWidget*(JobvaneDetailViewController*)>& control) {
        auto* detail = Detail();
        return OpenedBy([&] { Click(control(detail)); });
    }

public:
    // ---- The pop-ups ---------------------------------------------------------------------------
    QWidget* ListFilter() {
        auto* list = List();
        QWidget* filter = OpenedBy([&] { Click(list->FilterButton()); });
        Settled(list);
        return filter;
    }
    QWidget* DirectoryFilter() {
        auto* directory = ShowTab<DirectoryViewController>();
        QWidget* filter = OpenedBy([&] { Click(directory->FilterButton()); });
        Settled(directory);
        return filter;
    }
    QWidget* StatusCard() {
        return OnDetail([](JobvaneDetailViewController* d) { return d->HeaderView()->CurrentStatusLabel(); });
    }
    QWidget* PriorityCard() {
        return OnDetail([](JobvaneDetailViewController* d) { return d->HeaderView()->JobvanePriorityLabel(); });
    }
    QWidget* OnHoldNote() {
        QWidget* card = StatusCard();
        return card ? OpenedBy([&] { Click(card->findChild<QPushButton*>(QStringLiteral("Option3"))); }) : nullptr;
    }
    QWidget* Subtask() {
        return OnDetail([](JobvaneDetailViewController* d) { return d->HeaderView()->AddSubtaskButton(); });
    }
    QWidget* DetailNotifications() {
        return OnDetail([](JobvaneDetailViewController* d) { return d->HeaderView()->SetNotificationSettingButton(); });
    }
    QWidget* DetailPhotoSource() {
        return OnDetail([](JobvaneDetailViewController* d) { return d->FooterView()->AddPhotosButton(); });
    }
    QWidget* FullPhoto() {
        auto* detail = Detail();
        // The thumbnails come as their photos arrive.
        QPushButton* photo = nullptr;
        WaitUntil([&] {
            return (photo = detail->FooterView()->PhotosStackView()->findChild<QPushButton*>(
                        QStringLiteral("PhotoButton"))) != nullptr;
        });
        Click(photo);
        WaitUntil([&] { return detail->FullPhotoView() != nullptr; });
        return detail->FullPhotoView();
    }
    QWidget* Recurrence() {
        auto* form = CreateForm();
        return OpenedBy([&] { Pick(form->setAsRecurringTextField(), 1); });
    }
    QWidget* DayGrid() {
        auto* recurrence = qobject_cast<iOS::Views::SetCustomRecurrenceView*>(Recurrence());
        if (!recurrence) return nullptr;
        Click(recurrence->setMonthlyRecurrenceSwitch());
        return OpenedBy([&] { Click(recurrence->monthlyRepeatOnTextField()); });
    }
    QWidget* FormNotifications() {
        auto* form = CreateFormWithFacility();
        return OpenedBy([&] { Click(form->notificationsTextField()); });
    }
    QWidget* Watchers() {
        auto* form = CreateFormWithFacility();
        return OpenedBy([&] { Click(form->watchersLabel()); });
    }
    QWidget* FormPhotoSource() {
        auto* form = CreateForm();
        return OpenedBy([&] { Click(form->addPhotoButton()); });
    }
    QWidget* EditOnHoldNote() {
        auto* detail = Detail();
        Click(detail->EditButton());
        auto* edit = WaitForPushed<JobvaneEditViewController>();
        if (!edit) return nullptr;
        // From In Progress one row down is On Hold, which asks for a note before the save.
        Pick(edit->statusTextField(), 1);
        return OpenedBy([&] { Click(edit->saveButton()); });
    }
    QWidget* Recipients() {
        auto* detail = Detail();
        Click(detail->SendEmailBtn());
        auto* mail = WaitForPushed<SendEmailViewController>();
        return mail ? OpenedBy([&] { Click(mail->toLabel()); }) : nullptr;
    }
    QWidget* ProfilePhotoSource() {
        auto* profile = ShowTab<ProfileViewController>();
        return OpenedBy([&] { Click(profile->EditProfileButton()); });
    }
    QWidget* NotificationMenu() {
        auto* screen = ShowTab<NotificationViewController>();
        WaitUntil([&] { return screen->NotificationTableView()->CellForRow({0, 0}) != nullptr; });
        auto* cell = screen->NotificationTableView()->CellForRow({0, 0});
        if (!cell) return nullptr;
        Click(cell->findChild<QAbstractButton*>(QStringLiteral("MenuButton")));
        WaitUntil([&] { return screen->Source()->MenuOverlay() != nullptr; });
        QWidget* menu = screen->Source()->MenuOverlay();
        return menu ? menu->findChild<QWidget*>(QStringLiteral("RowMenuBox")) : nullptr;
    }

    // ---- The drop-down pickers -----------------------------------------------------------------
    QLineEdit* CreateFacility() { return PickerOf(CreateForm()->facilityTextField()); }
    QLineEdit* CreateCategory() { return PickerOf(CreateFormWithFacility()->CategoryTextFiled()); }
    QLineEdit* CreateUnit() { return PickerOf(CreateFormWithFacility()->unitTextField()); }
    QLineEdit* CreateAssignee() { return PickerOf(CreateFormWithFacility()->assignToTextField()); }
    QLineEdit* EditFacility() { return PickerOf(EditForm()->facilityTextField()); }
    QLineEdit* EditCategory() { return PickerOf(EditForm()->CategoryTextFiled()); }
    QLineEdit* EditUnit() { return PickerOf(EditForm()->unitTextField()); }
    QLineEdit* EditAssignee() { return PickerOf(EditForm()->assignToTextField()); }
    QLineEdit* SubtaskUnit() { return PickerOf(SubtaskUnitField()); }
    QLineEdit* ProfileTimeZone() {
        auto* profile = ShowTab<ProfileViewController>();
        Click(profile->ProfileEditButton());
        auto* edit = WaitForPushed<ProfileEditViewController>();
        if (!edit) return nullptr;
        // The zones come with a load of their own.
        WaitUntil([&] { return Platform::InputViews::InputView(edit->timezoneTextField()) != nullptr; });
        Settled(edit);
        return PickerOf(edit->timezoneTextField());
    }

protected:
    // ---- What a pop-up must hold ---------------------------------------------------------------
    QRect Frame(QWidget* popUp) const { return QRect(popUp->mapTo(TheWindow.get(), QPoint()), popUp->size()); }
    static QString Text(const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // Every way the pop-up does not fit, one line each; empty when it fits.
    QStringList Faults(QWidget* popUp) const {
        QStringList faults;
        const auto name = [](const QWidget* w) {
            const auto* label = qobject_cast<const QLabel*>(w);
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            const QString text = label ? label->text() : button ? button->text() : QString();
            return QStringLiteral("%1 %2 \"%3\"").arg(w->metaObject()->className(), w->objectName(), text.left(20));
        };
        if (!TheWindow->rect().contains(Frame(popUp)))
            faults << QStringLiteral("the pop-up %1 is not inside the window").arg(Text(Frame(popUp)));
        for (QWidget* child : popUp->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(popUp) || child->size().isEmpty()) continue;
            const QRect frame(child->mapTo(popUp, QPoint()), child->size());
            // Content that scrolls lies inside the visible part sideways; up and down it scrolls.
            QWidget* viewport = nullptr;
            for (QWidget* up = child->parentWidget(); up && up != popUp && !viewport; up = up->parentWidget())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
                    viewport = up;
            const QRect room = viewport ? QRect(viewport->mapTo(popUp, QPoint()), viewport->size()) : popUp->rect();
            const bool inside =
                viewport ? frame.left() >= room.left() && frame.right() <= room.right() : room.contains(frame);
            if (!inside) faults << QStringLiteral("%1 %2 lies outside %3").arg(name(child), Text(frame), Text(room));
            // Text cut without an ellipsis.
            const auto* label = qobject_cast<QLabel*>(child);
            if (label && !qobject_cast<iOS::Views::ElidedLabel*>(child) && !label->text().isEmpty() &&
                label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text())) {
                const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                                   : label->width() < label->sizeHint().width();
                if (cut) faults << QStringLiteral("%1 %2 is cut").arg(name(child), Text(frame));
            }
            const auto* button = qobject_cast<QAbstractButton*>(child);
            if (button && !button->text().isEmpty() &&
                button->fontMetrics().horizontalAdvance(button->text()) > button->contentsRect().width())
                faults << QStringLiteral("%1 %2 is cut").arg(name(child), Text(frame));
            // A list shows at least three of its rows whole (all, when it has fewer).
            if (auto* table = qobject_cast<Platform::TableView*>(child)) {
                const int top = table->verticalScrollBar()->value();
                const int bottom = top + table->viewport()->height();
                int entries = 0, whole = 0;
                for (int section = 0; section < table->NumberOfSections(); ++section) {
                    const QRect all = table->RectForSection(section);
                    const int rows = table->NumberOfRowsInSection(section);
                    const int headerBottom = rows > 0 ? table->RectForRow({section, 0}).top() : all.bottom() + 1;
                    QList<QPair<int, int>> spans;
                    if (headerBottom > all.top()) spans.append({all.top(), headerBottom});
                    for (int row = 0; row < rows; ++row) {
                        const QRect r = table->RectForRow({section, row});
                        spans.append({r.top(), r.bottom() + 1});
                    }
                    for (const auto& [from, to] : spans) {
                        ++entries;
                        if (from >= top && to <= bottom) ++whole;
                    }
                }
                if (whole < std::min(3, entries))
                    faults << QStringLiteral("%1 shows %2 of its %3 rows").arg(name(child)).arg(whole).arg(entries);
            }
        }
        return faults;
    }
    void Save(const QString& name) const {
        const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
        if (folder.isEmpty()) return;
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QStringLiteral("%1/popup-%2.png").arg(folder, name)));
    }
    // Waits (bounded) for the pop-up to fit, for layouts that follow a resize a turn later.
    std::string FaultsOnceSettled(QWidget* popUp) const {
        WaitUntil([&] { return Faults(popUp).isEmpty(); }, std::chrono::milliseconds(500));
        return Faults(popUp).join(QLatin1Char('\n')).toStdString();
    }
};

class PopUpFitTest : public WindowSizesTest, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpFitTest, LiesInsideTheWindowOpenedSmallAndOpenedLargeThenResized) {
    const PopUpCase& c = GetParam();
    Start(Small);
    QPointer<QWidget> popUp = (this->*c.Open)();
    ASSERT_FALSE(popUp.isNull()) << "opened in the smallest window";
    EXPECT_EQ(FaultsOnceSettled(popUp), "") << "opened in the smallest window";
    const QRect small = Frame(popUp);
    Save(QString::fromUtf8(c.Name));

    Start(Large);
    popUp = (this->*c.Open)();
    ASSERT_FALSE(popUp.isNull()) << "opened in a large window";
    EXPECT_EQ(FaultsOnceSettled(popUp), "") << "opened in a large window";
    const QRect large = Frame(popUp);

    TheWindow->resize(Small);
    EXPECT_EQ(FaultsOnceSettled(popUp), "") << "the large window shrunk to the smallest";
    WaitUntil([&] { return Frame(popUp) == small; }, std::chrono::milliseconds(500));
    EXPECT_EQ(Text(Frame(popUp)).toStdString(), Text(small).toStdString()) << "laid out as if opened at the new size";
    Save(QString::fromUtf8(c.Name) + QStringLiteral("-resized"));

    TheWindow->resize(Large);
    WaitUntil([&] { return Frame(popUp) == large; }, std::chrono::milliseconds(500));
    EXPECT_EQ(Text(Frame(popUp)).toStdString(), Text(large).toStdString())
        << "laid out as if opened at the new size, grown back";
    EXPECT_EQ(FaultsOnceSettled(popUp), "") << "grown back";
}

const PopUpCase Cases[] = {
    {"ListFilter", &PopUpFitTest::ListFilter},
    {"DirectoryFilter", &PopUpFitTest::DirectoryFilter},
    {"StatusCard", &PopUpFitTest::StatusCard},
    {"PriorityCard", &PopUpFitTest::PriorityCard},
    {"OnHoldNote", &PopUpFitTest::OnHoldNote},
    {"Subtask", &PopUpFitTest::Subtask},
    {"DetailNotifications", &PopUpFitTest::DetailNotifications},
    {"DetailPhotoSource", &PopUpFitTest::DetailPhotoSource},
    {"FullPhoto", &PopUpFitTest::FullPhoto},
    {"Recurrence", &PopUpFitTest::Recurrence},
    {"DayGrid", &PopUpFitTest::DayGrid},
    {"FormNotifications", &PopUpFitTest::FormNotifications},
    {"Watchers", &PopUpFitTest::Watchers},
    {"FormPhotoSource", &PopUpFitTest::FormPhotoSource},
    {"EditOnHoldNote", &PopUpFitTest::EditOnHoldNote},
    {"Recipients", &PopUpFitTest::Recipients},
    {"ProfilePhotoSource", &PopUpFitTest::ProfilePhotoSource},
    {"NotificationMenu", &PopUpFitTest::NotificationMenu},
};

INSTANTIATE_TEST_SUITE_P(EveryPopUp, PopUpFitTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) { return std::string(info.param.Name); });

// The custom recurrence pop-up over a form in the smallest window ends above the tab bar, the layer's
// margin clear of it, as it keeps that margin from the window's edges; so too when the window shrinks
// to that size with it open.
TEST_F(WindowSizesTest, TheRecurrencePopUpEndsAboveTheTabBarInTheSmallestWindow) {
    const auto footFault = [&](QWidget* popUp) -> std::string {
        QWidget* bar = Tabs()->TabBar();
        if (!bar->isVisible()) return "no tab bar";
        const int clearance = Frame(bar).top() - (Frame(popUp).bottom() + 1);
        if (clearance >= Platform::Settings::PopUpWindowMargin) return "";
        return QStringLiteral("the pop-up %1 ends %2 points above the tab bar %3")
            .arg(Text(Frame(popUp)))
            .arg(clearance)
            .arg(Text(Frame(bar)))
            .toStdString();
    };
    Start(Small);
    QPointer<QWidget> popUp = Recurrence();
    ASSERT_FALSE(popUp.isNull());
    EXPECT_EQ(footFault(popUp), "") << "opened in the smallest window";

    Start(Large);
    popUp = Recurrence();
    ASSERT_FALSE(popUp.isNull());
    TheWindow->resize(Small);
    WaitUntil([&] { return footFault(popUp).empty(); }, std::chrono::milliseconds(500));
    EXPECT_EQ(footFault(popUp), "") << "the large window shrunk to the smallest";
}

class PickerFitTest : public WindowSizesTest, public ::testing::WithParamInterface<PickerCase> {
protected:
    static void ClosePicker() {
        if (!Platform::Keyboard::Instance().IsVisible()) return;
        Key(Qt::Key_Escape);
        WaitUntil([] { return !Platform::Keyboard::Instance().IsVisible(); });
    }
    // Where the picker, its Done bar and the field it fills lie in the window while the picker is
    // up; empty when it is down.
    QString Place(QLineEdit* field) const {
        if (!Platform::Keyboard::Instance().IsVisible() || Platform::Keyboard::Instance().Field() != field)
            return QString();
        QWidget* bar = Platform::InputViews::InputAccessoryView(field);
        return QStringLiteral("picker %1, bar %2, field %3")
            .arg(Text(Frame(Platform::InputViews::InputView(field))), bar ? Text(Frame(bar)) : QStringLiteral("none"),
                 Text(Frame(field)));
    }
    // Every way the open picker does not fit the window, one line each.
    QStringList PickerFaults(QLineEdit* field) const {
        QStringList faults;
        QWidget* layer = Platform::Keyboard::Instance().Layer();
        if (!layer || !layer->isVisible()) return {QStringLiteral("the picker is down")};
        const QRect frame = Frame(layer);
        if (!TheWindow->rect().contains(frame))
            faults << QStringLiteral("the picker %1 is not inside the window").arg(Text(frame));
        if (frame.bottom() != TheWindow->rect().bottom() || frame.width() != TheWindow->width())
            faults << QStringLiteral("the picker %1 does not span the window's foot").arg(Text(frame));
        for (QWidget* part : {Platform::InputViews::InputView(field), Platform::InputViews::InputAccessoryView(field)})
            if (part && (!part->isVisible() || !frame.contains(Frame(part))))
                faults << QStringLiteral("%1 %2 lies outside the picker")
                              .arg(part->metaObject()->className(), Text(Frame(part)));
        return faults;
    }
    // Waits (bounded) for the picker to lie where it lies when opened at this size.
    std::string PlaceOnceSettled(QLineEdit* field, const QString& fresh) const {
        WaitUntil([&] { return PickerFaults(field).isEmpty() && Place(field) == fresh; },
                  std::chrono::milliseconds(500));
        return (PickerFaults(field) << Place(field)).join(QLatin1Char('\n')).toStdString();
    }
};

// A picker open while the window changes size is laid out again at the window's foot, as it is when
// opened at the new size, and the screen or pop-up behind it keeps the field where it shows it then
// (not left in mid-window over a blank band): opened large and shrunk, and opened small and grown.
TEST_P(PickerFitTest, AnOpenPickerFollowsTheWindow) {
    const PickerCase& c = GetParam();
    Start(Small);
    QPointer<QLineEdit> field = (this->*c.Open)();
    ASSERT_FALSE(field.isNull()) << "opened in the smallest window";
    EXPECT_EQ(PickerFaults(field).join(QLatin1Char('\n')).toStdString(), "") << "opened in the smallest window";
    const QString small = Place(field);
    Save(QStringLiteral("picker-%1").arg(QString::fromUtf8(c.Name)));
    ClosePicker();

    Start(Large);
    field = (this->*c.Open)();
    ASSERT_FALSE(field.isNull()) << "opened in a large window";
    const QString large = Place(field);
    ClosePicker();

    for (const auto& [from, to] : {std::pair{Large, Small}, std::pair{Small, Large}}) {
        const QString opened = from == Small ? small : large;
        const QString resized = to == Small ? small : large;
        SCOPED_TRACE(from == Small ? "opened small, grown" : "opened large, shrunk");
        TheWindow->resize(from);
        ASSERT_TRUE(PickerOf(field));
        ASSERT_EQ(PlaceOnceSettled(field, opened), opened.toStdString()) << "opened";
        TheWindow->resize(to);
        EXPECT_EQ(PlaceOnceSettled(field, resized), resized.toStdString()) << "resized";
        if (to == Small) Save(QStringLiteral("picker-%1-resized").arg(QString::fromUtf8(c.Name)));
        // Return presses the Done in sight, and the next one opens the picker again in its place.
        Key(Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return !Platform::Keyboard::Instance().IsVisible() && field->hasFocus(); }))
            << "Return did not press Done";
        Key(Qt::Key_Return);
        EXPECT_EQ(PlaceOnceSettled(field, resized), resized.toStdString()) << "opened again by Return";
        TheWindow->resize(from);
        EXPECT_EQ(PlaceOnceSettled(field, opened), opened.toStdString()) << "back to the size it was opened at";
        ClosePicker();
    }
}

// Mended fault: the window going while a picker was up (the program ending, the window closed) had
// the form hear its field's editing end from the field's own destructor, and read the half-gone
// field: a crash, or undefined behaviour the sanitizers report. A field being destroyed ends no
// editing.
TEST_P(PickerFitTest, TheWindowGoingWithThePickerUpEndsCleanly) {
    Start(Small);
    QPointer<QLineEdit> field = (this->*GetParam().Open)();
    ASSERT_FALSE(field.isNull());
    ASSERT_TRUE(Platform::Keyboard::Instance().IsVisible());
    TheWindow.reset();
    EXPECT_TRUE(field.isNull());
    WaitUntil([] { return false; }, std::chrono::milliseconds(20));
}

const PickerCase Pickers[] = {
    {"CreateFacility", &PickerFitTest::CreateFacility},
    {"CreateCategory", &PickerFitTest::CreateCategory},
    {"CreateUnit", &PickerFitTest::CreateUnit},
    {"CreateAssignee", &PickerFitTest::CreateAssignee},
    {"EditFacility", &PickerFitTest::EditFacility},
    {"EditCategory", &PickerFitTest::EditCategory},
    {"EditUnit", &PickerFitTest::EditUnit},
    {"EditAssignee", &PickerFitTest::EditAssignee},
    {"SubtaskUnit", &PickerFitTest::SubtaskUnit},
    {"ProfileTimeZone", &PickerFitTest::ProfileTimeZone},
};

INSTANTIATE_TEST_SUITE_P(EveryPicker, PickerFitTest, ::testing::ValuesIn(Pickers),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Jobvane::Testing
