/*
 * Drives the crop screen through a real window, from laying out a photo to handing back the cut
 * square. Each fixture test opens the controller over a plain root screen, moves, resizes or turns
 * the square, then usually ends with Done or Cancel. Gestures are mostly fed straight to the
 * controller's update methods, with a few real mouse and wheel events to cover the desktop path.
 * The fixture's handlers log what the controller reports, so the tests can check both the cut
 * pixels and the order of the callbacks. The last test needs no window and checks the static
 * redrawing helpers alone.
 */
#include "ios/app/Helpers/CropImageController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/CropperView.h"
#include "platform/AlertController.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "tests/platform/ImageTestFixtures.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace Jobvane::iOS::Helpers;
using namespace Jobvane::Testing;
using Jobvane::Platform::GestureRecognizerState;
using Jobvane::Platform::Image;

namespace {

// Holds one open crop screen and a log of its callbacks. Open must run before anything touches
// Crop, which is null until then.
class CropImageControllerTest : public ::testing::Test {
protected:
    // May be called more than once in a test: the window, Root and Crop are replaced, but Events,
    // Senders and Cropped keep what earlier screens reported.
    void Open(QSize screen, Image photo) {
        TheWindow = std::make_unique<Jobvane::Platform::Window>(screen);
        UiHelper::SetScreenWidth(screen.width()); // as the launch records it
        UiHelper::SetScreenHeight(screen.height());
        Root = new Jobvane::Platform::ViewController;
        TheWindow->SetRootViewController(Root);
        TheWindow->MakeKeyAndVisible();
        Crop = new CropImageController(std::move(photo));
        // Both handlers append to the same Events list, which is what lets a test prove that the
        // crop is reported before the completion.
        Crop->ImageCropped = [this](QObject* sender, const Image& image) {
            Events << "cropped";
            Senders << sender;
            Cropped << image;
        };
        // Whether Root still presents something is read inside the callback, because after it
        // returns a late dismissal could no longer be told from an early one.
        Crop->SetCompletion(nullptr, [this](bool done) {
            Events << (done ? "completed" : "cancelled");
            PresentedAtCompletion = Root->PresentedViewController() != nullptr;
        });
        // Presented without animation and only after both handlers are set, so the tests can act
        // on the screen as soon as Open returns.
        Root->PresentViewController(Crop, false);
    }
    // The recorded screen size is static and outlives the fixture, so it goes back to the default;
    // otherwise the last size opened here would leak into later tests.
    void TearDown() override {
        UiHelper::SetScreenWidth(Jobvane::Platform::Window::DefaultSize().width());
        UiHelper::SetScreenHeight(Jobvane::Platform::Window::DefaultSize().height());
    }
    void MoveSquareTo(QPointF origin) { Crop->CropView()->SetCropOrigin(origin); }
    // Qt reports a move with no causing button, only the held ones in buttons, so a drag passes
    // LeftButton for its moves and NoButton for its release. The position is in the target's own
    // coordinates.
    void SendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<Jobvane::Platform::Window> TheWindow;
    Jobvane::Platform::ViewController* Root = nullptr;
    // A QPointer, so it turns null once the dismissed controller is deleted, which the cancel test
    // waits for.
    QPointer<CropImageController> Crop;
    QStringList Events;
    QList<QObject*> Senders;
    QList<Image> Cropped;
    // Starts true so that a false value proves the completion ran and found nothing presented.
    bool PresentedAtCompletion = true;
};

} // namespace

