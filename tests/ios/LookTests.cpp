/*
 * Checks how the app looks by measuring it, with no reference pictures: contrast of text on its
 * background, font sizes, symbols present in the font, and the pixels that small controls and tab
 * icons paint. Contrast is judged by UiHelper::ContrastRatio against 4.5:1, and the first test
 * checks that measure at known points. Colours come in two ways: as compiled constants and helper
 * results, and as text read from the settings headers through ColoursIn, which lets a newly added
 * constant be noticed. Where a view changes a colour while showing it, the test builds the view
 * and reads back the result.
 */
#include "core/CoreSettings.h"
#include "ios/TableSource/ActivitySentence.h"
#include "ios/TableSource/JobvaneLogTableViewCell.h"
#include "ios/TableSource/SubTaskTableSource.h"
#include "ios/ViewControllers/JobvaneFormSupport.h"
#include "ios/Views/BadgeLabel.h"
#include "ios/Views/CheckBoxLook.h"
#include "ios/Views/JobvaneDetailNotificationsView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/app/AppImages.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Storyboards.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/AlertController.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/PlatformSettings.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Jobvane;
using iOS::Helpers::UiHelper;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// The colours a settings header of the source defines, by name: every constant whose name says it
// is a colour or a background, or whose value is written as one.
QMap<QString, QString> ColoursIn(const QString& header) {
    // Reads the header's text from the source tree, not its compiled values, so the test data
    // directory must stay two levels below the directory that holds ios, platform and core.
    QFile file(QDir(QStringLiteral(JOBVANE_TEST_DATA_DIR)).filePath(QStringLiteral("../../") + header));
    // An ASSERT cannot be used in a function that returns a value. A header that does not open is
    // therefore reported here, and the function goes on to return an empty map.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
    // Matches only the form constexpr const char* Name = "value", with spaces or line breaks
    // between the parts, and captures the name and the value. A colour declared in another way, as
    // a QColor for instance, is not seen, so the placement test would not ask for it.
    static const QRegularExpression constant(
        QStringLiteral(R"re(constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]*)")re"));
    QMap<QString, QString> colours;
    for (auto match = constant.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();) {
        const auto found = match.next();
        const QString name = found.captured(1), value = found.captured(2);
        // "Color" and "Background" count only at the end of a name, "Colour" anywhere in it.
        // DetailScreenBackground, ColourA and DefaultColour are all taken; a name like
        // NoInternetTextAlpha is not, unless its value looks like a colour.
        const bool named = name.endsWith(QLatin1String("Color")) || name.contains(QLatin1String("Colour")) ||
                           name.endsWith(QLatin1String("Background"));
        // Six hex digits count with or without the #, eight only with it. A constant of six plain
        // digits would therefore be taken for a colour whatever its name is.
        static const QRegularExpression written(QStringLiteral("^(#?[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{8}|rgba\\(.*\\))$"));
        if (named || written.match(value).hasMatch()) colours.insert(name, value);
    }
    return colours;
}

// A colour as the screens read it (the link colour is written without its #).
QColor Parse(QString value) {
    // QColor reads hex digits only behind a #. An empty value becomes a lone "#" and an rgba(...)
    // value becomes "#rgba(...)"; neither can be read, so the result is an invalid colour, which
    // callers must test for.
    if (!value.startsWith(QLatin1Char('#'))) value.prepend(QLatin1Char('#'));
    return QColor::fromString(value);
}

// Black let through at an alpha over a background, as a text of the veil colour shows.
QColor Through(double alpha, const QColor& background) {
    // Black adds no light of its own, so each channel is simply the background's times 1 - alpha:
    // at 0.6 over white, 255 becomes 102. The background's own alpha is left out, so it has to be
    // opaque.
    return QColor::fromRgbF(float(background.redF() * (1 - alpha)), float(background.greenF() * (1 - alpha)),
                            float(background.blueF() * (1 - alpha)));
}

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
    // The ratio is (lighter + 0.05) / (darker + 0.05) in luminance. Black on white gives 1.05 /
    // 0.05 = 21, the highest possible, and a colour on itself gives 1, the lowest.
    EXPECT_NEAR(UiHelper::ContrastRatio(white, white), 1.0, 1e-9);
    // A grey just over the limit: its luminance is about 0.181, and 1.05 / 0.231 is 4.54. An error
    // in the measure that matters near 4.5 would show here.
    EXPECT_NEAR(UiHelper::ContrastRatio(QColor(0x76, 0x76, 0x76), white), 4.54, 0.01);
    // The rows that call UiHelper or SubTaskTableSource take the colour as the app hands it out.
    // The next test sees only what is written in the headers, so neither table replaces the other.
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
        {"sub-task link", iOS::TableSource::SubTaskTableSource::LinkColor(), QColor(U::SubtaskOpenBackground)},
        {"sub-task link, ticked off", iOS::TableSource::SubTaskTableSource::LinkColor(),
         QColor(U::SubtaskDoneBackground)},
    };
    for (const Case& c : cases) {
        // Checked before measuring, because a string that QColor cannot read gives an invalid
        // colour with all channels at zero. It would count as black and reach 21:1 on white,
        // passing unnoticed.
        ASSERT_TRUE(c.TextColour.isValid() && c.Background.isValid()) << c.What;
        EXPECT_GE(UiHelper::ContrastRatio(c.TextColour, c.Background), 4.5)
            << c.What << ": " << c.TextColour.name().toStdString() << " on " << c.Background.name().toStdString();
    }
}

