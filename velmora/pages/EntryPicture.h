#pragma once

namespace velmora {

// Shows the picture file named in Hauptmaske.feld(16) in the entry picture Image1, fitted
// into the frame Panel3D2 with its proportions, its size written into Label16 below it.
// A file that cannot be loaded leaves Image1 empty.
void ShowEntryPicture();

// Shows the same picture in the preview window prever, fitted, modeless.
void ShowPreviewPicture();

} // namespace velmora