TEST_F(CropImageControllerTest, LaysOutThePhotoAndASquareForEveryShape) {
    struct Case {
        QSize Screen;
        Image Photo;
        QSizeF Displayed;
        double ImageTop;
        // In the crop view's coordinates, not the window's: the first case has its square at y 50
        // although the image itself starts at y 141.
        QRectF Square;
    };
    // The photo is shrunk to the screen's width and centred in the height less 230: 1000 x 800 on
    // 375 x 812 shows as 375 x 300, with its top at (812 - 230 - 300) / 2 = 141. The square is
    // centred on it, here at ((375 - 200) / 2, (300 - 200) / 2). Its side is 300 when the smaller
    // displayed side is above 300, as 414 is in the second case, and 200 otherwise.
    const Case cases[] = {
        // The smaller displayed side is exactly 300, so the square is 200.
        {{375, 812}, Image(QuadrantImage(1000, 800)), {375, 300}, 141, {87.5, 50, 200, 200}},
        // 3000 x 4000 points (a small bitmap at a tenth of a pixel per point).
        {{414, 896}, Image(QuadrantImage(300, 400), 0.1), {414, 552}, 57, {57, 126, 300, 300}},
        // Narrower than the screen: its own size at the left edge.
        {{375, 667}, Image(QuadrantImage(200, 400)), {200, 400}, (667 - 230 - 400) / 2.0, {0, 100, 200, 200}},
    };
    for (const Case& c : cases) {
        Open(c.Screen, c.Photo);
        EXPECT_EQ(Crop->ScreenSize(), QSizeF(c.Screen));
        EXPECT_EQ(Crop->DisplayedSize(), c.Displayed);
        // Widgets sit on whole pixels, so the third case's top of 18.5 has to be rounded the way
        // toRect does it before comparing.
        EXPECT_EQ(Crop->ImageView()->geometry(),
                  QRectF(0, c.ImageTop, c.Displayed.width(), c.Displayed.height()).toRect());
        EXPECT_EQ(Crop->CropView()->geometry(), Crop->ImageView()->geometry());
        EXPECT_EQ(Crop->CropView()->CropRect(), c.Square);
        // The scale is photo points per displayed point, 1000 / 375 or about 2.67 in the first
        // case and 1 in the third. The cut relies on it to get from the screen back to the photo.
        EXPECT_DOUBLE_EQ(Crop->ImageScaleX(), c.Photo.Size().width() / c.Displayed.width());
        EXPECT_DOUBLE_EQ(Crop->ImageScaleY(), c.Photo.Size().height() / c.Displayed.height());
        EXPECT_EQ(Crop->ContainerView()->geometry(), QRect(QPoint(0, 0), c.Screen));
        EXPECT_EQ(Crop->DoneButton()->geometry(), QRect(c.Screen.width() - 120, c.Screen.height() - 85, 130, 50));
    }
}

TEST_F(CropImageControllerTest, PinchGrowsAndShrinksFromTheTopLeftCorner) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    const QPointF origin = Crop->CropView()->CropOrigin();
    Crop->PinchUpdated(GestureRecognizerState::Began, 1.2);
    EXPECT_DOUBLE_EQ(Crop->CropView()->CropSize().width(), 220);
    Crop->PinchUpdated(GestureRecognizerState::Changed, 1.3);
    EXPECT_DOUBLE_EQ(Crop->CropView()->CropSize().width(), 231);
    Crop->PinchUpdated(GestureRecognizerState::Ended, 1.3);
    EXPECT_DOUBLE_EQ(Crop->Gestures()->LastPinchScale, 1);
    Crop->PinchUpdated(GestureRecognizerState::Began, 0.8); // factor 0.9
    EXPECT_DOUBLE_EQ(Crop->CropView()->CropSize().width(), 231 * 0.9);
    EXPECT_DOUBLE_EQ(Crop->CropView()->CropSize().height(), 231 * 0.9);
    EXPECT_EQ(Crop->CropView()->CropOrigin(), origin);

    // On the desktop: Control and the mouse wheel, one notch a tenth.
    Crop->PinchUpdated(GestureRecognizerState::Ended, 0.8);
    // A notch is an angle delta of 120 and counts as a scale change of 0.1, which is halved like a
    // pinch, hence the factor 1.05 below.
    const double before = Crop->CropView()->CropSize().width();
    const QPointF centre = QRectF(Crop->CropView()->rect()).center();
    QWheelEvent wheel(centre, Crop->CropView()->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Crop->CropView(), &wheel);
    EXPECT_NEAR(Crop->CropView()->CropSize().width(), before * 1.05, 1e-9);
}