// Every colour the settings define is placed here: a text colour with what it is painted on, or a
// colour that paints no text. A colour added to the settings fails this test until it is placed,
// and a text colour below 4.5:1 on its background fails it outright. (Disabled text is exempt.)
TEST(LookTest, EveryColourTheSettingsDefineIsPlacedAndItsTextReadsAtFourAndAHalfToOne) {
    QMap<QString, QString> colours;
    // The three headers are merged by name alone. If two of them define the same name, the value
    // from the later header in this list is the one that gets measured.
    for (const char* header : {"ios/app/UiSettings.h", "platform/PlatformSettings.h", "core/CoreSettings.h"})
        colours.insert(ColoursIn(QString::fromLatin1(header)));
    // A guard on the reading itself: if the headers move or their style of declaration changes,
    // the map shrinks and the test stops here, instead of reporting colour after colour as
    // missing.
    ASSERT_GT(colours.size(), 100);
    struct Case {
        // A settings name, looked up in the map. A misspelt one finds no value and stops the test
        // at the validity check below.
        const char* Colour;
        QStringList On; // names of the settings, or colours written out
    };
    // Written with its # because the loop below tells a colour from a settings name by that sign.
    // QColor::name() also gives the #rrggbb form, so brandRed works the same way.
    const QString white = QStringLiteral("#ffffff");
    const QString brandRed = UiHelper::BrandRedColor().name();
    // Each text is measured on every background in its row; ButtonTextColor, for one, on six. A
    // name may stand on both sides: FormThemeColor is a text on white here and also a fill under
    // ButtonTextColor.
    const Case texts[] = {
        {"TextColor", {white, "ListBackgroundColor"}},
        {"ButtonTextColor",
         {brandRed, "AddMediaButtonColor", "FormButtonBorderColor", "FormThemeColor", "TabBadgeColor",
          "CropMaskColor"}},
        {"StateButtonColor", {"OverlayBoxColor"}},
        {"OverlayVeilColor", {"OverlayBoxColor"}},
        {"OverlayCancelTitleColor", {"OverlayBoxColor", "OverlayCancelPressedColor"}},
        {"CategoryTypeCaptionColor", {"CategoryTypeCaptionBackground", white}},
        {"CropButtonTitleColor", {"CropMaskColor"}},
        {"ListTabTextColor", {"ListBarColor"}},
        {"RowTitleColor", {white, "ListBackgroundColor"}},
        {"RowTextColor", {white, "ListBackgroundColor"}},
        {"FilterApplyColor", {"FilterBackgroundColor"}},
        {"LocationLinkColor", {white, "DetailScreenBackground"}},
        {"CheckHighlightColor", {white}},
        {"PlaceholderTextColor", {white}},
        {"NotesPlaceholderColor", {white}},
        {"NotesTypedTextColor", {white}},
        {"SendEmailCancelBorderColor", {white}},
        {"SendEmailToPlaceholderColor", {white}},
        {"SendEmailToTextColor", {white}},
        {"CheckedLabelColor", {"RecipientsBackgroundColor"}},
        {"UncheckedLabelColor", {"RecipientsBackgroundColor"}},
        {"TickedTextColor", {white}},
        {"UntickedTextColor", {white}},
        {"FormEnabledColor", {white}},
        {"FormThemeColor", {white}},
        {"FormButtonBorderColor", {white}},
        {"FormPlaceholderColor", {white}},
        {"FormErrorColor", {white}},
        {"NotificationReadColor", {white}},
        {"NotificationUnreadColor", {white}},
        {"ProfileCheckedTextColor", {white}},
        {"ProfileUncheckedTextColor", {white}},
        {"ProfileErrorTextColor", {white}},
        {"DirectoryInitialTextColor", {white}},
        {"EntryCaptionColor", {"EntryBackgroundColor", "EntryBarColor"}},
        {"EntryValueColor", {"EntryBackgroundColor", "EntryBarColor"}},
        {"TabBarTintColor", {"TabBarColor"}},
        {"AlertButtonColor", {"AlertBackgroundColor"}},
        {"AlertDestructiveButtonColor", {"AlertBackgroundColor"}},
        {"ToolbarButtonColor", {"ToolbarColor"}},
        {"DefaultColour", {white}},
    };
    // No text: fills, borders, separators, dimming layers, icons and pictures, the focus ring, text
    // of disabled or inert controls, and theme colours that text only shows darkened in their own
    // hue (badges, the activity's and the log's status words: the tests below).
    const QStringList noText = {
        "OverlayBoxColor",
        "OverlaySeparatorColor",
        "OverlayCancelPressedColor",
        "CategoryTypeCaptionBackground",
        "DeleteIconColor",
        "PlaceholderBackgroundColor",
        "PlaceholderGlyphColor",
        "FileIconOutlineColor",
        "PdfIconColor",
        "PictureIconColor",
        "DocumentIconColor",
        "FullImageOverlayColor",
        "CropMaskColor",
        "AddMediaBackgroundColor",
        "AddMediaButtonColor",
        "ShadowColor",
        "ContainerBackgroundColor",
        "UnderlineColor",
        "FieldBorderColor",
        "SuccessColor",
        "ListBarColor",
        "ListBarIconColor",
        "ListBackgroundColor",
        "ListSeparatorColor",
        "RowUnderlineColor",
        "Status2Color",
        "FilterBackgroundColor",
        "FilterDimColor",
        "FilterHeaderSeparatorColor",
        "DetailScreenBackground",
        "DetailOverlayColor",
        "TextViewBorderColor",
        "DisabledFieldColor",
        "NotesBoxBorderColor",
        "RecipientsBackgroundColor",
        "RecipientsDimColor",
        "FormOverlayColor",
        "FormDisabledColor",
        "DayGridBorderColor",
        "RowMenuVeilColor",
        "ProfilePictureOverlayColor",
        "ActivityHeaderLabelColor",
        "ActivityHeaderBackgroundColor",
        "ActivityUserImageColor",
        "DirectoryInitialBorderColor",
        "DirectoryEmailColor",
        "DirectoryEmailInertColor",
        "DirectoryCallColor",
        "EntryIconColor",
        "EntryBarColor",
        "EntryBackgroundColor",
        "TabBarColor",
        "TabBadgeColor",
        "ScreenBackgroundColor",
        "DimmingColor",
        "AlertBackgroundColor",
        "AlertSeparatorColor",
        "FocusRingColor",
        "KeyboardColor",
        "ToolbarColor",
        "SwitchOnColor",
        "SwitchOffColor",
        "TableSeparatorColor",
        "TableSelectedRowColor",
        "TableBackgroundColor",
        "ColourA",
        "ColourB",
        "ColourC",
        "ColourD",
        "SubtaskDoneBackground",
        "SubtaskOpenBackground",
    };
    // Gathers every name that has a place, and a name in several lists counts once. Colours in
    // noText get no contrast measured, so a new colour that any text is shown in belongs in texts,
    // with all its backgrounds.
    QSet<QString> placed(noText.begin(), noText.end());
    for (const Case& c : texts) {
        const QString name = QString::fromLatin1(c.Colour);
        placed.insert(name);
        // A name the settings do not define gives an empty value here, which Parse turns into an
        // invalid colour.
        const QColor text = Parse(colours.value(name));
        ASSERT_TRUE(text.isValid()) << c.Colour;
        for (const QString& on : c.On) {
            // Only names are placed. A colour written out, such as #ffffff, is no constant of the
            // settings, and the last loop would report it as one that has gone.
            if (!on.startsWith(QLatin1Char('#'))) placed.insert(on);
            const QColor background = on.startsWith(QLatin1Char('#')) ? QColor(on) : Parse(colours.value(on));
            ASSERT_TRUE(background.isValid()) << c.Colour << " on " << on.toStdString();
            EXPECT_GE(UiHelper::ContrastRatio(text, background), 4.5)
                << c.Colour << " " << text.name().toStdString() << " on " << on.toStdString();
        }
    }
    // This loop and the next compare the two sets both ways, so they must be equal. Renaming a
    // constant shows up twice: the new name is not placed, and the old one is no colour of the
    // settings any more.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        EXPECT_TRUE(placed.contains(it.key()))
            << it.key().toStdString() << " (" << it.value().toStdString()
            << ") is not placed: a text colour with its background, or a colour that paints no text";
    for (const QString& name : placed)
        EXPECT_TRUE(colours.contains(name)) << name.toStdString() << " is no colour of the settings any more";

    // Texts in the veil's black let through at an alpha.
    namespace U = iOS::Settings;
    // Translucent text has no fixed colour to measure, so it is first worked out over its page. On
    // white, black needs an alpha of about 0.54 or more: that leaves a grey near 118, which is
    // just above 4.5:1.
    EXPECT_GE(UiHelper::ContrastRatio(Through(U::NoInternetTextAlpha, Qt::white), Qt::white), 4.5) << "no internet";
    // The file name is blended with the same page it is then measured on, since a darker page
    // darkens the text too.
    for (const char* page : {U::EntryBackgroundColor, U::EntryBarColor})
        EXPECT_GE(UiHelper::ContrastRatio(Through(U::AttachmentNameAlpha, QColor(page)), QColor(page)), 4.5)
            << "file name on " << page;
}

