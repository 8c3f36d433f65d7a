#include "ios/app/AppImages.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Storyboards.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "ios/Views/BadgeLabel.h"
#include "platform/PlatformSettings.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "tests/support/TestSupport.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QIcon>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Jobvane;
using iOS::Helpers::UiHelper;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Every colour the app paints text in, on the background it is painted on. (Disabled controls are
// exempt, as the guidelines allow.)
TEST(LookTest, EveryTextColourReachesFourAndAHalfToOneOnItsBackground) {
    namespace P = Platform::Settings;
    namespace U = iOS::Settings;
    const QColor white(Qt::white);
    struct Case {
        const char* What;
        QColor TextColour;
        QColor Background;
    };
    // The measure itself, at its ends and at one figure the guidelines give.
    EXPECT_NEAR(UiHelper::ContrastRatio(Qt::black, white), 21.0, 1e-9);
    EXPECT_NEAR(UiHelper::ContrastRatio(white, white), 1.0, 1e-9);
    EXPECT_NEAR(UiHelper::ContrastRatio(QColor(0x76, 0x76, 0x76), white), 4.54, 0.01);
    const Case cases[] = {
        {"text", QColor(U::TextColor), white},
        {"secondary text", UiHelper::SecondaryTextColor(), white},
        {"secondary text on the detail", UiHelper::SecondaryTextColor(), QColor(U::DetailScreenBackground)},
        {"floating field title", UiHelper::NeutralGrayColor(), white},
        {"link", UiHelper::LinkBlueColor(), white},
        {"primary button title", QColor(U::ButtonTextColor), UiHelper::BrandRedColor()},
        {"inactive tab label", QColor(P::TabBarTintColor), QColor(P::TabBarColor)},
        {"chosen tab label", UiHelper::BrandRedColor(), QColor(P::TabBarColor)},
        {"tab badge", white, QColor(P::TabBadgeColor)},
        {"alert button", QColor(P::AlertButtonColor), QColor(P::AlertBackgroundColor)},
        {"Done bar button", QColor(P::ToolbarButtonColor), QColor(P::ToolbarColor)},
        {"retry button", QColor(U::StateButtonColor), white},
        {"overlay cancel", QColor(U::OverlayCancelTitleColor), QColor(U::OverlayBoxColor)},
        {"overlay cancel pressed", QColor(U::OverlayCancelTitleColor), QColor(U::OverlayCancelPressedColor)},
        {"row title", QColor(U::RowTitleColor), white},
        {"row text", QColor(U::RowTextColor), white},
        {"row text on the list", QColor(U::RowTextColor), QColor(U::ListBackgroundColor)},
        {"list tab", QColor(U::ListTabTextColor), QColor(U::ListBarColor)},
        {"category caption", QColor(U::CategoryTypeCaptionColor), QColor(U::CategoryTypeCaptionBackground)},
        {"unticked row", QColor(U::UntickedTextColor), white},
        {"ticked row", QColor(U::TickedTextColor), white},
        {"checked recipient", QColor(U::CheckedLabelColor), QColor(U::RecipientsBackgroundColor)},
        {"form text", QColor(U::FormEnabledColor), white},
        {"form theme", QColor(U::FormThemeColor), white},
        {"form error", QColor(U::FormErrorColor), white},
        {"placeholder", QColor(U::PlaceholderTextColor), white},
        {"notes placeholder", QColor(U::NotesPlaceholderColor), white},
        {"form placeholder", QColor(U::FormPlaceholderColor), white},
        {"e-mail placeholder", QColor(U::SendEmailToPlaceholderColor), white},
        {"filter apply", QColor(U::FilterApplyColor), QColor(U::FilterBackgroundColor)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.TextColour.isValid() && c.Background.isValid()) << c.What;
        EXPECT_GE(UiHelper::ContrastRatio(c.TextColour, c.Background), 4.5)
            << c.What << ": " << c.TextColour.name().toStdString() << " on " << c.Background.name().toStdString();
    }
}

// The priority and status badges: their theme colours are light on purpose (they fill and border
// the badge too), yet the text they paint reads at 4.5:1 on the badge's fill, or on white without one.
TEST(LookTest, BadgeTextReadsOnItsFill) {
    struct Case {
        const char* What;
        QColor TextColour;
        QColor Fill;
    };
    const Case cases[] = {
        {"high priority", UiHelper::HighPriorityColor(), UiHelper::HighPriorityBackColor()},
        {"medium priority", UiHelper::MediumPriorityColor(), UiHelper::MediumPriorityBackColor()},
        {"low priority", UiHelper::LowPriorityColor(), UiHelper::LowPriorityBackColor()},
        {"open status", UiHelper::HighPriorityColor(), Qt::transparent},
        {"in progress status", QColor(iOS::Settings::Status2Color), Qt::transparent},
        {"on hold status", UiHelper::MediumPriorityColor(), Qt::transparent},
        {"closed status", UiHelper::LowPriorityColor(), Qt::transparent},
    };
    QWidget row;
    row.setAutoFillBackground(true);
    row.setStyleSheet(QStringLiteral("background: white;"));
    for (const Case& c : cases) {
        iOS::Views::BadgeLabel badge(&row);
        badge.setText(QStringLiteral("Medium"));
        badge.setFont(UiHelper::FontFace1(24));
        badge.SetBackgroundColor(c.Fill);
        badge.SetTextColor(c.TextColour);
        badge.resize(badge.sizeHint());
        const QImage shown = badge.grab().toImage();
        const QColor fill = c.Fill.alpha() == 255 ? c.Fill : QColor(Qt::white);
        double best = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                if (pixel.alpha() == 255) best = std::max(best, UiHelper::ContrastRatio(pixel, fill));
            }
        EXPECT_GE(best, 4.5) << c.What;
        EXPECT_EQ(badge.TextColor(), c.TextColour) << c.What << ": the theme colour stays what the screen set";
    }
}