TEST_F(CropImageControllerTest, OneFingerMovesTheSquareTwoDoNot) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    const QPointF origin = Crop->CropView()->CropOrigin(); // (50, 20)
    Crop->PanUpdated(GestureRecognizerState::Began, 2, {150, 200});
    Crop->PanUpdated(GestureRecognizerState::Changed, 2, {190, 260});
    EXPECT_EQ(Crop->CropView()->CropOrigin(), origin);

    // The start stores the finger's distance from the square's origin, (100, 180) here, and later
    // updates subtract it, so the square follows the finger without jumping to it.
    Crop->PanUpdated(GestureRecognizerState::Began, 1, {150, 200});
    Crop->PanUpdated(GestureRecognizerState::Changed, 1, {170, 230});
    EXPECT_EQ(Crop->CropView()->CropOrigin(), origin + QPointF(20, 30));
    Crop->PanUpdated(GestureRecognizerState::Ended, 1, {170, 230});
    EXPECT_EQ(Crop->Gestures()->PanOffsetX, 0);
    EXPECT_EQ(Crop->Gestures()->PanOffsetY, 0);

    // A start exactly on the square's x leaves that offset uncaptured until the next update.
    const QPointF now = Crop->CropView()->CropOrigin(); // (70, 50)
    Crop->PanUpdated(GestureRecognizerState::Began, 1, {now.x(), 300});
    EXPECT_EQ(Crop->Gestures()->PanOffsetX, 0);
    // An offset of 0 means not yet captured. This update therefore stores 80 - 70 = 10 for x and
    // leaves x at 70, while y, whose offset of 250 was captured at the start, moves to 310 - 250 =
    // 60.
    Crop->PanUpdated(GestureRecognizerState::Changed, 1, {now.x() + 10, 310});
    EXPECT_EQ(Crop->Gestures()->PanOffsetX, 10);
    EXPECT_EQ(Crop->CropView()->CropOrigin(), QPointF(now.x(), now.y() + 10));
    Crop->PanUpdated(GestureRecognizerState::Ended, 1, {});

    // As the user drags with the mouse.
    const QPointF start = Crop->CropView()->CropOrigin();
    QWidget* view = Crop->CropView();
    const QPointF press(150, 120);
    SendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, press + QPointF(6, 0), Qt::LeftButton); // the pan begins here
    SendMouse(view, QEvent::MouseMove, press + QPointF(36, 20), Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, press + QPointF(36, 20), Qt::NoButton);
    // The 6 points that set off the pan are not applied: the movement counts from where the pan
    // began, so 36 across gives 30.
    EXPECT_EQ(Crop->CropView()->CropOrigin(), start + QPointF(30, 20));
    EXPECT_EQ(Crop->Gestures()->PanOffsetX, 0);
}

TEST_F(CropImageControllerTest, DoneCutsTheFramedSquareThenCompletes) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    // The photo shows at its own size, so displayed points equal photo pixels and the quadrants
    // meet at (50, 80) of the cut.
    MoveSquareTo({100, 40});
    QTest::mouseClick(Crop->DoneButton(), Qt::LeftButton);
    ASSERT_EQ(Cropped.size(), 1);
    EXPECT_EQ(Senders[0], Crop->DoneButton());
    const QImage& cut = Cropped[0].Bitmap();
    ASSERT_EQ(cut.size(), QSize(200, 200));
    // The square spans x 100..300 and y 40..240 of the photo, whose quadrants meet at (150, 120).
    EXPECT_EQ(cut.pixelColor(10, 10), QuadrantTopLeft);
    EXPECT_EQ(cut.pixelColor(60, 10), QuadrantTopRight);
    EXPECT_EQ(cut.pixelColor(10, 90), QuadrantBottomLeft);
    EXPECT_EQ(cut.pixelColor(199, 199), QuadrantBottomRight);
    EXPECT_EQ(Events, (QStringList{"cropped", "completed"}));
    EXPECT_FALSE(PresentedAtCompletion) << "Completed comes after the dismissal";
}

TEST_F(CropImageControllerTest, DoneOnALargePhotoCutsInThePhotosPixels) {
    Open({375, 812}, Image(QuadrantImage(1000, 800)));
    // The square at (87.5, 50) of 200 points stands for (233.3, 133.3) to (766.7, 666.7) of the photo.
    Crop->OnDoneTapped();
    ASSERT_EQ(Cropped.size(), 1);
    const QImage& cut = Cropped[0].Bitmap();
    // The side is 200 * 1000 / 375 = 533.3 pixels, widened to whole ones: 233 to 767 across and
    // 133 to 667 down, 534 each way.
    EXPECT_EQ(cut.size(), QSize(534, 534));
    EXPECT_EQ(cut.pixelColor(0, 0), QuadrantTopLeft);
    EXPECT_EQ(cut.pixelColor(533, 0), QuadrantTopRight);
    EXPECT_EQ(cut.pixelColor(0, 533), QuadrantBottomLeft);
    EXPECT_EQ(cut.pixelColor(533, 533), QuadrantBottomRight);
}

TEST_F(CropImageControllerTest, ASquarePartlyOffThePhotoKeepsOnlyThePhoto) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    // The origin is not held inside the photo. The 200 square then ends at (100, 50), and only
    // that 100 x 50 overlap is cut, with no padding.
    MoveSquareTo({-100, -150});
    Crop->OnDoneTapped();
    ASSERT_EQ(Cropped.size(), 1);
    EXPECT_EQ(Cropped[0].Bitmap().size(), QSize(100, 50));
    EXPECT_EQ(Cropped[0].Bitmap().pixelColor(99, 49), QuadrantTopLeft);
}

