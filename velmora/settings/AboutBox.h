#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Timer.h"

#include <functional>

namespace velmora {

// The about box that is also the splash during start-up and loading: database name,
// folder and table, a progress bar (the width of Label5) and a status line. Loading it
// shows it; the loading code unloads it when done.
class AboutBox : public plat::forms::Form {
public:
    AboutBox();

    using Label = plat::forms::Label;
    plat::forms::Frame& Shape2 = ctl<plat::forms::Frame>("Shape2");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    Label& Label5 = ctl<Label>("Label5");   // progress bar
    Label& Label6 = ctl<Label>("Label6");   // status text
    Label& Label7 = ctl<Label>("Label7");   // database file
    Label& Label10 = ctl<Label>("Label10"); // working folder
    Label& Label9 = ctl<Label>("Label9");   // table
    Label& Label13 = ctl<Label>("Label13");
    Label& Label14 = ctl<Label>("Label14");
    Label& Label8 = ctl<Label>("Label8");
    Label& uhr = ctl<Label>("uhr");
    Label& Datum = ctl<Label>("Datum");
    Label& Label12 = ctl<Label>("Label12"); // "Programmstarts:"
    Label& Label4 = ctl<Label>("Label4");   // number of starts
    Label& Label1 = ctl<Label>("Label1");
    Label& Label3 = ctl<Label>("Label3");
    Label& Label2 = ctl<Label>("Label2");
    Label& Label11 = ctl<Label>("Label11");
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Image& Image3 = ctl<plat::forms::Image>("Image3");

    static constexpr plat::forms::OleColor kReadOnlyColor = 0x0000FF; // red
    static constexpr plat::forms::OleColor kWritableColor = 0xFF0000; // blue

    // The splash: database file (red when read-only), folder and table.
    static void ShowSplash(const QString& fileName, const QString& workDir, const QString& table,
                           bool readOnly);
    // A progress step: bar width and, when given, the status text, painted at once.
    static void Progress(int barWidth, const QString& status = {});
    // The about box of the main window's menu: the INI values, the number of program
    // starts and the user's picture (settings item 125), fitted by fitPicture when given.
    // Only shows the INI file's read-only value; the open database keeps its mode.
    static void ShowAbout(const QString& programStarts, int modal = plat::forms::vbModeless,
                          const std::function<void()>& fitPicture = {});

private:
    void load();
    void countdown();
};

} // namespace velmora