// Status and priority words in the activity and in the change log come in the light theme colours
// (the back-end's, in the log); on the row each is darkened in its own hue to 4.5:1.
TEST(LookTest, StatusWordsOfTheActivityAndTheLogReadOnTheirRows) {
    namespace C = Core::Settings;
    for (const char* colour : {C::ColourA, C::ColourB, C::ColourC, C::ColourD}) {
        iOS::TableSource::ActivitySentence sentence;
        sentence.Text = QStringLiteral("On Hold");
        iOS::TableSource::ActivityRun run;
        // "On Hold" has seven characters, so the run covers the whole sentence and the colour can
        // be read at character 0.
        run.Range = {0, 7};
        run.Look = iOS::TableSource::ActivityRun::Style::Status;
        run.Color = Text(colour);
        sentence.Runs.append(run);
        // Read back from the finished text, after ActivityAttributedText has done its work;
        // run.Color still holds the light theme colour and would not show whether the word was
        // darkened.
        const QColor activity = iOS::TableSource::ActivityAttributedText(sentence).ForegroundColorAt(0);
        EXPECT_GE(UiHelper::ContrastRatio(activity, Qt::white), 4.5) << "activity " << colour;
        const QColor hue = QColor(Text(colour));
        // Hue runs from 0 to 1 here, so 0.01 allows 3.6 degrees. That leaves room for rounding to
        // whole colour channels, but not for reaching the contrast by moving to another hue or to
        // grey.
        EXPECT_NEAR(activity.hslHueF(), hue.hslHueF(), 0.01) << "in its own hue";

        iOS::TableSource::JobvaneLogTableViewCell cell;
        cell.SetDescriptionText(QStringLiteral("Status: <span style=\"color:%1\">On Hold</span>").arg(Text(colour)));
        // "Status: " takes characters 0 to 7, so the coloured words start at 8 and character 9 is
        // the "n" of "On". An index below 8 would read the plain text in front.
        const QColor log = cell.DescriptionLabel()->GetAttributedText().ForegroundColorAt(9);
        EXPECT_GE(UiHelper::ContrastRatio(log, Qt::white), 4.5) << "log " << colour;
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
    // The status badges have no fill of their own, so their text is measured on white, like the
    // row they sit on.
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
        // Parented to the row but living on the stack: it is destroyed at the end of each pass,
        // before the row, so the row never deletes it.
        iOS::Views::BadgeLabel badge(&row);
        badge.setText(QStringLiteral("Medium"));
        // Large, so that the strokes are thick enough to hold pixels of the full text colour. In
        // small type, smoothing can blend every pixel of a thin stroke with the fill.
        badge.setFont(UiHelper::FontFace1(24));
        badge.SetBackgroundColor(c.Fill);
        badge.SetTextColor(c.TextColour);
        badge.resize(badge.sizeHint());
        const QImage shown = badge.grab().toImage();
        const QColor fill = c.Fill.alpha() == 255 ? c.Fill : QColor(Qt::white);
        // The strongest contrast found stands for the text, because pixels at the edges of the
        // letters are mixed with the fill and score lower. Pixels that are not opaque are passed
        // over, as their colour is not what would be seen on the row.
        double best = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                if (pixel.alpha() == 255) best = std::max(best, UiHelper::ContrastRatio(pixel, fill));
            }
        EXPECT_GE(best, 4.5) << c.What;
        // The darkening belongs to the painting alone. If the badge stored the darkened colour, a
        // caller reading TextColor() back would no longer get the one it set.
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
    // Declared first so that it outlives the field, and owner of the two labels made below, which
    // need no delete.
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
    // QFontInfo reports the size in pixels that the font really resolves to, even for a font set
    // in points. A size of 12 must give 12; set as 12 points on a 96 dpi screen it would give 16.
    // Sizes are rounded to whole pixels, so 12.5 would be expected as 13.
    for (const Case& c : cases)
        EXPECT_EQ(QFontInfo(c.Font).pixelSize(), std::lround(c.Points)) << c.What;
}

