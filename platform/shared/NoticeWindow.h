#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

namespace plat::shared {

// The small notice and progress window `Message`: a caller writes the text into the
// panel, may set a timeout, shows it and unloads it when done. The user drags it by its
// panel. The address book's timer and key steps are the defaults; a program may replace
// them.
class NoticeWindow : public plat::forms::Form {
public:
    // closeCaption: the button's caption ("Velmora beenden", "Beenden").
    explicit NoticeWindow(const QString& closeCaption);

    plat::forms::Frame& label1 = ctl<plat::forms::Frame>("label1");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::PictureBox& picAusgabe = ctl<plat::forms::PictureBox>("picAusgabe");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Image& Image2 = ctl<plat::forms::Image>("Image2");

    bool dragging() const { return dragging_; }
    // Shown beside work the user may type on meanwhile: the keys typed belong to the window
    // they were typed in, not to the notice a window manager would make the active window.
    void showAside();

protected:
    // The program's search flag goes to 0 when the notice closes by timeout or key.
    virtual void resetSearchFlag() {}
    virtual void timeout();
    virtual void keyPressed(int keyCode);

    void load();

private:
    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace plat::shared
