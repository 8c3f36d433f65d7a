#pragma once
// Fixed texts and settings of the app's screens: captions, messages, colours, fonts, storyboard
// identifiers and user-defaults keys.
#include "platform/PlatformSettings.h"

namespace Jobvane::iOS::Settings {

inline constexpr const char* AppName = "Jobvane";

// ---- Stored settings, base screen, UI helper, overlay, reachability -------------------------
// User-defaults keys, one per stored value. The access token lives in the credential store
// under its key, never in the settings file.
inline constexpr const char* AccessTokenKey = "AccessToken";
inline constexpr const char* RememberMeKey = "RememberMe";
inline constexpr const char* OrganizationIdKey = "OrganizationId";
inline constexpr const char* UserDisplayNameKey = "UserDisplayName";
inline constexpr const char* ThirdClaimKey = "ThirdClaim";
inline constexpr const char* UserIdKey = "UserId";
inline constexpr const char* FifthClaimKey = "FifthClaim";
inline constexpr const char* TimeZoneKey = "TimeZone";
// The four font faces, as "family:style".
inline constexpr const char* FontFace1Name = "DejaVu Sans:Book";
inline constexpr const char* FontFace2Name = "DejaVu Sans:Bold";
inline constexpr const char* FontFace3Name = "DejaVu Serif:Book";
inline constexpr const char* FontFace4Name = "DejaVu Sans Mono:Book";
// Alerts.
inline constexpr const char* AlertTitle = "Jobvane";
inline constexpr const char* OkButtonTitle = "OK";
inline constexpr const char* CancelButtonTitle = "Cancel";
inline constexpr const char* FixedAlertMessage = "Something went wrong. Please try again.";
// A message from the back-end is cut to this many lines and characters, ending in the ellipsis.
inline constexpr int AlertMessageMaxLines = 6;
inline constexpr int AlertMessageMaxCharacters = 280;
inline constexpr const char* Ellipsis = "\u2026";
// The error and no-internet views.
inline constexpr const char* RetryButtonTitle = "Retry";
inline constexpr const char* ErrorViewMessage = "Something went wrong.";
inline constexpr const char* NoInternetTitle = "No internet connection";
inline constexpr const char* NoInternetMessage = "Check your connection and try again.";
// The no-internet texts are the overlay's veil colour let through at this alpha: grey that still
// reads at 4.5:1 on the white view.
inline constexpr double NoInternetTextAlpha = 0.6;
inline constexpr const char* StateButtonColor = "#4f6f8f"; // the title reaches 4.5:1 on white
// The loading overlay: the default message, and its role colours (platform black, white and
// light grey). The Cancel button's title is the alerts' Cancel title.
inline constexpr const char* LoadingDefaultMessage = "Loading...";
inline constexpr const char* OverlayVeilColor = "#000000";
inline constexpr const char* OverlayBoxColor = "#ffffff";
inline constexpr const char* OverlaySeparatorColor = "#aaaaaa";
inline constexpr const char* OverlayCancelTitleColor = "#0062cc";   // 4.5:1 pressed or not
inline constexpr const char* OverlayCancelPressedColor = "#eaeaea"; // RGB(234, 234, 234)
// The keyboard avoidance's animation block.
inline constexpr const char* KeyboardAnimationIdentifier = "KeyboardAvoidance";
// The double-tap guard's usual interval and the photo pop-up's.
inline constexpr int DoubleTapInterval = 350;
inline constexpr int PhotoDoubleTapInterval = 1000;

// ---- Pickers, photo capture, cropping, image helpers ----------------------------------------
// Picker rows.
inline constexpr double PickerRowHeight = 40;
inline constexpr double CategoryPickerRowHeight = 80;
inline constexpr const char* CategoryTypeCaption = "Type";
inline constexpr int CategoryTypeCaptionHeight = 20;
inline constexpr int CategoryTypeCaptionCornerRadius = 10;
inline constexpr const char* CategoryTypeCaptionBackground = "#E8EEF9";
inline constexpr const char* CategoryTypeCaptionColor = "#2F5FB3";

// Photo files, decoding and remote images.
inline constexpr const char* DocumentsFolderName = "Documents";
inline constexpr const char* SaveImageFailedLog = "Saving the photo to ";
inline constexpr const char* SaveImageFailedLogSeparator = " failed: ";
inline constexpr const char* SaveImageBadNameMessage = "the name is not a plain file name";
inline constexpr const char* SaveImageNoImageMessage = "there is no image";
inline constexpr const char* SaveImageEncodeMessage = "the image could not be encoded";
inline constexpr const char* SaveImageFolderMessage = "the documents folder could not be made";
inline constexpr const char* ImageDecodeFailedLog = "The image could not be decoded: ";
inline constexpr const char* ReadFileFailedLog = "Reading ";
inline constexpr const char* ReadFileShortMessage = "only %1 of %2 bytes could be read";
inline constexpr int RemoteImageLoaderOptions = 1024; // the loader hands the image over and leaves the view as it is
inline constexpr const char* ColorHexMarker = "#";
inline constexpr const char* ColorHexMarkerReplacement = "";

// Images of the app, by name.
inline constexpr const char* RemoteImagePlaceholderName = "placeholder";
inline constexpr const char* DeleteIconName = "delete";
inline constexpr const char* PdfIconName = "file-pdf";
inline constexpr const char* PictureIconName = "file-picture";
inline constexpr const char* DocumentIconName = "file-document";
inline constexpr const char* DeleteIconColor = "#8e8e93";
inline constexpr const char* PlaceholderBackgroundColor = "#e5e5ea";
inline constexpr const char* PlaceholderGlyphColor = "#c7c7cc";
inline constexpr const char* FileIconOutlineColor = "#8e8e93";
inline constexpr const char* PdfIconColor = "#d93025";
inline constexpr const char* PictureIconColor = "#34a853";
inline constexpr const char* DocumentIconColor = "#1a73e8";

// Thumbnails and the enlarged photo.
inline constexpr int ThumbnailWidth = 120;
inline constexpr int ThumbnailHeight = 100;
inline constexpr int ThumbnailPhotoSide = 100;
inline constexpr int ThumbnailDeleteSide = 20;
inline constexpr int ThumbnailDeleteCentreInset = 20;
inline constexpr int ThumbnailDeleteCentreDrop = 10;
inline constexpr const char* FullImageOverlayColor = "rgba(153, 153, 153, 153)";
inline constexpr double FullImageVerticalMargin = 200;
inline constexpr double FullImageHorizontalMargin = 80;
inline constexpr int FullImageCloseSide = 20;
inline constexpr double FullImageCloseOffset = 8;

// The toolbar variant and attachment tiles.
inline constexpr int DoneToolbarHeight = 44;
inline constexpr int AttachmentTileWidth = 90;
inline constexpr int AttachmentTileHeight = 110;
inline constexpr int AttachmentIconSide = 80;
inline constexpr int AttachmentNameFontSize = 12;
inline constexpr double AttachmentNameAlpha = 0.6; // black let through: 4.5:1 on the page
inline constexpr int AttachmentNameLines = 2;
inline constexpr const char* PdfExtension = ".pdf";
inline constexpr const char* PictureExtensions[] = {".jpg", ".jpeg", ".png"};
inline constexpr const char* DocumentExtensions[] = {".doc", ".docx"};

// The crop screen.
inline constexpr const char* CropMaskColor = "#000000";
inline constexpr double CropperViewAlpha = 0.4;
inline constexpr const char* CropCancelTitle = "Cancel";
inline constexpr const char* CropDoneTitle = "Done";
inline constexpr const char* CropButtonTitleColor = "#ffffff";
inline constexpr double CropBarBottomInset = 70;
inline constexpr double CropBarHeight = 50;
inline constexpr double CropImageBottomSpace = 230;
inline constexpr double CropLargeSquareSide = 300;
inline constexpr double CropSmallSquareSide = 200;
inline constexpr const char* CropOutsideMessage =
    "The square is not on the photo. Move it over the part of the photo you want to keep.";

// The photo pop-up.
inline constexpr int AddMediaWidth = 350;
inline constexpr int AddMediaHeight = 300;
inline constexpr int AddMediaCornerRadius = 40;
inline constexpr int AddMediaPadding = 30;
inline constexpr const char* AddMediaBackgroundColor = "#ffffff";
inline constexpr const char* AddMediaTitle = "Add a photo";
inline constexpr double AddMediaTitleFontSize = 20;
inline constexpr const char* AddMediaCameraTitle = "Take a photo";
inline constexpr const char* AddMediaGalleryTitle = "Choose from library";
inline constexpr const char* AddMediaButtonColor = "#1a73e8";
inline constexpr int AddMediaButtonHeight = 48;
inline constexpr double AddMediaButtonFontSize = 16;
inline constexpr const char* AddMediaCloseTitle = "\u00d7";
inline constexpr int AddMediaCloseSide = 32;
inline constexpr double AddMediaCloseFontSize = 24;
inline constexpr int AddMediaDoubleTapMilliseconds = 1000;
inline constexpr const char* PhotoFilePrefix = "Photo_";
inline constexpr const char* PhotoFileExtension = ".jpg"; // one of the picture extensions below
inline constexpr const char* CameraUnavailableAlert =
    "This device has no camera. Choose a photo from the library instead.";
inline constexpr const char* PhotoSaveFailedAlert =
    "The photo could not be saved on this device, so it cannot be added. Check the free space and try again.";

// ---- Start-up, shared fields, sign-in and password screens ----------------------------------
// Start-up: the application's version, the command-line options of the desktop build, the
// storyboards and the identifiers of their screens.
inline constexpr const char* AppVersion = "0.1.0";
// "--open-url URL" delivers a web link as the phone delivers a continued user activity;
// "--base-address URL" points the app at another back-end (https, or http to this machine).
inline constexpr const char* OpenUrlOption = "open-url";
inline constexpr const char* OpenUrlDescription = "Open a link of the app (a password-reset link) after launch.";
inline constexpr const char* BaseAddressOption = "base-address";
inline constexpr const char* BaseAddressDescription =
    "Base address of the back-end, ending with / (https, or plain http to this machine only).";
inline constexpr const char* UrlValueName = "url";
inline constexpr const char* HelpDescription = "Displays this help.";
inline constexpr const char* VersionDescription = "Displays the version.";
// Said, above the usage, of an argument that is not an option: the app takes none.
inline constexpr const char* UnexpectedArgumentMessage = "Unexpected argument: ";
// Said, as the only line, by a start that finds no display to open its window on.
inline constexpr const char* NeedsDisplayMessage =
    "Jobvane needs a graphical session: no display could be opened. Start it from a desktop session.";
inline constexpr const char* BaseAddressRefusedMessage =
    "The base address must be an https address, or plain http to this machine, and end with /: ";
// Said by a start that finds the app already running, and by one that cannot hand it its link or
// cannot listen for links itself.
inline constexpr const char* AlreadyRunningMessage = "Jobvane is already running.";
inline constexpr const char* LinkNotHandedMessage = "Jobvane is already running but did not take the link.";
inline constexpr const char* LinkChannelFailedMessage =
    "Links opened while Jobvane runs cannot reach it: the link channel could not be made.";
inline constexpr const char* SignInStoryboard = "SignIn";
inline constexpr const char* HomeStoryboard = "Home";
inline constexpr const char* LoginViewControllerId = "LoginViewController";
inline constexpr const char* ForgotPasswordViewControllerId = "ForgotPasswordViewController";
inline constexpr const char* ResetPasswordViewControllerId = "ResetPasswordViewController";
inline constexpr const char* HomeTabBarControllerId = "HomeTabBarController";
inline constexpr const char* ChangePasswordViewControllerId = "ChangePasswordViewController";
// The tab interface opens on its third tab (index 2).
inline constexpr int HomeTabIndex = 2;
inline constexpr const char* DirectoryTabTitle = "Directory";
inline constexpr const char* ActivityTabTitle = "Activity";
inline constexpr const char* JobvaneTabTitle = "Work Orders";
inline constexpr const char* NotificationsTabTitle = "Notifications";
inline constexpr const char* ProfileTabTitle = "Profile";
inline constexpr const char* PlaceholderScreenText = "Coming soon";
// A reset link (its marker and separator are shared with the back-end's settings) split at the
// separator gives seven parts; the values are the sixth and seventh.
inline constexpr int ResetLinkMinParts = 7;
inline constexpr int ResetLinkValue1Index = 5;
inline constexpr int ResetLinkValue2Index = 6;

// Shared controls: the floating title, the drop-down fields and the shadowed containers.
inline constexpr double FloatingLabelFontSize = 12;
inline constexpr double FloatingLabelShownY = 2;
inline constexpr int FloatingLabelAnimationMs = 300;
inline constexpr int ClearButtonSize = 19;
inline constexpr int ClearButtonMargin = 5;
inline constexpr int DropDownArrowRoom = 30;
inline constexpr double DropDownArrowHalfWidth = 4.5;
inline constexpr double DropDownArrowDrop = 2;
// The platform's value for "no autocorrection".
inline constexpr int NoAutocorrection = 1;
// An elided label asks to be as wide as this many characters of its text at most: wider than any
// window, and a text of many kilobytes is not measured whole.
inline constexpr int ElidedLabelHintLength = 1000;
inline constexpr const char* ShadowColor = "#000000";
inline constexpr const char* ContainerBackgroundColor = "#ffffff";
inline constexpr double ShadowBlurRadius = 6;
inline constexpr float CardViewCornerRadius = 5;
inline constexpr int CardViewShadowOffsetHeight = 1;
inline constexpr int CardViewShadowOffsetWidth = 0;
inline constexpr float CardViewShadowOpacity = 0.4f;
inline constexpr float ToolBarCornerRadius = 5;
inline constexpr int ToolBarShadowOffsetHeight = 5;
inline constexpr int ToolBarShadowOffsetWidth = 0;
inline constexpr float ToolBarShadowOpacity = 0.1f;

// Images drawn by the app, by name.
inline constexpr const char* CheckedImageName = "check-box-checked";
inline constexpr const char* UncheckedImageName = "check-box-unchecked";
inline constexpr const char* EmailImageName = "email";
inline constexpr const char* PasswordImageName = "password";
inline constexpr const char* SuccessImageName = "success";
inline constexpr const char* LogoImageName = "logo";
// The home tabs' icons, drawn by the app (one shape each, tinted by the tab bar), and their side.
inline constexpr const char* DirectoryTabImageName = "tab-directory";
inline constexpr const char* ActivityTabImageName = "tab-activity";
inline constexpr const char* JobvaneTabImageName = "tab-work-orders";
inline constexpr const char* NotificationsTabImageName = "tab-notifications";
inline constexpr const char* ProfileTabImageName = "tab-profile";
inline constexpr int TabImageSide = 26;

// The look of the sign-in and password screens (points, colours).
inline constexpr int ScreenSideMargin = 30;
inline constexpr int FieldHeight = 52;
inline constexpr int PlainFieldHeight = 40;
inline constexpr int ButtonHeight = 48;
inline constexpr int IconSize = 22;
inline constexpr int CheckBoxSize = 22;
inline constexpr int SuccessImageSize = 90;
inline constexpr int LogoImageSize = 72;
inline constexpr double TitleFontSize = 30;
inline constexpr double HeadingFontSize = 22;
inline constexpr double BodyFontSize = 12.5;
inline constexpr double FieldFontSize = 15;
inline constexpr double ButtonFontSize = 16;
inline constexpr const char* TextColor = "#4a4a4a";
inline constexpr const char* UnderlineColor = "#d5dce1";
inline constexpr const char* FieldBorderColor = "#c9d2d9";
inline constexpr const char* SuccessColor = "#57b15c";
inline constexpr const char* ButtonTextColor = "#ffffff";

// Sign-in screen.
inline constexpr const char* SignInSubtitle = "Sign in to your account";
inline constexpr const char* EmailPlaceholder = "Email address";
inline constexpr const char* PasswordPlaceholder = "Password";
inline constexpr const char* RememberMeText = "Remember me";
inline constexpr const char* ForgotPasswordButtonTitle = "Forgot password?";
inline constexpr const char* SignInButtonTitle = "Sign In";
inline constexpr const char* PasswordEmptyMessage = "Please enter your password.";
inline constexpr const char* SignInRejectedMessage = "The email address or password is incorrect.";
inline constexpr const char* SignInUnreadableTokenMessage =
    "Your account details could not be read, so you have not been signed in. Please try again or "
    "contact your administrator.";
// Remember-me asked for, but the system keyring did not keep the session (none, locked, refused).
inline constexpr const char* RememberMeNotKeptMessage =
    "Your sign-in could not be saved on this device. You will stay signed in until you close the app.";
// The back-end stopped accepting the session (the token expired or was revoked).
inline constexpr const char* SessionEndedMessage = "Your session has ended. Please sign in again.";

// Forgot-password screen.
inline constexpr const char* BackButtonTitle = "\u2039 Back";
inline constexpr const char* ForgotPasswordHeading = "Forgot Password?";
inline constexpr const char* SendLinkButtonTitle = "Send Reset Link";
inline constexpr const char* LinkSentButtonTitle = "Back to Sign In";
inline constexpr const char* LinkSentHeading = "Check Your Email";
inline constexpr const char* VerificationLinkSentText = "We have sent a password reset link to your email address.";
inline constexpr const char* ResetPasswordDescriptionText = "Open the link on this device to choose a new password.";
inline constexpr const char* ForgotNoConnectionMessage =
    "No internet connection. Please check your connection and try again.";
// The forgot-password screen ignores a second submit this soon after the first.
inline constexpr int SubmitGuardMs = 1500;

// Reset-password screen, in both its modes.
inline constexpr const char* ResetPasswordHeading = "Reset Password";
inline constexpr const char* NewPasswordPlaceholder = "New password";
inline constexpr const char* ConfirmPasswordPlaceholder = "Confirm new password";
inline constexpr const char* ResetSubmitButtonTitle = "Submit";
inline constexpr const char* ResetDoneButtonTitle = "Go to Sign In";
inline constexpr const char* ResetDoneHeading = "Password Changed";
inline constexpr const char* PasswordChangedText = "Your password has been changed. Sign in with your new password.";
inline constexpr const char* PasswordMismatchMessage = "The passwords do not match.";
inline constexpr const char* ResetRejectedMessage =
    "The password could not be reset. The link may have expired or been used already.";
inline constexpr const char* ResetFailedMessage = "The password could not be reset right now. Please try again later.";
inline constexpr const char* FirstPasswordMismatchMessage = "The passwords do not match.";
inline constexpr const char* FirstPasswordRejectedMessage =
    "The new password was not accepted. Please choose another one.";
inline constexpr const char* FirstPasswordFailedMessage =
    "The new password could not be set right now. Please try again later.";

// Change-password screen.
inline constexpr const char* ChangePasswordHeading = "Change Password";
inline constexpr const char* CurrentPasswordPlaceholder = "Current password";
inline constexpr const char* ConfirmNewPasswordPlaceholder = "Confirm new password";
inline constexpr const char* SaveChangesButtonTitle = "Save Changes";
inline constexpr const char* ChangePasswordRejectedMessage = "The current password is incorrect.";

// ---- Shared screen wiring ----------------------------------------------------------------------
// The notifications tab's badge from this count on.
inline constexpr int NotificationBadgeOverflowCount = 100;
inline constexpr const char* NotificationBadgeOverflowText = "99+";
// The name a form's one write holds while its request is on its way (sign-in, the password forms,
// profile save, create and edit save): a second press of its button meanwhile starts nothing.
inline constexpr const char* SubmitWriteName = "submit";
// The work-order screens' storyboard and the identifiers of the screens of the tab interface's
// storyboards. A screen registers itself under its identifier in Storyboards.cpp; openers
// instantiate it by identifier.
inline constexpr const char* JobvaneStoryboard = "Jobvane";
inline constexpr const char* JobvaneViewControllerId = "JobvaneViewController";
inline constexpr const char* JobvaneDetailViewControllerId = "JobvaneDetailViewController";
inline constexpr const char* JobvaneNotesViewControllerId = "JobvaneNotesViewController";
inline constexpr const char* EditNotesViewControllerId = "EditNotesViewController";
inline constexpr const char* JobvaneLogViewControllerId = "JobvaneLogViewController";
inline constexpr const char* SendEmailViewControllerId = "SendEmailViewController";
inline constexpr const char* JobvaneAddViewControllerId = "JobvaneAddViewController";
inline constexpr const char* JobvanePreviewViewControllerId = "JobvanePreviewViewController";
inline constexpr const char* JobvaneEditViewControllerId = "JobvaneEditViewController";
// People, activity and notifications live in the home storyboard.
inline constexpr const char* ActivityLogViewControllerId = "ActivityLogViewController";
inline constexpr const char* NotificationViewControllerId = "NotificationViewController";
inline constexpr const char* DirectoryViewControllerId = "DirectoryViewController";
inline constexpr const char* DirectoryDetailPageViewControllerId = "DirectoryDetailPageViewController";
inline constexpr const char* ProfileViewControllerId = "ProfileViewController";
inline constexpr const char* ProfileEditViewControllerId = "ProfileEditViewController";

// ---- Work-order list, its rows and filter -----------------------------------------------------
// The list screen: its bar, search bar and tabs.
inline constexpr const char* JobvaneListTitle = "Work Orders";
inline constexpr const char* AssignedToMeTabTitle = "Assigned to me";
inline constexpr const char* AllJobvanesTabTitle = "All work orders";
inline constexpr const char* SearchPlaceholder = "Search work orders";
inline constexpr const char* SearchCloseTitle = "\u00d7";
inline constexpr const char* EmptyListText = "No work orders to show.";
inline constexpr const char* ListNoConnectionMessage =
    "No internet connection. Please check your connection and try again.";
inline constexpr const char* ListBarColor = "#ffffff";
inline constexpr const char* ListBarIconColor = "#4a4a4a";
inline constexpr const char* ListTabTextColor = "#4a4a4a";
inline constexpr const char* ListBackgroundColor = "#f2f4f6";
inline constexpr const char* ListSeparatorColor = "#e1e6ea";
inline constexpr int ListBarHeight = 52;
inline constexpr int ListBarIconSide = 36;
inline constexpr int ListTabHeight = 44;
inline constexpr int ListTabIndicatorHeight = 3;
inline constexpr int SearchBarHeight = 48;
inline constexpr double ListTitleFontSize = 20;
inline constexpr double ListTabFontSize = 14;
// Lists are fetched this many rows at a time; the next page is asked for when the row this far
// from the end of the held rows is about to show.
inline constexpr int ListPageSize = 25;
inline constexpr int ListPagingDistance = 5;
// A first-page load waits before its first request and between its two requests.
inline constexpr int ListFirstRequestDelayMs = 1000;
inline constexpr int ListSecondRequestDelayMs = 200;

// List rows: reuse keys, captions, sizes, fonts and the closed-on date.
inline constexpr const char* AssignedToMeCellKey = "JobvaneAssignedToMeTableViewCell";
inline constexpr const char* AssignedToAllCellKey = "JobvaneAssignedToAllTableViewCell";
inline constexpr const char* RowIdPrefix = "#";
inline constexpr const char* RowFacilityCaption = "Facility: ";
inline constexpr const char* RowLocationCaption = "Location: ";
inline constexpr const char* RowAssigneeCaption = "Assigned to: ";
inline constexpr const char* RowCreatedByCaption = "Created by: ";
inline constexpr const char* ClosedOnCaption = "Closed on";
inline constexpr const char* ClosedOnDateFormat = "MMM d, yyyy h:mm AP";
// A row's title and description take at most these many lines, the last ending in an ellipsis.
inline constexpr int RowTitleLines = 2;
inline constexpr int RowDescriptionLines = 3;
inline constexpr double RowTitleFontSize = 15;
inline constexpr double RowTextFontSize = 13;
inline constexpr double RowSmallFontSize = 12;
inline constexpr double RowBadgeFontSize = 11;
inline constexpr int RowBadgeHeight = 22;
inline constexpr int RowBadgeCornerRadius = 4;
inline constexpr int RowMargin = 16;
inline constexpr const char* RowTitleColor = "#2b2b2b";
inline constexpr const char* RowTextColor = "#5c6a75";
inline constexpr const char* RowUnderlineColor = "#d5dce1";
// The closed-on part of a row when shown (points): caption and date heights, the space above it
// (assigned-to-me rows), the rule under it (assigned-to-me rows) and the space below it (all rows).
inline constexpr double ClosedOnCaptionHeight = 14;
inline constexpr double ClosedOnValueHeight = 17;
inline constexpr double ClosedOnTopSpace = 15;
inline constexpr double ClosedOnUnderlineHeight = 1;
inline constexpr double ClosedOnBottomSpace = 18;
// The status badge's colour for status 2 (a predefined platform colour: blue).
inline constexpr const char* Status2Color = "#007aff";

// The filter pop-up and its options.
inline constexpr const char* FilterTitle = "Filter";
inline constexpr const char* FilterResetTitle = "Reset";
inline constexpr const char* FilterCloseTitle = "\u00d7";
inline constexpr const char* FilterApplyTitle = "Apply";
inline constexpr const char* FilterApplyColor = "#c52227";
inline constexpr const char* FilterBackgroundColor = "#ffffff";
inline constexpr const char* FilterDimColor = "rgba(153, 153, 153, 102)"; // grey 0.6, alpha 0.4
inline constexpr double FilterCornerRadius = 40;
inline constexpr double FilterApplyCornerRadius = 30;
inline constexpr double FilterWidthInset = 40;
inline constexpr double FilterHeightShare = 0.78;
inline constexpr double FilterTableTop = 100;
inline constexpr double FilterTableTrailing = 20;
inline constexpr double FilterTableToApply = 50;
inline constexpr double FilterApplyBottom = 50;
inline constexpr double FilterApplyWidthShare = 0.8;
inline constexpr double FilterApplyHeight = 50;
inline constexpr int FilterMinimumRows = 3; // the list keeps room for these where the window is small
inline constexpr const char* StatusGroupTitle = "Status";
inline constexpr const char* PriorityGroupTitle = "Priority";
inline constexpr const char* CategoryGroupTitle = "Category";
inline constexpr const char* FacilityGroupTitle = "Facility";
inline constexpr const char* UnitGroupTitle = "Unit (optional)";
inline constexpr const char* UsersGroupTitle = "Assigned to";
inline constexpr const char* PeopleGroupTitle = "People group";
inline constexpr const char* FilterOptionCellKey = "FilterViewCell";
inline constexpr double FilterHeaderHeight = 70;
inline constexpr double FilterHeaderLeading = 20;
inline constexpr double FilterHeaderButtonTrailing = 25;
inline constexpr double FilterHeaderSeparatorTop = 40;
inline constexpr const char* FilterHeaderSeparatorColor = "#d5dce1";
inline constexpr const char* FilterExpandedGlyph = "\u25be";
inline constexpr const char* FilterCollapsedGlyph = "\u25b8";
inline constexpr double FilterHeaderFontSize = 15;
inline constexpr double FilterOptionFontSize = 14;
inline constexpr int FilterCheckSide = 22;
inline constexpr int FilterCheckTag = 10;
inline constexpr double FilterTypeCaptionHeight = 20;

// ---- Work-order detail, its header, footer, sub-tasks and pop-ups ---------------------------------
// The detail screen: its bar, the 404 message, the not-loaded message, the placeholder unit (a
// unit of that exact name stands for "no unit"), the e-mail subject's two parts and the three
// texts taken out of the back-end's refusal messages before they are shown.
inline constexpr const char* DetailTitlePrefix = "#";
inline constexpr const char* DetailEditTitle = "Edit";
inline constexpr const char* DetailReopenTitle = "Reopen";
inline constexpr const char* DetailEmailTitle = "E-mail";
inline constexpr const char* DetailNotFoundMessage = "This work order no longer exists.";
inline constexpr const char* DetailNotLoadedMessage = "The work order has not been loaded yet. Please wait a moment.";
inline constexpr const char* PlaceholderUnitName = "Entire facility"; // as the back-end names it
inline constexpr const char* EmailSubjectPart1 = "Work order at ";
inline constexpr const char* EmailSubjectPart2 = ": ";
inline constexpr const char* RemovedMessageText1 = "\"";
inline constexpr const char* RemovedMessageText2 = "[";
inline constexpr const char* RemovedMessageText3 = "]";
inline constexpr int ReopenButtonWidth = 60;
inline constexpr int DetailBarHeight = 44;
inline constexpr int DetailButtonHeight = 28;
inline constexpr int DetailButtonCornerRadius = 4;
inline constexpr const char* DetailScreenBackground = "#f2f4f7";
// The dimmed overlay under the detail's pop-ups: rgb 0.6, alpha 0.4.
inline constexpr const char* DetailOverlayColor = "#66999999";
inline constexpr double DetailPopUpWidthRatio = 0.9;
inline constexpr int NotificationsPopUpSideRoom = 40;
inline constexpr double NotificationsPopUpHeightRatio = 0.78;
// The status and priority option cards.
inline constexpr const char* StatusOptionsTitle = "Change status";
inline constexpr const char* PriorityOptionsTitle = "Change priority";
inline constexpr int OptionsCardSideRoom = 60;
inline constexpr int OptionsCardCornerRadius = 30;
inline constexpr int OptionsCardInset = 20;
inline constexpr int OptionButtonHeight = 40;
inline constexpr int OptionButtonLeftInset = 10;
inline constexpr const char* OptionsCloseTitle = "\u00d7";
inline constexpr int OptionsCloseSide = 20;
// Photos: the width a photo is redrawn at before its upload, a thumbnail's room in the strip, and
// the alert of a failed upload.
inline constexpr float UploadPhotoWidth = 800;
inline constexpr int PhotoStripItemWidth = 120;
inline constexpr const char* PhotoUploadFailedMessage = "The photo could not be added. Please try again.";

// The header.
inline constexpr int HeaderBaseHeight = 440;
inline constexpr int HeaderCornerRadius = 40;
inline constexpr int HeaderSideMargin = 20;
inline constexpr int HeaderTitleLineHeight = 22;
inline constexpr int HeaderDescriptionLineHeight = 20;
inline constexpr int HeaderFacilityLineHeight = 17;
inline constexpr int HeaderRowIconHeight = 35;
inline constexpr int HeaderRowCaptionHeight = 14;
inline constexpr int HeaderPairLowering = 17;
inline constexpr int HeaderEqualPairGap = 10;
inline constexpr int HeaderEmptyPairHeight = -35;
inline constexpr int HeaderRuleGap = 10; // between the rule and the sub-task line
inline constexpr int HeaderInstructionCutLength = 30;
inline constexpr int DelayBadgeExtraWidth = 30;
inline constexpr int DelayBadgeCornerRadius = 5;
inline constexpr const char* ReadMoreMarker = "Read more";
inline constexpr const char* ShowLessMarker = "Show less";
inline constexpr int MarkerLength = 9;
inline constexpr const char* LocationLinkColor = "0a66c2";
inline constexpr const char* LocationCaption = "Location";
inline constexpr const char* RecurringForCaption = "Recurring";
inline constexpr const char* CategoryCaption = "Category";
inline constexpr const char* DueDateCaption = "Due date";
inline constexpr const char* FollowUpAssigneeCaption = "Follow-up by";
inline constexpr const char* FollowUpInstructionCaption = "Follow-up instruction";
inline constexpr const char* CreatedByCaption = "Created by ";
inline constexpr int CreatedRowGap = 8; // between the creator's name and the date
inline constexpr const char* AssigneeCaption = "Assigned to ";
inline constexpr const char* SubtaskCountPrefix = "Sub-tasks (";
inline constexpr const char* SubtaskCountSuffix = ")";
inline constexpr const char* AddSubtaskTitle = "+ Add";
inline constexpr const char* NotificationSettingsTitle = "\u2691"; // a flag: DejaVu has no bell
inline constexpr const char* DetailDueDateFormat = "MM/dd/yyyy";
inline constexpr const char* AllowedLinkSchemes[] = {"http", "https"};
// The footer.
inline constexpr int FooterBaseHeight = 320;
inline constexpr int FooterStripHeight = 100;
inline constexpr const char* PhotoCountPrefix = "Photos (";
inline constexpr const char* PhotoCountSuffix = ")";
inline constexpr const char* NoPhotosText = "No photos yet";
inline constexpr const char* LatestNoteCaption = "Latest note";
inline constexpr const char* LatestChangeCaption = "Latest change";
inline constexpr const char* NoteUpdatedCaption = "Updated ";
inline constexpr const char* NoNoteText = "No notes yet";
inline constexpr const char* NoChangeText = "No changes yet";
// What the latest note's text and date, and the latest change's date, hold when there is none: the
// captions above already say so.
inline constexpr const char* NoRecordText = "";
inline constexpr const char* NotesButtonTitle = "All notes";
inline constexpr const char* LogButtonTitle = "Change log";
inline constexpr const char* AddPhotosButtonTitle = "+ Add photos";
// Sub-task rows.
inline constexpr const char* SubTaskCellKey = "SubTaskTableViewCell";
inline constexpr int SubtaskCutLength = 60;
inline constexpr const char* SubtaskReadMoreSuffix = "... Read more";
inline constexpr const char* SubtaskReadLessSuffix = " Show less";
inline constexpr const char* SubtaskDoneBackground = "#e5e5ea";
inline constexpr const char* SubtaskOpenBackground = "#ffffff";
inline constexpr const char* SubtaskEditTitle = "Edit";
inline constexpr const char* SubtaskDeleteTitle = "Delete";
inline constexpr const char* NoUnitText = "";
// The notification-settings pop-up.
inline constexpr const char* NotificationsTitle = "Notify me";
inline constexpr const char* ReadReceiptGroupTitle = "When someone reads this work order";
inline constexpr const char* EditGroupTitle = "When this work order changes";
inline constexpr const char* ByEmailText = "By e-mail";
inline constexpr const char* InAppText = "In the app";
inline constexpr const char* ReadReceiptEmailButtonId = "ReadReceiptSendEmail";
inline constexpr const char* ReadReceiptInAppButtonId = "ReadReceiptSendInApp";
inline constexpr const char* EditEmailButtonId = "EditSendEmail";
inline constexpr const char* EditInAppButtonId = "EditSendInApp";
inline constexpr const char* CheckHighlightColor = "#0070eb"; // the platform blue, darkened to 4.5:1 on white
inline constexpr const char* PopUpCloseTitle = "\u00d7";
inline constexpr int PopUpCornerRadius = 40;
// The add-note pop-up.
inline constexpr const char* AddNoteTitle = "Add a note";
inline constexpr const char* AddNotePlaceholder = "Write a note...";
inline constexpr const char* AddNotePopUpButtonTitle = "Add";
inline constexpr const char* NoteEmptyMessage = "Please write a note first.";
inline constexpr int NoteMaxLength = 300; // a note holds fewer UTF-16 units than this
inline constexpr const char* PlaceholderTextColor = "#6e6e73"; // a placeholder is text too: 4.5:1
inline constexpr const char* TextViewBorderColor = "#aaaaaa";
inline constexpr int TextViewInset = 15;
// The sub-task pop-up.
inline constexpr const char* AddSubtaskPopUpTitle = "New sub-task";
inline constexpr const char* EditSubtaskPopUpTitle = "Edit sub-task";
inline constexpr const char* AddSubtaskButtonTitle = "Add";
inline constexpr const char* SaveSubtaskButtonTitle = "Save";
inline constexpr const char* SubtaskDescriptionPlaceholder = "Describe the sub-task...";
inline constexpr const char* SubtaskDescriptionRequired = "Please enter a description.";
inline constexpr const char* UnitFieldPlaceholder = "Unit";
inline constexpr const char* NoUnitRowName = "Select a unit";
inline constexpr const char* UnitDoneTitle = "Done";
inline constexpr const char* SubtaskRequiredFieldsMessage = "Please enter a description and choose a unit.";
inline constexpr const char* DisabledFieldColor = "#aaaaaa";


// ---- Notes, edit-note, change-log and send e-mail screens ---------------------------------------
// The look shared by the four screens: page margins, the title bar, the boxes' grey border.
inline constexpr int NotesScreenMargin = 16;
inline constexpr double NotesTitleFontSize = 20;
inline constexpr double NotesBodyFontSize = 14;
inline constexpr double NotesSmallFontSize = 12;
inline constexpr const char* NotesBoxBorderColor = "#c7c7cc"; // the platform palette's light grey
inline constexpr const char* NotesPlaceholderColor = "#6e6e73";
inline constexpr const char* NotesTypedTextColor = "#000000";
inline constexpr int NotesBoxInset = 15;
inline constexpr int NotesBoxHeight = 110;
inline constexpr int NotesButtonHeight = 40;
// Directory notes: a box never grows to this many UTF-16 units.
inline constexpr int DirectoryNoteLengthLimit = 300;

// Notes screen and its rows.
inline constexpr const char* NotesTitle = "Notes";
inline constexpr const char* NotesCountPrefix = "Total ";
inline constexpr const char* NotesCountSingularSuffix = " note";
inline constexpr const char* NotesCountPluralSuffix = " notes";
inline constexpr const char* NotePlaceholder = "Write a note...";
inline constexpr const char* AddNoteButtonTitle = "Add Note";
inline constexpr const char* NoteMissingMessage = "Please write a note first.";
inline constexpr const char* NoteCreatedByPrefix = "By ";
inline constexpr const char* NoteEditButtonTitle = "Edit";
// A work-order note longer than this is cut; the markers are exactly 9 characters long.
inline constexpr int NoteCutLength = 60;
inline constexpr const char* NoteMoreSuffix = "Read more";
inline constexpr const char* NoteLessSuffix = "Show less";
inline constexpr int NoteSuffixLength = 9;
inline constexpr const char* NotesTableViewCellKey = "JobvaneNotesTableViewCell";

// Edit-note screen.
inline constexpr const char* EditNoteTitle = "Edit Note";
inline constexpr const char* EditNoteSaveButtonTitle = "Save";
inline constexpr const char* EditNoteCreatedOnCaption = "Created on";
inline constexpr const char* EditNoteLastModifiedCaption = "Last modified";

// Change-log screen and its rows (the change text in the first face at this size).
inline constexpr const char* LogTitle = "Change Log";
inline constexpr double LogRowTextFontSize = 14;
inline constexpr const char* LogTableViewCellKey = "JobvaneLogTableViewCell";

// Send e-mail screen, its recipients pop-up and the check-box row.
inline constexpr const char* SendEmailPersonTitle = "Send Email";
inline constexpr const char* SendEmailReportTitlePrefix = "Work Order #";
inline constexpr const char* SendEmailToCaption = "To";
inline constexpr const char* SendEmailToPlaceholder = "Choose recipients";
inline constexpr const char* SendEmailSubjectCaption = "Subject";
inline constexpr const char* SendEmailDescriptionCaption = "Description";
inline constexpr const char* SendEmailSendButtonTitle = "Send";
inline constexpr const char* SendEmailCancelButtonTitle = "Cancel";
inline constexpr const char* SendEmailRequiredMessage = "Please fill in the recipients, the subject and the description.";
inline constexpr const char* SendEmailCancelBorderColor = "#567897"; // the title too: 4.5:1 on white
inline constexpr const char* SendEmailToPlaceholderColor = "#6e6e73";
inline constexpr const char* SendEmailToTextColor = "#000000";
inline constexpr const char* SendEmailDropdownArrow = "\u25be";
inline constexpr int SendEmailDropdownWidth = 24;
inline constexpr const char* RecipientsTitle = "Recipients";
inline constexpr const char* RecipientsCloseTitle = "Done";
// The pop-up: 20 points in from each side of the screen, 0.78 of its height; rounded corners.
inline constexpr int RecipientsSideInset = 20;
inline constexpr double RecipientsHeightRatio = 0.78;
inline constexpr int RecipientsCornerRadius = 40;
inline constexpr const char* RecipientsBackgroundColor = "#ffffff";
inline constexpr const char* RecipientsDimColor = "#66999999"; // 0.6 grey at alpha 0.4 (#AARRGGBB)
inline constexpr const char* WatchersTableViewCellKey = "WatchersTableViewCell";
inline constexpr const char* CheckedLabelColor = "#1a73e8";
inline constexpr const char* UncheckedLabelColor = "#000000";
inline constexpr double CheckRowHeight = 44;

// ---- Work-order create form, preview and edit form ------------------------------------------------
// Shared by the forms and their pop-ups: the check boxes' images (above) and label colours, the
// dimmed layer behind pop-ups (red, green and blue 0.6, alpha 0.4), the looks of enabled and
// disabled drop-downs.
inline constexpr const char* TickedTextColor = "#4a4a4a";
inline constexpr const char* UntickedTextColor = "#6e6e6e";
inline constexpr const char* FormOverlayColor = "#66999999";
inline constexpr const char* FormDisabledColor = "#aaaaaa";
inline constexpr const char* FormEnabledColor = "#4a4a4a";
inline constexpr const char* FormThemeColor = "#2f5fb3";
inline constexpr const char* FormPlaceholderColor = "#6e6e73";
inline constexpr const char* FormErrorColor = "#c8283c";
inline constexpr const char* FormButtonBorderColor = "#2f5fb3";
inline constexpr int FormPopUpCornerRadius = 40;
inline constexpr int FormPopUpSideInset = 20; // pop-ups are 40 points narrower than the screen
inline constexpr double FormPopUpMaxHeightRatio = 0.78;
inline constexpr double FormCheckBoxSize = 22;
inline constexpr double FormFieldHeight = 52;
inline constexpr double FormFontSize = 15;
inline constexpr double FormSmallFontSize = 12;
inline constexpr double FormHeadingFontSize = 20;
inline constexpr const char* DoneTitle = "Done";
// Field placeholders (the floating titles) and picker placeholder rows.
inline constexpr const char* AddFormHeading = "New Work Order";
inline constexpr const char* TitleFieldPlaceholder = "Title";
inline constexpr const char* DescriptionFieldPlaceholder = "Description";
inline constexpr const char* FacilityFieldPlaceholder = "Facility";
inline constexpr const char* UnitRequiredPlaceholder = "Unit (required)";
inline constexpr const char* UnitOptionalPlaceholder = "Unit (optional)";
inline constexpr const char* CategoryFieldPlaceholder = "Category";
inline constexpr const char* PriorityFieldPlaceholder = "Priority";
inline constexpr const char* AssignToFieldPlaceholder = "Assign to";
inline constexpr const char* FollowUpFieldPlaceholder = "Follow-up assignee";
inline constexpr const char* InstructionPlaceholder = "Follow-up instruction";
inline constexpr const char* DueDateFieldPlaceholder = "Due date";
inline constexpr const char* RecurrenceFieldPlaceholder = "Repeat";
inline constexpr const char* NotificationsFieldPlaceholder = "Notification settings";
inline constexpr const char* WatchersTitle = "Watchers";
inline constexpr const char* PhotosTitle = "Photos";
inline constexpr const char* AddPhotoTitle = "+ Add photo";
inline constexpr const char* FormCancelTitle = "Cancel";
inline constexpr const char* PreviewButtonTitle = "Preview";
inline constexpr const char* CreateButtonTitle = "Create";
inline constexpr const char* FacilityPickerPlaceholder = "Select facility";
inline constexpr const char* UnitPickerPlaceholder = "Select unit";
inline constexpr const char* CategoryPickerPlaceholder = "Select category";
inline constexpr const char* AssigneePickerPlaceholder = "Select assignee";
inline constexpr const char* FollowUpPickerPlaceholder = "Select follow-up assignee";
// The unit every facility has that no form offers.
inline constexpr const char* ExcludedUnitName = "Common Area";
// The recurrence choices: row 0 does not repeat, every other row is a custom recurrence.
inline constexpr const char* RecurrenceNoneChoice = "Does not repeat";
inline constexpr const char* RecurrenceCustomChoice = "Custom...";
// The due date as the field shows it and the request reads it back; the search text is replaced
// after formatting (abbreviated month names of some languages end in a full stop).
inline constexpr const char* FormDueDateFormat = "MMM d, yyyy";
inline constexpr const char* DueDateSearchText = ".";
inline constexpr const char* DueDateReplacementText = "";
inline constexpr double InstructionMinHeight = 50;
// The photo count ("Photos (2)") of the form and the preview.
inline constexpr int PhotoStripHeight = 120;
// Alerts of the create, the preview and the edit form.
inline constexpr const char* RequiredFieldsAlert = "Please fill in all required fields.";
inline constexpr const char* SamePersonAlert = "The assignee and the follow-up assignee cannot be the same person.";
inline constexpr const char* PhotoUploadFailedAlert =
    "Some photos could not be uploaded. The work order was saved without them.";
inline constexpr const char* BadNewIdAlert = "The work order may have been created, but its answer could not be read. "
                                             "Check the work-order list before trying again.";
// Removed, in this order, from a refusal's message before it is shown.
inline constexpr const char* RefusalRemovedParts[] = {"\"", "[", "]"};

// The notification-settings pop-up.
inline constexpr const char* NotificationsPopUpTitle = "Notification settings";
inline constexpr const char* WatchersGroupTitle = "Watchers";
inline constexpr const char* ReadReceiptsGroupTitle = "Read receipts";
inline constexpr const char* SendEmailText = "Send e-mail";
inline constexpr const char* SendInAppText = "Send in-app notification";
inline constexpr double NotificationsPopUpHeight = 330;

// The custom recurrence pop-up and its day grid.
inline constexpr const char* RecurrencePopUpTitle = "Custom recurrence";
inline constexpr const char* WeeklySwitchText = "Repeat weekly";
inline constexpr const char* MonthlySwitchText = "Repeat monthly";
inline constexpr const char* RepeatEveryText = "Repeat every";
inline constexpr const char* WeeksText = "week(s)";
inline constexpr const char* RepeatOnText = "Repeat on";
inline constexpr const char* WeekdayTexts[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char* MonthsText = "month(s)";
inline constexpr const char* OnDaysPlaceholder = "On days";
inline constexpr const char* EndsOnPlaceholder = "Ends on (optional)";
inline constexpr const char* SubmitButtonTitle = "Submit";
inline constexpr const char* WeekCountMessage = "Please choose how many weeks.";
inline constexpr const char* WeekdaysMessage = "Please choose at least one day.";
inline constexpr const char* DaysOfMonthMessage = "Please choose at least one day of the month.";
inline constexpr const char* EndDateFormat = "MMM d, yyyy";
inline constexpr int WeekCountMax = 50;
inline constexpr int MonthCountMax = 12;
inline constexpr double RecurrenceBaseHeight = 260;
// The window's height less this caps the pop-up's: centred over a form, it then ends the pop-up
// layer's margin above the tab bar, and keeps as much room at the top.
inline constexpr double RecurrenceScreenMargin =
    2 * (Platform::Settings::TabBarHeight + Platform::Settings::PopUpWindowMargin);
inline constexpr double WeeklySectionHeight = 150; // the weekly constraint's start; the section takes 30 more
inline constexpr double MonthlySectionHeight = 130;
inline constexpr double EndDateRowHeight = 70;
inline constexpr double ValidationLabelHeight = 20;
inline constexpr const char* DayGridBorderColor = "#d5dce1";
inline constexpr int DayGridRows = 5;
inline constexpr int DayGridColumns = 7;
inline constexpr int DayGridLastDay = 31;
inline constexpr double DayGridWidthShare = 0.9; // of the window

// The watchers pick list.
inline constexpr const char* WatchersPopUpTitle = "Watchers";
inline constexpr double WatchersRowHeight = 48;

// The preview.
inline constexpr const char* PreviewHeading = "Preview";
inline constexpr const char* PreviewNewStatusText = "Open";
inline constexpr const char* PreviewCreatedByHeading = "Created by";
inline constexpr const char* PreviewFacilityHeading = "Facility";
inline constexpr const char* PreviewAssigneeHeading = "Assigned to";
inline constexpr const char* PreviewLocationHeading = "Location";
inline constexpr const char* PreviewRecurringHeading = "Repeats";
inline constexpr const char* PreviewCategoryHeading = "Category";
inline constexpr const char* PreviewDueDateHeading = "Due date";
inline constexpr const char* PreviewFollowUpHeading = "Follow-up assignee";
inline constexpr const char* PreviewInstructionHeading = "Follow-up instruction";
inline constexpr const char* PreviewPhotosHeading = "Photos";
inline constexpr int InstructionCutLength = 30;
inline constexpr int InstructionLinkLength = 9;
// Each ends in its link text of InstructionLinkLength characters.
inline constexpr const char* InstructionExpandSuffix = "... See more";
inline constexpr const char* InstructionCollapseSuffix = " See less";
inline constexpr double PreviewRowIconHeight = 35;

// The edit form.
inline constexpr const char* EditFormHeading = "Edit Work Order";
inline constexpr const char* StatusFieldPlaceholder = "Status";
inline constexpr const char* SaveButtonTitle = "Save";
// The category whose set-up-locked work orders keep their unit editable (compared case-folded).
inline constexpr const char* UnitUnlockedCategoryName = "Preventive Maintenance";
// The category load and a photo removal found the back-end unreachable.
inline constexpr const char* EditOfflineAlert = "No internet connection. Please try again when you are online.";
inline constexpr const char* FacilityMissingAlert =
    "The facility of this work order is no longer available. The work order cannot be edited here.";
inline constexpr const char* LeaveEditConfirm = "Leave without saving? Your changes will be lost.";
inline constexpr double EditNotePopUpWidthRatio = 0.9;

// ---- Notification list and directory entry page ------------------------------------------------
// -- Notification list, its rows and row menu --
// The type texts the back-end puts into a notification, by value: the value names are the texts.
enum class NotificationType {
    JobvaneCreated,
    JobvaneAssigned,
    JobvaneUpdated,
    PasswordChanged,
    ProfileUpdated,
    StatusChanged,
    PriorityChanged,
    NoteAdded,
    NoteEdited,
    SubTaskAdded,
    SubTaskCompleted,
    PhotoAdded,
    JobvaneReopened,
    JobvaneClosed,
    DueDateReminder,
    DirectoryEntryExpiring,
    AccountNotice,
    SystemAnnouncement,
    FollowUpAssigned,
    WatcherAdded,
    ReadReceipt,
    RecurrenceCreated
};
inline constexpr const char* NotificationTypeNames[] = {
    "JobvaneCreated",  "JobvaneAssigned",    "JobvaneUpdated",   "PasswordChanged",
    "ProfileUpdated",  "StatusChanged",      "PriorityChanged",  "NoteAdded",
    "NoteEdited",      "SubTaskAdded",       "SubTaskCompleted", "PhotoAdded",
    "JobvaneReopened", "JobvaneClosed",      "DueDateReminder",  "DirectoryEntryExpiring",
    "AccountNotice",   "SystemAnnouncement", "FollowUpAssigned", "WatcherAdded",
    "ReadReceipt",     "RecurrenceCreated"};
// The notification list, the fourth tab of the tab interface.
inline constexpr int NotificationsTabIndex = 3;
inline constexpr int NotificationPageSize = 25;
// The next page is asked for when this many rows from the end come into view.
inline constexpr int NotificationPagingDistance = 5;
inline constexpr const char* NotificationsHeading = "Notifications";
inline constexpr const char* MarkAllAsReadTitle = "Mark all as read";
inline constexpr const char* NoNotificationsText = "You have no notifications.";
inline constexpr const char* MarkAllAsReadQuestion = "Mark all notifications as read?";
inline constexpr const char* DeleteNotificationQuestion = "Delete this notification?";
inline constexpr const char* DeleteNotificationConfirmTitle = "Delete";
// The reset-password screen's text for a status 500.
inline constexpr const char* DeleteNotificationFailedMessage = ResetFailedMessage;
// Notification rows and their menu.
inline constexpr const char* NotificationCellKey = "NotificationTableViewCell";
inline constexpr const char* NotificationReadColor = "#74747a";   // system grey, darkened to 4.5:1
inline constexpr const char* NotificationUnreadColor = "#000000"; // system black
inline constexpr double NotificationTextFontSize = 14;
inline constexpr double NotificationTimeFontSize = 12;
inline constexpr const char* NotificationMenuButtonTitle = "\u22ef";
inline constexpr const char* RowMenuVeilColor = "#66999999"; // 0.6 grey at alpha 0.4 (#AARRGGBB)
inline constexpr int RowMenuCornerRadius = 30;
inline constexpr int RowMenuSideRoom = 60;
inline constexpr int RowMenuHeight = 170;
inline constexpr int RowMenuCloseSide = 20;
inline constexpr int RowMenuInset = 20;
inline constexpr int RowMenuButtonHeight = 40;
inline constexpr int RowMenuButtonGap = 5;
inline constexpr const char* RowMenuCloseTitle = "\u00d7";
inline constexpr const char* RowMenuDeleteTitle = "Delete";
inline constexpr const char* RowMenuMarkAsReadTitle = "Mark as read";

// ---- Profile and profile edit -------------------------------------------------------------------
// The profile screen: captions of its rows and buttons, the other-person title, the four
// notification-preference texts, the picture and the geometry of the own and other modes.
inline constexpr const char* ProfileTitle = "My Profile";
inline constexpr const char* OtherProfileTitle = "Profile";
inline constexpr const char* ProfileEmailCaption = "Email";
inline constexpr const char* ProfileContactCaption = "Contact number";
inline constexpr const char* ProfileDateCaption = "Member since";
inline constexpr const char* ProfileTimeZoneCaption = "Time zone";
inline constexpr const char* ProfileNotificationCaption = "Notification preference";
inline constexpr const char* ProfileNotificationsNone = "No notifications";
inline constexpr const char* ProfileNotificationsEmailOnly = "Email only";
inline constexpr const char* ProfileNotificationsInAppOnly = "In-app only";
inline constexpr const char* ProfileNotificationsBoth = "Email and in-app";
inline constexpr const char* ProfileEditButtonTitle = "Edit Profile";
inline constexpr const char* ProfileChangePasswordButtonTitle = "Change Password";
inline constexpr const char* ProfileLogoutButtonTitle = "Sign Out";
inline constexpr const char* ProfilePictureButtonTitle = "Change picture";
inline constexpr const char* ProfileBackButtonTitle = "\u2039";
inline constexpr int ProfilePictureSide = 80;
inline constexpr double ProfilePictureCornerRadius = 40;
inline constexpr double ProfileOtherBackButtonWidth = 30;
inline constexpr double ProfileOtherTitleLeading = 15;
inline constexpr double ProfileOwnBackButtonWidth = 0;
inline constexpr double ProfileOwnTitleLeading = 0;
inline constexpr double ProfileErrorViewTop = 100;
inline constexpr double ProfileTitleFontSize = 20;
inline constexpr double ProfileNameFontSize = 18;
inline constexpr double ProfileCaptionFontSize = 12;
inline constexpr double ProfileValueFontSize = 15;
// The picture change: the chooser's dimmed backdrop (RGB 0.6, alpha 0.4), the saved file's name,
// the largest file that is uploaded (one byte under 16 MiB) and the uploaded picture's width.
inline constexpr const char* ProfilePictureOverlayColor = "rgba(153, 153, 153, 102)";
inline constexpr const char* ProfilePictureFilePrefix = "Profile_";
inline constexpr const char* ProfilePictureFileExtension = ".jpg";
inline constexpr long long ProfilePictureMaxBytes = 16'777'215;
inline constexpr float ProfilePictureUploadWidth = 800;
inline constexpr const char* ProfilePictureTooLargeAlert =
    "This picture is too large to upload. Please choose a smaller one.";
// The profile edit screen.
inline constexpr const char* ProfileEditTitle = "Edit Profile";
inline constexpr const char* ProfileNamePlaceholder = "Full name";
inline constexpr const char* ProfileContactPlaceholder = "Contact number";
inline constexpr const char* ProfileTimeZonePlaceholder = "Preferred time zone";
inline constexpr const char* ProfileEmailNotificationText = "Send me notifications by email";
inline constexpr const char* ProfileInAppNotificationText = "Send me notifications in the app";
inline constexpr const char* ProfileSaveButtonTitle = "Save";
inline constexpr const char* ProfileDoneTitle = "Done";
inline constexpr const char* ProfileRequiredInputMessage = "Please fill in all required fields.";
inline constexpr const char* ProfileCheckedTextColor = "#4a4a4a";
inline constexpr const char* ProfileUncheckedTextColor = "#757575";
inline constexpr const char* ProfileErrorTextColor = "#e71c35";

// ---- Activity log and directory -----------------------------------------------------------------
// Activity log screen and its rows.
inline constexpr const char* ActivityLogTitle = "Activity";
inline constexpr int ActivityPageSize = 25;
// A next page is asked for when the row this many from the end of the whole list comes into view.
inline constexpr int ActivityPagingDistance = 5;
inline constexpr int ActivityBusyWindowMs = 1500;
// Day sections: the key of a day in the user's zone, also what its header shows for older days.
inline constexpr const char* ActivityDayKeyFormat = "MMM d, yyyy";
inline constexpr const char* ActivityTodayHeader = "Today";
inline constexpr const char* ActivityYesterdayHeader = "Yesterday";
inline constexpr double ActivityHeaderHeight = 40;
inline constexpr int ActivityHeaderViewHeight = 50;
inline constexpr int ActivityHeaderLabelX = 10;
inline constexpr int ActivityHeaderLabelY = 10;
inline constexpr int ActivityHeaderLabelMinWidth = 100;
inline constexpr int ActivityHeaderLabelHeight = 30;
inline constexpr int ActivityHeaderLabelPadding = 8;
inline constexpr double ActivityHeaderFontSize = 15;
inline constexpr const char* ActivityHeaderLabelColor = "#e1e6ea";
inline constexpr const char* ActivityHeaderBackgroundColor = "#f2f4f6";
inline constexpr int ActivityHeaderCornerRadius = 3;
// The rows: the sentence in the first face, the actor's name in the second, the time in grey.
inline constexpr const char* ActivityLogTableViewCellKey = "ActivityLogTableViewCell";
inline constexpr double ActivityDescriptionFontSize = 13;
inline constexpr double ActivityTitleFontSize = 14;
inline constexpr double ActivityTimeFontSize = 12;
inline constexpr int ActivityUserImageSide = 40;
// The title is the row's width less this and less the time's natural width.
inline constexpr int ActivityTitleWidthReserve = 120;
inline constexpr const char* ActivityUserImageColor = "#c7ced6";
// Entries whose action is one of these always show; others only when they carry a value.
inline constexpr const char* ActivityShownActions[] = {"Created", "Updated", "Deleted"};
// The back-end's names of what an entry is about, what happened and which change (a number names
// the value itself). Kinds 0-8 change a work order, 9-14 a directory entry.
inline constexpr const char* ActivityEntityTypeNames[] = {"Jobvane", "DirectoryEntry"};
inline constexpr const char* ActivityActionNames[] = {"Created", "Updated", "Deleted"};
inline constexpr const char* ActivityChangeKindNames[] = {
    "Assignee",   "Description", "Status",      "Priority", "DueDate",  "Photo",      "Unit",      "Facility",
    "Recurrence", "Name",        "PhoneNumber", "Email",    "Location", "Expiration", "VendorType"};
// Actor types of entries no person made: their sentences name nobody.
inline constexpr const char* ActivityActorlessTypes[] = {"System", "Scheduler", "Integration"};
// The fixed parts of the sentences. ActivityActorJoin is 4 characters long.
inline constexpr const char* ActivityJobvaneLead = "Work order #";
inline constexpr const char* ActivityJobvaneLeadKind8 = "The recurrence changed on work order #";
inline constexpr const char* ActivityDirectoryLead = "Directory entry ";
inline constexpr const char* ActivityValueJoin = " to ";
inline constexpr const char* ActivitySentenceEnd = ".";
inline constexpr const char* ActivityActorJoin = " by ";
inline constexpr const char* ActivityActorEnd = ".";
inline constexpr const char* ActivityJobvaneAction0End = " was created.";
inline constexpr const char* ActivityJobvaneAction0ActorJoin = " was created by ";
inline constexpr const char* ActivityDirectoryAction0Lead = "Directory entry ";
inline constexpr const char* ActivityDirectoryAction0End = " was added.";
inline constexpr const char* ActivityDirectoryAction2Join = " was removed from the directory by ";
inline constexpr const char* ActivityKind0Both = " was reassigned from ";
inline constexpr const char* ActivityKind0NoNew = " was unassigned from ";
inline constexpr const char* ActivityKind0NoOld = " was assigned to ";
inline constexpr const char* ActivityKind1End = " got a new description.";
inline constexpr const char* ActivityKind1ActorJoin = " got a new description from ";
inline constexpr const char* ActivityKind2Join = " changed status from ";
inline constexpr const char* ActivityKind3Join = " changed priority from ";
inline constexpr const char* ActivityKind4Both = " had its due date moved from ";
inline constexpr const char* ActivityKind4NoNewLead = "The due date was removed from work order #";
inline constexpr const char* ActivityKind4NoOldLead = "A due date was set on work order #";
inline constexpr const char* ActivityKind5End = " got a new photo.";
inline constexpr const char* ActivityKind5ActorJoin = " got a new photo from ";
inline constexpr const char* ActivityKind6Join = " moved to unit ";
inline constexpr const char* ActivityKind7Join = " moved to facility ";
inline constexpr const char* ActivityKind67Join = " from ";
inline constexpr const char* ActivityKind9Join = " was renamed from ";
inline constexpr const char* ActivityKind10Join = " changed phone number from ";
inline constexpr const char* ActivityKind11Join = " changed e-mail from ";
inline constexpr const char* ActivityKind12Join = " changed location from ";
inline constexpr const char* ActivityKind13Both = " had its expiry moved from ";
inline constexpr const char* ActivityKind13NoNewEnd = " no longer expires.";
inline constexpr const char* ActivityKind13NoNewActorJoin = " no longer expires, changed by ";
inline constexpr const char* ActivityKind13NoOld = " now expires on ";
inline constexpr const char* ActivityKind14Join = " changed vendor type from ";


// ---- Directory screen, its rows and filter pop-up -------------------------------------------------
inline constexpr const char* DirectoryTitle = "Directory";
inline constexpr const char* DirectorySearchPlaceholder = "Search people and vendors";
inline constexpr const char* DirectoryEmptyText = "No people or vendors to show.";
inline constexpr int DirectoryPageSize = 25;
// The next page is asked for when the row this far from the end of the held rows is about to show.
inline constexpr int DirectoryPagingDistance = 5;
inline constexpr const char* DirectoryTableViewCellKey = "DirectoryTableViewCell";
inline constexpr double DirectoryRowHeight = 76;
inline constexpr int DirectoryInitialSide = 44;
inline constexpr int DirectoryInitialBorderWidth = 2;
inline constexpr const char* DirectoryInitialBorderColor = "#8e8e93"; // the platform's grey
inline constexpr const char* DirectoryInitialTextColor = "#4a4a4a";
inline constexpr double DirectoryInitialFontSize = 18;
inline constexpr int DirectoryRowButtonSide = 36;
// The e-mail button's colour with an address, and without one (the button then does nothing).
inline constexpr const char* DirectoryEmailColor = "#0373e6"; // the link blue
inline constexpr const char* DirectoryEmailInertColor = "#c7c7cc";
inline constexpr const char* DirectoryCallColor = "#57b15c";
// The call button dials "tel:" with the digits (and a leading +) of a number written only with
// these characters besides digits.
inline constexpr const char* TelephoneScheme = "tel";
inline constexpr const char* TelephonePrefix = "tel:";
inline constexpr const char* PhoneNumberPunctuation = " +-()";
// The filter pop-up of vendor types.
inline constexpr const char* DirectoryFilterTitle = "Vendor type";
inline constexpr const char* DirectoryFilterApplyTitle = "Apply";
inline constexpr const char* DirectoryFilterResetTitle = "Reset";
inline constexpr const char* DirectoryFilterTableCellKey = "DirectoryFilterTableCell";
inline constexpr double DirectoryFilterRowHeight = 44;
inline constexpr double DirectoryFilterCornerRadius = 40;

// ---- Directory entry page -------------------------------------------------------------------------
inline constexpr const char* EntryPageTitle = "Directory";
inline constexpr const char* EntryNotesTitle = "Notes";
inline constexpr const char* EntryNotLoadedMessage = "The entry has not loaded yet. Please try again.";
inline constexpr const char* EntryNotFoundMessage = "This directory entry no longer exists.";
inline constexpr const char* EntryAccountNumberCaption = "Account number";
inline constexpr const char* EntryEmailCaption = "E-mail";
inline constexpr const char* EntryPhoneCaption = "Phone";
inline constexpr const char* EntryLocationCaption = "Location";
inline constexpr const char* EntryFacilitiesCaption = "Facilities associated";
inline constexpr const char* EntryPolicyNameCaption = "Insurance policy name";
inline constexpr const char* EntryPolicyNumberCaption = "Insurance policy number";
inline constexpr const char* EntryExpirationCaption = "Insurance expiration date";
inline constexpr const char* EntryAttachmentsCaption = "Attachments";
// Exactly two characters.
inline constexpr const char* EntryFacilitySeparator = ", ";
inline constexpr const char* EntryNoFacilityText = "No facility associated";
// The expiration date is shown as the back-end sends it, without a time-zone shift.
inline constexpr const char* EntryExpirationFormat = "MMM d, yyyy";
// Attachments of this extension open at their own address; the others through the viewer prefix.
// Only web addresses are opened.
inline constexpr const char* EntryDirectAttachmentExtension = ".pdf";
inline constexpr const char* EntryAttachmentViewerPrefix = "https://docs.google.com/viewer?url=";
inline constexpr const char* EntryPictureSchemes[] = {"http", "https"};
inline constexpr int EntryPictureSide = 80;
inline constexpr int EntryPictureMaxBytes = 10'000'000;
inline constexpr int EntryPictureTimeoutMs = 60'000;
inline constexpr int EntryIconSide = 22;
inline constexpr double EntryNameFontSize = 18;
inline constexpr double EntryCaptionFontSize = 12;
inline constexpr double EntryValueFontSize = 14;
inline constexpr const char* EntryCaptionColor = "#62707b"; // 4.5:1 on the page and on white
inline constexpr const char* EntryValueColor = "#2b2b2b";
inline constexpr const char* EntryIconColor = "#7291ae";
inline constexpr int EntryAttachmentStripHeight = 120;
inline constexpr const char* EntryBarColor = "#ffffff";
inline constexpr const char* EntryBackgroundColor = "#f2f4f6";
// The rows' icons, as glyphs of the app's font.
inline constexpr const char* EntryAccountGlyph = "#";
inline constexpr const char* EntryEmailGlyph = "\u2709";
inline constexpr const char* EntryPhoneGlyph = "\u260e";
inline constexpr const char* EntryLocationGlyph = "\u2302";
inline constexpr const char* EntryFacilityGlyph = "\u25a6";
inline constexpr const char* EntryPolicyNameGlyph = "\u2602";
inline constexpr const char* EntryPolicyNumberGlyph = "\u2116";
inline constexpr const char* EntryExpirationGlyph = "\u25f7"; // a clock face: DejaVu has no hourglass

} // namespace Jobvane::iOS::Settings