// Text the platform layer draws is in the same unit as the screens' text: an alert, the navigation
// bar, the Done bar, the photo chooser's bar; and the forms' buttons read at the size of the others.
TEST(LookTest, ThePlatformsTextAndTheFormButtonsAreInPointsOfTheWindow) {
    namespace P = Platform::Settings;
    Platform::Window window;
    Platform::AlertController alert(QStringLiteral("Title"), QStringLiteral("Message"));
    alert.AddAction({QStringLiteral("OK"), Platform::AlertActionStyle::Default, {}});
    // The labels and buttons are looked for in the loaded view, so loading comes before any
    // lookup, and after the action that the button belongs to.
    alert.LoadViewIfNeeded();
    Platform::NavigationController navigation(new Platform::ViewController);
    navigation.LoadViewIfNeeded();
    Platform::ImagePicker picker;
    picker.LoadViewIfNeeded();
    Platform::Toolbar bar;
    QWidget host;
    // Finds a label by the text it shows and takes the first match. When there is none it returns
    // a default font, so a changed title shows up as a wrong size and not as a crash.
    const auto labelled = [](QWidget* view, const QString& text) {
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == text) return label->font();
        return QFont();
    };
    struct Case {
        const char* What;
        QFont Font;
        double Points;
    };
    const Case cases[] = {
        {"alert title", labelled(alert.View(), QStringLiteral("Title")), P::AlertTitleFontSize},
        {"alert message", labelled(alert.View(), QStringLiteral("Message")), P::AlertMessageFontSize},
        {"alert button", alert.ActionButton(0)->font(), P::AlertButtonFontSize},
        {"navigation title", navigation.TitleLabel()->font(), P::NavigationTitleFontSize},
        {"navigation Back", navigation.BackButton()->font(), P::NavigationButtonFontSize},
        {"photo chooser title", labelled(picker.View(), picker.Title()), P::ImagePickerBarFontSize},
        {"photo chooser Cancel", picker.View()->findChild<QPushButton*>("ImagePickerCancel")->font(),
         P::ImagePickerBarFontSize},
        {"Done bar", bar.AddButton(QStringLiteral("Done"), {})->font(), P::ToolbarButtonFontSize},
        {"form outline button", iOS::ViewControllers::FormWidgets::OutlineButton("Cancel", "c", &host)->font(),
         iOS::Settings::ButtonFontSize},
        {"form filled button", iOS::ViewControllers::FormWidgets::FilledButton("Create", "c", &host)->font(),
         iOS::Settings::ButtonFontSize},
        {"a label no screen sized", QLabel(QStringLiteral("plain")).font(), P::DefaultFontSize},
    };
    // Asks the QFont itself, which answers -1 when its size was set in points. Unlike the
    // QFontInfo check above, this also demands that the size was given in pixels.
    for (const Case& c : cases)
        EXPECT_EQ(c.Font.pixelSize(), std::lround(c.Points)) << c.What;
}