// The symbols the app draws as text are in its own font (the machine may have no other to fall
// back on), so none shows as an empty box.
TEST(LookTest, EverySymbolIsInTheAppsFont) {
    namespace U = iOS::Settings;
    const char* symbols[] = {
        U::AddMediaCloseTitle,
        U::BackButtonTitle,
        U::SearchCloseTitle,
        U::FilterCloseTitle,
        U::FilterExpandedGlyph,
        U::FilterCollapsedGlyph,
        U::OptionsCloseTitle,
        U::NotificationSettingsTitle,
        U::PopUpCloseTitle,
        U::SendEmailDropdownArrow,
        U::NotificationMenuButtonTitle,
        U::RowMenuCloseTitle,
        U::ProfileBackButtonTitle,
        U::EntryEmailGlyph,
        U::EntryPhoneGlyph,
        U::EntryLocationGlyph,
        U::EntryFacilityGlyph,
        U::EntryPolicyNameGlyph,
        U::EntryPolicyNumberGlyph,
        U::EntryExpirationGlyph,
    };
    const QFontMetrics metrics(UiHelper::FontFace1(12));
    for (const char* symbol : symbols)
        for (const char32_t code : QString::fromUtf8(symbol).toUcs4())
            EXPECT_TRUE(code == U' ' || metrics.inFontUcs4(code))
                << symbol << " U+" << QString::number(code, 16).toStdString();
}

// One unit for every font: a size of 12 renders as large wherever it is set.
TEST(LookTest, EveryFontSizeIsInPointsOfTheWindow) {
    QWidget host;
    iOS::Views::FloatLabeledTextField field(&host);
    QLabel* body = iOS::FormStyle::MakeBodyLabel(QStringLiteral("Remember me"), QStringLiteral("body"), &host);
    QLabel* heading = iOS::FormStyle::MakeHeading(QStringLiteral("Title"), QStringLiteral("heading"), &host);
    struct Case {
        const char* What;
        QFont Font;
        double Points;
    };
    const Case cases[] = {
        {"helper font", UiHelper::FontFace1(iOS::Settings::FloatingLabelFontSize),
         iOS::Settings::FloatingLabelFontSize},
        {"floating field title", field.FloatingLabelFont(), iOS::Settings::FloatingLabelFontSize},
        {"body label", body->font(), iOS::Settings::BodyFontSize},
        {"heading", heading->font(), iOS::Settings::HeadingFontSize},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QFontInfo(c.Font).pixelSize(), std::lround(c.Points)) << c.What;
}

TEST(LookTest, EachHomeTabHasAnIconOfItsOwn) {
    iOS::Storyboards::RegisterAll();
    std::unique_ptr<Platform::ViewController> root(
        Platform::Storyboard::FromName(Text(iOS::Settings::HomeStoryboard)).InstantiateInitialViewController());
    auto* tabs = qobject_cast<Platform::TabBarController*>(root.get());
    ASSERT_NE(tabs, nullptr);
    QList<QImage> icons;
    for (Platform::ViewController* screen : tabs->ViewControllers()) {
        const QIcon icon = screen->GetTabBarItem()->Image();
        ASSERT_FALSE(icon.isNull()) << screen->GetTabBarItem()->Title().toStdString();
        const QImage image = icon.pixmap(iOS::Settings::TabImageSide).toImage();
        for (const QImage& other : icons)
            EXPECT_NE(image, other) << screen->GetTabBarItem()->Title().toStdString() << " looks like another tab";
        icons.append(image);
    }
    EXPECT_EQ(icons.size(), 5);
}