TEST_F(CropImageControllerTest, ASquareWhollyOffThePhotoAsksTheUserToMoveIt) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    // The photo is 300 wide, so a square starting at x 400 has no overlap with it. Neither
    // callback may run then, since a completion would tell the caller that the screen is finished.
    MoveSquareTo({400, 20});
    Crop->OnDoneTapped();
    EXPECT_TRUE(Cropped.isEmpty());
    EXPECT_TRUE(Events.isEmpty());
    auto* alert = Jobvane::Platform::AlertController::Topmost();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->Message().contains("not on the photo"));
    EXPECT_TRUE(alert->TapAction(0));
    EXPECT_EQ(Root->PresentedViewController(), Crop.data()) << "the crop screen stays for another try";

    MoveSquareTo({50, 20});
    Crop->OnDoneTapped();
    EXPECT_EQ(Cropped.size(), 1);
}

TEST_F(CropImageControllerTest, WithoutAPhotoOnlyTheBarShowsAndDoneEndsQuietly) {
    Open({375, 667}, Image());
    EXPECT_EQ(Crop->ImageView(), nullptr);
    EXPECT_EQ(Crop->CropView(), nullptr);
    EXPECT_TRUE(Crop->DoneButton()->isVisible());
    EXPECT_TRUE(Crop->CancelButton()->isVisible());
    QTest::mouseClick(Crop->DoneButton(), Qt::LeftButton);
    EXPECT_TRUE(Cropped.isEmpty());
    // The completion reports done without any crop before it, so a caller can't take done as a
    // promise that an image was delivered.
    EXPECT_EQ(Events, QStringList{"completed"});
    EXPECT_EQ(Root->PresentedViewController(), nullptr);
}

TEST_F(CropImageControllerTest, CancelLeavesWithoutACropAfterTheDismissal) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    QTest::mouseClick(Crop->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(Cropped.isEmpty());
    EXPECT_EQ(Events, QStringList{"cancelled"});
    EXPECT_FALSE(PresentedAtCompletion);
    // Deletion comes through the event loop after the completion has run, so the pointer has to be
    // waited for, not checked at once.
    ASSERT_TRUE(WaitUntil([&] { return Crop.isNull(); })) << "a dismissed screen goes later";
}

TEST_F(CropImageControllerTest, FourQuarterTurnsComeBackToTheStart) {
    Open({375, 667}, Image(QuadrantImage(300, 240)));
    // A turn replaces the crop view instead of resizing it, so pointers to the old one must not be
    // kept; this one is watched until it is deleted.
    QPointer<Jobvane::iOS::Views::CropperView> first = Crop->CropView();
    Crop->RotateQuarterTurn();
    EXPECT_EQ(Crop->RotationAngle(), 1.5707964f);
    EXPECT_EQ(Crop->QuarterTurns(), 1);
    EXPECT_NE(Crop->CropView(), first.data());
    // A new 200 square, the displayed height across and the width down.
    EXPECT_EQ(Crop->CropView()->CropRect(), QRectF((240 - 200) / 2.0, (300 - 200) / 2.0, 200, 200));
    EXPECT_EQ(Crop->CropView()->geometry(), Crop->ImageView()->geometry());
    EXPECT_EQ(Crop->ImageView()->size(), QSize(240, 300));
    for (int i = 0; i < 3; ++i)
        Crop->RotateQuarterTurn();
    // The angle returns to exactly 0 after the fourth turn instead of growing to a full circle,
    // and the turn count wraps with it.
    EXPECT_EQ(Crop->RotationAngle(), 0.0f);
    EXPECT_EQ(Crop->QuarterTurns(), 0);
    EXPECT_EQ(Crop->ImageView()->size(), QSize(300, 240));
    ASSERT_TRUE(WaitUntil([&] { return first.isNull(); }));
}

TEST(CropImageController, RedrawsTurnImagesUpright) {
    const Image turned(QuadrantImage(40, 20), 1.0, Image::Orientation::Right);
    const Image upright = CropImageController::RotateForOrientation(turned);
    EXPECT_EQ(upright.ImageOrientation(), Image::Orientation::Up);
    EXPECT_EQ(upright.Bitmap().size(), QSize(20, 40));
    // Orientation Right calls for a clockwise quarter turn, which brings the stored bottom left
    // corner to the top left and swaps 40 x 20 to 20 x 40.
    EXPECT_EQ(upright.Bitmap().pixelColor(2, 2), QuadrantBottomLeft);

    const Image halfScale(QuadrantImage(400, 200), 2.0);
    // The result has one pixel per point, so 400 x 200 at scale 2 becomes 200 x 100. The second
    // argument counts quarter turns, and an odd count swaps the sides.
    EXPECT_EQ(CropImageController::ScaleAndRotate(halfScale, 0).Bitmap().size(), QSize(200, 100));
    EXPECT_EQ(CropImageController::ScaleAndRotate(halfScale, 3).Bitmap().size(), QSize(100, 200));
    EXPECT_TRUE(CropImageController::ScaleAndRotate(Image(), 0).IsNull());
}