// Small round buttons show their symbols (the custom recurrence's - and +), and a ticked check
// box is its image alone, without the frame a checked flat button would draw around it.
TEST(LookTest, SymbolButtonsShowTheirSymbolAndCheckBoxesNoFrame) {
    Platform::Window window;
    std::unique_ptr<iOS::Views::SetCustomRecurrenceView> recurrence(iOS::Views::SetCustomRecurrenceView::Create());
    recurrence->Configure(true, false);
    // Sized and shown before grabbing, so that the buttons have their final layout when their
    // pixels are counted.
    recurrence->resize(340, 600);
    recurrence->show();
    for (QPushButton* button : {recurrence->decreaseButton(), recurrence->increaseButton()}) {
        const QImage shown = button->grab().toImage();
        // Counts nearly white pixels, lighter than 240 of 255, as the symbol. A minus is only one
        // short stroke, so a handful is enough; an empty or missing glyph on the coloured button
        // leaves too few.
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y).lightness() > 240) ++white;
        EXPECT_GE(white, 5) << button->text().toStdString() << ": the symbol is drawn";
    }

    std::unique_ptr<iOS::Views::JobvaneDetailNotificationsView> notify(
        iOS::Views::JobvaneDetailNotificationsView::Create());
    notify->resize(320, 400);
    notify->show();
    QWidget form;
    struct Case {
        const char* What;
        QAbstractButton* Box;
    };
    const Case cases[] = {
        {"notify me", notify->EditSendEmailButton()},
        {"form check box", iOS::Views::CheckBoxLook::MakeBox(QStringLiteral("box"), &form)},
    };
    for (const Case& c : cases) {
        // Ticked first, since the frame would belong to the checked state, and the picture is
        // cleared after that in case ticking puts one in.
        c.Box->setChecked(true);
        c.Box->setIcon(QIcon()); // the box's own picture aside, the button paints nothing
        const QImage shown = c.Box->grab().toImage();
        // Any pixel can serve as the reference, because all must be alike. On a 20 by 20 button
        // with a one-pixel frame, the corner would be frame and the 324 pixels inside would
        // differ.
        const QColor corner = shown.pixelColor(0, 0);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) != corner) ++differing;
        EXPECT_EQ(differing, 0) << c.What;
    }
}

