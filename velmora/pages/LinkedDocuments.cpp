/*
 * Connects the document boxes, their buttons and the media player of the main window. The install
 * call creates one State and shares it among the handlers through a shared_ptr, so the player
 * position and the saved colours outlive that call. A click on an init button chooses a file
 * during an edit and otherwise starts the document of its box. That start and a click in a box
 * both set the position from which playback goes on, and the player adds one to it before it
 * plays.
 */
#include "velmora/pages/LinkedDocuments.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Timer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/print/Surface.h"
#include "platform/system/Folders.h"
#include "platform/system/ProgramStarter.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/pages/IniExtensions.h"
#include "velmora/pages/PageTexts.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/Options.h"

#include <QFileInfo>
#include <QVideoWidget>
#include <memory>

namespace velmora {

using namespace plat::forms;
using State = LinkedDocuments::State;

namespace {

// Box numbers run from 1 up to this value, and the database columns PROG1 and onwards carry the
// same numbers.
constexpr int kBoxes = 20;

Label& label(Hauptmaske& hm, const char* name) {
    return hm.ctl<Label>(QString::fromLatin1(name));
}

// A number as the hints write it: with the blank of its sign.
QString withBlank(qint64 n) {
    // 5 becomes " 5" and -5 stays "-5".
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

// An empty or non-numeric setting gives no colour rather than 0, which would paint the boxes
// black.
std::optional<OleColor> colourSetting(int item) {
    bool ok = false;
    const qint64 v = vm().Settings[size_t(item)].trimmed().toLongLong(&ok);
    return ok ? std::optional<OleColor>(v) : std::nullopt;
}

// All boxes in the entry colours, then box k (when given) highlighted.
void colourBoxes(Hauptmaske& hm, int highlighted = 0) {
    if (auto back = colourSetting(90))
        for (int i = 1; i <= kBoxes; ++i)
            hm.prog(i).setBackColor(*back);
    if (auto fore = colourSetting(91))
        for (int i = 1; i <= kBoxes; ++i)
            hm.prog(i).setForeColor(*fore);
    // Painted last, since the loops above would overwrite it. The box highlighted before falls
    // back to the entry colours where settings 90 and 91 hold numbers. The default 0 highlights
    // none.
    if (highlighted >= 1 && highlighted <= kBoxes) {
        hm.prog(highlighted).setBackColor(RGB(0, 0, 0));
        hm.prog(highlighted).setForeColor(RGB(0, 255, 255));
    }
}

// Counts passes through the event loop, not a length of time. Other handlers can run meanwhile, so
// PlayPosition may have changed when it returns.
void waitDoEvents(Hauptmaske& hm, int count) {
    for (int i = 0; i < count; ++i)
        hm.app().doEvents();
}

void chooseDocument(Hauptmaske& hm, int k) {
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    CommonDialogState& d = dialog.state();
    const QString path = hm.prog(k).text();
    d.fileName = path;
    if (!path.isEmpty()) {
        const auto folder = FolderBeforeLastSeparator(path);
        if (!folder)
            return;
        d.initDir = *folder;
    } else if (k >= 2) {
        // With box 4 empty and "/docs/a.txt" in box 3, the dialog opens in "/docs"; if box 3 gives
        // no folder either, it opens in the working folder.
        d.initDir = FolderBeforeLastSeparator(hm.prog(k - 1).text()).value_or(vm().WorkDir);
    }
    d.dialogTitle.clear();
    d.filter = QStringLiteral(
        "Dokumente (*.doc)|*.doc|Write(*.wri)|*.wri|Notepad(*.txt)|*.txt|Coreldrw(*.cdr)|*.cdr|"
        "Tabelle (*.xls)|*.xls|Visual Basic (*.mak)|*.mak|Autocad (*.dwg)|*.dwg|"
        "Paintbrush (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*|");
    // Filters count from 1, so 9 is the last pair, "Alle Dateien", and files of other types show
    // from the start.
    d.filterIndex = 9;
    d.flags = 4; // no read-only box
    if (dialog.showOpen())
        hm.prog(k).setText(dialog.fileName());
}

void openDocument(Hauptmaske& hm, State& st, int k) {
    // Written before the mode is looked at, because registerProgram later reads the box number
    // back from this caption.
    label(hm, "Curindex").setCaption(QString::number(k));
    if (MainWindowMode::editOpen(hm)) {
        chooseDocument(hm, k);
        return;
    }
    // The document the entry names as the file holds it now, not what the box showed.
    if (!MainWindowServices::shownEntryNowOutsideInput())
        return;
    colourBoxes(hm, k);
    // Since playNext adds one first, "Play" goes on with box k + 1 after this.
    st.PlayPosition = k;
    // Emptied before the check for an empty box; otherwise the labels would still name the program
    // and command line of the document started before.
    label(hm, "progLabel2").setCaption(QString());
    label(hm, "progLabel4").setCaption(QString());
    if (hm.prog(k).text().isEmpty())
        return;
    IniExtensions::StartWithRegisteredProgram(hm.prog(k).text(), &label(hm, "progLabel2"),
                                              &label(hm, "progLabel4"));
}

// Cuts a text longer than its column and says so for two seconds.
void lengthLimit(Hauptmaske& hm, int k) {
    auto& rs = vm().AddressRs;
    if (!rs.isOpen())
        return;
    // The limit is the size of the column PROGk in the open recordset. A size of 0 or less is
    // taken as no limit.
    const int size = rs.field(QStringLiteral("PROG%1").arg(k)).size();
    TextBox& box = hm.prog(k);
    if (size <= 0 || box.text().size() <= size)
        return;
    // With a column of 50, a text of 53 characters loses its last three and the caret goes behind
    // the fiftieth. Should this raise onChange again, the shortened text passes the check above
    // and nothing more happens.
    box.setText(box.text().left(size));
    box.setSelStart(size);
    box.setFocus();
    auto& notice = hm.app().get<Message>();
    notice.label1.setForeColor(RGB(255, 0, 0));
    notice.label1.setCaption(QStringLiteral("Dieses Feld verfügt über maximal ") + withBlank(size) +
                             QStringLiteral(" Zeichen"));
    notice.Timer1.setInterval(2000);
    notice.show();
    notice.refresh();
}

bool editMode() {
    return vm().EditMode != 0;
}

// The colours are kept as text, so before the first save they are empty, do not convert, and leave
// the box as it is.
void restoreColours(TextBox& box, const State& st) {
    bool ok = false;
    const qint64 back = st.SavedBackColor.toLongLong(&ok);
    if (ok)
        box.setBackColor(back);
    const qint64 fore = st.SavedForeColor.toLongLong(&ok);
    if (ok)
        box.setForeColor(fore);
}

void gotFocus(Hauptmaske& hm, State& st, int k) {
    label(hm, "Curindex").setCaption(QString::number(k));
    hm.ctl<Label>(QStringLiteral("Label10")).setCaption(QStringLiteral("Prog") + withBlank(k));
    TextBox& box = hm.prog(k);
    if (!editMode()) {
        // Outside an edit nothing can be typed here: the focus goes on to the edit button.
        if (OptionChecked(QStringLiteral("SSCheck4")))
            MainWindowServices::call(MainWindowServices::current().playsomeditar);
        hm.AdresseAendern.setFocus();
        return;
    }
    // Saved before the box is repainted, or lostFocus would put back black on white instead of the
    // box's own colours. One saved pair serves all boxes, as one box at a time has the focus.
    st.SavedBackColor = QString::number(box.backColor());
    st.SavedForeColor = QString::number(box.foreColor());
    if (OptionChecked(QStringLiteral("Check3D10"))) {
        box.setBackColor(RGB(255, 255, 255));
        box.setForeColor(RGB(0, 0, 0));
    }
    if (OptionChecked(QStringLiteral("Check3D12")))
        box.setSelStart(int(box.text().size()));
}

// During an edit the colours are put back just when Check3D10 is on, as gotFocus repaints under
// the same option. Outside an edit the option is not asked, and the focus goes to the edit button
// as in gotFocus.
void lostFocus(Hauptmaske& hm, const State& st, int k) {
    if (!editMode()) {
        restoreColours(hm.prog(k), st);
        hm.AdresseAendern.setFocus();
    } else if (OptionChecked(QStringLiteral("Check3D10"))) {
        restoreColours(hm.prog(k), st);
    }
}

void registerProgram(Hauptmaske& hm) {
    // A caption that is empty or no number converts to 0, which the range check turns away, so
    // nothing is registered until a box has been chosen.
    const int k = label(hm, "Curindex").caption().toInt();
    if (k < 1 || k > kBoxes)
        return;
    const QString path = hm.prog(k).text();
    MsgBox(QStringLiteral("Zu verknüpfende Datei ") + path + withBlank(k), vbOKOnly, hm.app().title());
    IniExtensions::RegisterProgramForExtension(hm, path,
                                               QStringLiteral("Programm zur verknüpfung auswählen"));
}

// The text before the last separator of document 1, "" when it has none.
QString folderOfFirst(Hauptmaske& hm) {
    const QString path = hm.prog(1).text();
    // Unlike FolderBeforeLastSeparator, this takes a closing separator into account: "/home/docs/"
    // gives "/home/docs" here and "/home" there.
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return at < 0 ? QString() : path.left(at);
}

void explorer(Hauptmaske& hm) {
    const QString folder = hm.prog(1).text().isEmpty() ? vm().WorkDir : folderOfFirst(hm);
    plat::sys::ProgramStarter::openFolder(folder);
}

void documentHint(Hauptmaske& hm, int k) {
    // The disk is asked with the normalized path, while the hint shows the name as the box holds
    // it. When there is no such file, the status line keeps its text.
    const QFileInfo file(plat::sys::Folders::normalize(hm.prog(k).text()));
    if (hm.prog(k).text().isEmpty() || !file.isFile())
        return;
    MainWindowMode::setStatus(hm, QStringLiteral("Datei: ") + hm.prog(k).text() + QStringLiteral("   ") +
                                      withBlank(file.size()) + QStringLiteral(" bytes"));
}

// --- the player

void playNext(Hauptmaske& hm, State& st) {
    st.player->stop();
    waitDoEvents(hm, 100);
    // Position 3 plays box 4. Past box 20 the position returns to 0 and nothing plays, so the next
    // call begins with box 1. An empty box ends the call as well but keeps the new position, so
    // another call moves past it.
    st.PlayPosition += 1;
    if (st.PlayPosition > kBoxes) {
        st.PlayPosition = 0;
        return;
    }
    colourBoxes(hm, st.PlayPosition);
    const QString path = hm.prog(st.PlayPosition).text();
    if (path.isEmpty())
        return;
    hm.Picture2.cls();
    hm.Picture2.setVisible(true);
    hm.Picture2.surface().print({QStringLiteral("Reproduktion")});
    // One player serves all boxes, so the file of the previous box is closed before the next is
    // opened.
    st.player->close();
    waitDoEvents(hm, 100);
    st.player->open(plat::sys::Folders::normalize(path));
    hm.Picture2.setFocus();
    waitDoEvents(hm, 100);
    if (!plat::media::MediaPlayer::isRecording()) {
        // The video plays inside the display box.
        auto* video = hm.Picture2.widget()->findChild<QVideoWidget*>();
        // The video widget is made once and found again among the children of Picture2, which as
        // its Qt parent also deletes it.
        if (!video) {
            video = new QVideoWidget(hm.Picture2.widget());
            // Lets mouse clicks through to Picture2, whose click handler hides the display; the
            // video would otherwise swallow them.
            video->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Repeated for each playback, since the box may have another size than when the widget was
        // made.
        video->setGeometry(hm.Picture2.widget()->rect());
        video->show();
        st.player->setVideoOutput(video);
    }
    st.player->play();
}

// PlayPosition is kept, so "Play" afterwards goes on with the following box. Without a box number,
// colourBoxes just takes the highlight away.
void stopPlayer(Hauptmaske& hm, State& st) {
    st.player->stop();
    hm.Picture2.setVisible(false);
    colourBoxes(hm);
}

} // namespace

void LinkedDocuments::install(Hauptmaske& hm) {
    auto st = std::make_shared<State>();
    // State holds a plain pointer and does not free the player, so the end of the last handler
    // that shares the State leaves the player alone.
    st->player = new plat::media::MediaPlayer(&hm);
    // Gives code outside this panel a way to the player. "Stop" is the one command it acts on, and
    // unlike stopPlayer it leaves the display and the box colours alone.
    hm.mediaPlayer = [st, &hm](const QString& command) {
        if (command == QLatin1String("Stop"))
            st->player->stop();
    };
    // With hm as the context object, Qt drops the connection when the window is destroyed, so the
    // lambda cannot run on a dead reference.
    QObject::connect(st->player, &plat::media::MediaPlayer::done, &hm, [&hm] {
        for (int i = 1; i <= kBoxes; ++i)
            hm.prog(i).setBackColor(RGB(255, 255, 255));
    });
    QObject::connect(st->player, &plat::media::MediaPlayer::playCompleted, &hm,
                     [&hm] { MsgBox(QStringLiteral("Playcompleted"), vbOKOnly, hm.app().title()); });

    for (int k = 1; k <= kBoxes; ++k) {
        hm.ctl<Control>(QStringLiteral("init"), k).onClick = [&hm, st, k] { openDocument(hm, *st, k); };
        hm.ctl<Control>(QStringLiteral("init"), k).onMouseMove = [&hm, k](int, int, double, double) {
            MainWindowMode::setStatus(hm, QStringLiteral("Verknüpfung aktivieren: ") + hm.prog(k).text());
        };
        TextBox& box = hm.prog(k);
        // One below k, because playNext adds one: a click in box 5 sets 4, and the next playback
        // is box 5. A double click outside an edit relies on the click before it having set this.
        box.onClick = [st, k] { st->PlayPosition = k - 1; };
        box.onDblClick = [&hm, st, k] {
            if (MainWindowMode::editOpen(hm))
                chooseDocument(hm, k);
            else
                playNext(hm, *st);
        };
        box.onChange = [&hm, k] { lengthLimit(hm, k); };
        box.onGotFocus = [&hm, st, k] { gotFocus(hm, *st, k); };
        box.onLostFocus = [&hm, st, k] { lostFocus(hm, *st, k); };
        box.onMouseMove = [&hm, k](int, int, double, double) { documentHint(hm, k); };
    }
    Control& associate = hm.ctl<Control>(QStringLiteral("AssociarComOP"));
    associate.onClick = [&hm] { registerProgram(hm); };
    associate.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Dateinummer ") + label(hm, "Curindex").caption() +
                                          QStringLiteral(" verknüpfen mit einem Programm"));
    };
    Control& explorerButton = hm.ctl<Control>(QStringLiteral("SSCommand13"));
    explorerButton.onClick = [&hm] { explorer(hm); };
    explorerButton.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Windows Explorer im Verzeichniss starten: ") +
                                          folderOfFirst(hm));
    };
    hm.Label12.onClick = [&hm] { hm.Command3D2.click(); };

    Control& play = hm.ctl<Control>(QStringLiteral("Command7"));
    play.onClick = [&hm, st] { playNext(hm, *st); };
    play.onMouseMove = [&hm, st](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Dateinummer ") + withBlank(st->PlayPosition + 1) +
                                          QStringLiteral(" abspielen"));
    };
    Control& stop = hm.ctl<Control>(QStringLiteral("Command8"));
    stop.onClick = [&hm, st] { stopPlayer(hm, *st); };
    stop.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("MCI32 player stoppen"));
    };
    // Hides the display without stopping the player. The whole of Text1 is selected, so the next
    // typing replaces it.
    hm.Picture2.onClick = [&hm] {
        hm.Picture2.setVisible(false);
        hm.Text1.setSelStart(0);
        hm.Text1.setSelLength(int(hm.Text1.text().size()));
        hm.Text1.setFocus();
    };
}

} // namespace velmora
