#pragma once

#include <QString>

namespace velmora {

// The picture routines of the address book. Each takes its file name at the moment it
// runs (the entry picture from Hauptmaske.feld(16), unsaved edits included) and fits a
// box to its space keeping the picture's proportions: scaled to the space's width, then
// shrunk by 1 % steps while it is too tall (PictureFit). Every fitted box ends stretched
// and visible. A picture that cannot be read leaves its box empty, never the picture of
// the entry shown before.

// The entry picture Image1 in the main window's frame Panel3D2, its pixel size in Label16
// directly below it.
void ShowEntryPicture();
// The entry picture in the preview window prever at the screen's top left, fitted to the
// screen; shows prever, modeless.
void ShowPreviewPicture();
// Reloads prever's picture and fits picture and window to the screen's width (shrunk
// until it fits the screen's height); the window's place is left to the caller.
void FitPreviewPicture();
// Empties prever's picture and hides it (it stays loaded).
void ClearPreviewPicture();
// The entry picture on the privacy screen (Image12), fitted to SSPanel2.
void FitPanelPicture();
// The personal picture Image2, at most 1500 x 1200 twips and never enlarged.
void FitEntryPicture();
// The about box's picture Image3: scaled to 2970 wide, then into 2160 x 1425.
void FitSplashPicture();

// The file the entry picture's name stands for ("" when none): a full path, or a name in
// the working folder.
QString EntryPictureFile();

} // namespace velmora