TEST(LookTest, EachHomeTabHasAnIconOfItsOwn) {
    // The storyboards have to be registered before one is looked up by name.
    iOS::Storyboards::RegisterAll();
    std::unique_ptr<Platform::ViewController> root(
        Platform::Storyboard::FromName(Text(iOS::Settings::HomeStoryboard)).InstantiateInitialViewController());
    auto* tabs = qobject_cast<Platform::TabBarController*>(root.get());
    ASSERT_NE(tabs, nullptr);
    QList<QImage> icons;
    for (Platform::ViewController* screen : tabs->ViewControllers()) {
        const QIcon icon = screen->GetTabBarItem()->Image();
        // Stops here for a tab without an icon; two such tabs would otherwise give equal empty
        // images and be reported as looking alike.
        ASSERT_FALSE(icon.isNull()) << screen->GetTabBarItem()->Title().toStdString();
        // Compared as drawn at the size of the tab bar, pixel by pixel, so the same picture under
        // two names still counts as a repeat.
        const QImage image = icon.pixmap(iOS::Settings::TabImageSide).toImage();
        // Each icon meets only those before it, which covers every pair once: ten comparisons for
        // five tabs.
        for (const QImage& other : icons)
            EXPECT_NE(image, other) << screen->GetTabBarItem()->Title().toStdString() << " looks like another tab";
        icons.append(image);
    }
    // Without the count, a home screen with no tabs, or with one missing, would pass the loop
    // above.
    EXPECT_EQ(icons.size(), 5);
}
