#pragma once

#include <QImage>

namespace plat::forms {

// The small pictures our picture buttons carry where the design gives them no caption,
// drawn here rather than shipped as files, so they scale to the button and need no folder.
enum class ButtonPicture {
    Close,      // a cross: closes the window
    Open,       // an open folder: opens the chosen file
    OpenPushed, // the same, greyed: the pressed or inactive look
    Copy,       // two sheets
    Cut,        // scissors
    Paste,      // a clipboard with a sheet
};

// The picture on a transparent square of side pixels.
QImage buttonPicture(ButtonPicture which, int side = 32);

} // namespace plat::forms
