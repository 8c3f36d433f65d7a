#pragma once
// Fixed texts and settings of the app's screens: captions, messages, colours, fonts, storyboard
// identifiers and user-defaults keys.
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
// The error and no-internet views.
inline constexpr const char* RetryButtonTitle = "Retry";
inline constexpr const char* ErrorViewMessage = "Something went wrong.";
inline constexpr const char* NoInternetTitle = "No internet connection";
inline constexpr const char* NoInternetMessage = "Check your connection and try again.";
inline constexpr const char* StateButtonColor = "#7291ae"; // RGB(114, 145, 174)
// The loading overlay: the default message, and its role colours (platform black, white and
// light grey). The Cancel button's title is the alerts' Cancel title.
inline constexpr const char* LoadingDefaultMessage = "Loading...";
inline constexpr const char* OverlayVeilColor = "#000000";
inline constexpr const char* OverlayBoxColor = "#ffffff";
inline constexpr const char* OverlaySeparatorColor = "#aaaaaa";
inline constexpr const char* OverlayCancelTitleColor = "#007aff";   // RGB(0, 122, 255)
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
inline constexpr double AttachmentNameAlpha = 0.5;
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
inline constexpr const char* BaseAddressRefusedMessage =
    "The base address must be an https address, or plain http to this machine, and end with /: ";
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

// ---- Work-order detail, its header, footer, sub-tasks and pop-ups ---------------------------------

// ---- Notes, edit-note, change-log and send e-mail screens ---------------------------------------

// ---- Work-order create form, preview and edit form ------------------------------------------------

// ---- Notification list and directory entry page ------------------------------------------------

// ---- Profile and profile edit -------------------------------------------------------------------

// ---- Activity log and directory -----------------------------------------------------------------

} // namespace Jobvane::iOS::Settings
