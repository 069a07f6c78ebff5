#include "orbendal/views/MainWindowViews.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/DayPicture.h"
#include "orbendal/views/Form4.h"
#include "orbendal/views/MainWindowLayout.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"

#include <QPainter>

#include <memory>

namespace orbendal {

using namespace plat::forms;

namespace {

const QChar CR(13);
const QChar TAB(9);

enum class Action { None, Exit, CancelEdit, Help, NewDay, Edit, OverallList, SearchDay, MonthList, Today };

struct KeyRow {
    int key;
    Action browse;
    Action edit;
};
// F7 and F12 stand in the help but have no action.
// clang-format off
constexpr KeyRow Keys[] = {
    {vbKeyEscape, Action::Exit, Action::CancelEdit},
    {vbKeyF1, Action::Help, Action::Help},
    {vbKeyF2, Action::NewDay, Action::None},
    {vbKeyF3, Action::Edit, Action::Edit},
    {vbKeyF5, Action::OverallList, Action::None},
    {vbKeyF6, Action::SearchDay, Action::None},
    {vbKeyF8, Action::MonthList, Action::None},
    {vbKeyF9, Action::Today, Action::None},
};

// Key help: key, then what it does ("" ends the edit-mode list after F3).
constexpr std::pair<const char*, const char*> HelpLines[] = {
    {" F3", "= Ändern / Speichern"},
    {" F5", "= Alle Daten"},
    {" F7", "= Telefon"},
    {" F8", "= Liste des aktuellen Monats"},
    {" F9", "= Gehe zu Heute"},
    {" F12", "= Velmora"},
};

struct MenuRow {
    int index;
    const char* hint;
};
constexpr MenuRow Menu[] = {
    {0, "Windows Fenster in die Taskleiste"},
    {1, "Programmeinstellungen "},
    {2, "Silben suchen"},
    {3, "Wert ermitteln"},
    {4, "Wertefelder öffnen / schliessen"},
    {9, ""}, // names what the next click does
};

// Fixed hints of the controls this subsystem adds.
constexpr std::pair<const char*, const char*> Hints[] = {
    {"Command3D10", "Liste des aktuellen Monats"},
    {"Command3D9", "Gesammtliste"},
    {"Image1", "Clicken... um Bild in Orginalgrösse zu sehen"},
    {"SortiertNach", "Ordem do banco de dados"},
    {"Druckbutton", "Aktuelle Seite Drucken / Drucker einstellen"},
    {"Panel3D3", ""},
};
// clang-format on

Application& app() {
    return Application::current();
}

void hint(Hauptmaske& w, const QString& text) {
    w.Panel3D3.setCaption(text);
}

// Shows a window of another subsystem by its name, when the program has it.
void showByName(const char* name) {
    const QString n = QString::fromLatin1(name);
    if (app().registry().byName(n))
        if (Form* f = app().byName(n))
            f->show();
}

void showMonthView(bool creation) {
    auto& v = app().get<mesviewer>();
    if (creation)
        v.setCreating(true);
    else
        v.Check3d1.setValue(1);
    v.show();
}

void run(Hauptmaske& w, Action a) {
    switch (a) {
    case Action::None:
        break;
    case Action::Exit:
        w.Command3D1.click();
        break;
    case Action::CancelEdit:
        w.AdresseAendernAbbruch.click();
        break;
    case Action::Help:
        MsgBox(MainWindowViews::helpText(w.editOpen()), vbOKOnly);
        break;
    case Action::NewDay:
        showMonthView(true);
        break;
    case Action::Edit:
        w.AdresseAendern.click();
        break;
    case Action::OverallList: {
        auto& list = app().get<mala>();
        // Loaded before the main window was shown, the list may still be empty; lines of
        // another day set (a file left since) are loaded anew.
        if (!list.showsDays())
            list.LoadOverallList();
        // A list whose days could not be read was told, and opens as no empty list.
        if (!list.unread())
            list.show();
        break;
    }
    case Action::SearchDay:
        showMonthView(false);
        break;
    case Action::MonthList:
        app().get<malasp>().show();
        break;
    case Action::Today:
        w.Command2.click();
        break;
    }
}

// Small drawn pictures for the buttons that show one (normal and highlighted).
QImage icon(const QString& glyph, bool highlighted) {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(highlighted ? QColor(0, 0, 128) : QColor(192, 192, 192));
    QPainter p(&img);
    p.setPen(highlighted ? Qt::white : Qt::black);
    p.drawRect(0, 0, 19, 19);
    p.drawText(img.rect(), Qt::AlignCenter, glyph);
    return img;
}

// The today button's pictures: an arrow ahead for a future day, back for a past one, and
// a dot for today.
enum class Heading { Ahead, Back, Here };
QImage dayPicture(Heading heading) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (heading) {
    case Heading::Ahead:
        p.setBrush(QColor(0, 160, 0));
        p.drawPolygon(QPolygonF({{2, 5}, {8, 5}, {8, 1}, {15, 8}, {8, 15}, {8, 11}, {2, 11}}));
        break;
    case Heading::Back:
        p.setBrush(QColor(128, 128, 128));
        p.drawPolygon(QPolygonF({{14, 5}, {8, 5}, {8, 1}, {1, 8}, {8, 15}, {8, 11}, {14, 11}}));
        break;
    case Heading::Here:
        p.setBrush(QColor(0, 0, 128));
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    return img;
}

void givePictures(Hauptmaske& w) {
    w.Image5.setPicture(dayPicture(Heading::Ahead));
    w.Image6.setPicture(dayPicture(Heading::Back));
    w.Image7.setPicture(dayPicture(Heading::Here));
    w.Command2.setPicture(w.Image7.picture()); // its design caption is "Heute"
    w.Image17.setPicture(icon(QStringLiteral("▢"), false));
    w.Image16.setPicture(icon(QStringLiteral("▢"), true));
    w.Image18.setPicture(icon(QStringLiteral("▭"), false));
    w.Image19.setPicture(icon(QStringLiteral("▭"), true));
    w.Image2.setPicture(icon(QStringLiteral("T"), false));
    w.Image3.setPicture(icon(QStringLiteral("T"), true));
    w.Bildcalendario.setPicture(icon(QStringLiteral("31"), false));
    w.Bildbild.setPicture(icon(QStringLiteral("B"), false));
    w.Image11.setPicture(w.Image17.picture());
    w.Image12.setPicture(w.Image18.picture());
}

void monthListButton(Hauptmaske& w) {
    auto& list = app().get<malasp>();
    if (list.windowState() == vbMinimized) {
        list.setWindowState(vbNormal);
        PlannerSound::PlayClickSound();
        return;
    }
    // A list emptied by a leave is filled now, the next file free again.
    list.followDays();
    // The line of the day shown, by the number the main window shows: no read of the set.
    DayLists::selectShownIn(list.Schnelleauswahlliste);
    list.show();
    PlannerSound::PlayClickSound();
    (void)w;
}

void overallListButton() {
    auto& list = app().get<mala>();
    if (list.isShown()) {
        list.hide();
        return;
    }
    list.LoadOverallList();
    // A list whose days could not be read was told, and opens as no empty list.
    if (!list.unread())
        list.show();
}

// The shown day changed: lists, viewer and month overview follow it.
void entryShown(Hauptmaske&) {
    auto* overall = app().peek<mala>();
    if (!overall || !overall->printing()) {
        DayLists::followShown();
        // A day without a picture sets the viewer's size, which makes it (hidden).
        if (app().get<Hauptmaske>().Feld(3).text().isEmpty())
            app().get<Form4>().follow();
        else if (auto* viewer = app().peek<Form4>())
            viewer->follow();
    }
    if (auto* v = app().peek<mesviewer>(); v && v->isShown())
        v->show();
}

void editOpened(Hauptmaske& w, bool open) {
    if (open)
        MainWindowLayout::ShowPictureIcon(w);
    else
        MainWindowLayout::ShowCalendarIcon(w);
    DayLists::lockShown(open);
}

} // namespace

QString MainWindowViews::helpText(bool editing) {
    QString text = (editing ? QStringLiteral(" Tastenbelegung") : QStringLiteral(" Tastaturbelegung ")) + CR +
                   QStringLiteral(" ") + CR;
    for (const auto& [key, what] : HelpLines) {
        text += QString::fromUtf8(key) + TAB + QString::fromUtf8(what) + CR;
        if (editing)
            break;
    }
    return text;
}

void MainWindowViews::keyDown(Hauptmaske& w, int& key) {
    for (const KeyRow& k : Keys)
        if (k.key == key) {
            const Action a = w.editOpen() ? k.edit : k.browse;
            key = 0;
            run(w, a);
            return;
        }
}

void MainWindowViews::menuClicked(Hauptmaske& w, int index) {
    switch (index) {
    case 0:
        if (auto* about = &app().get<AboutBox>()) {
            if (Control* name = about->control(QStringLiteral("Label3")))
                name->setForeColor(w.Panel3D2.backColor());
            about->Aboutlabel(0).setCaption(om().PlannerWorkDir);
            about->Aboutlabel(1).setCaption(om().PlannerDbFileName);
            about->Aboutlabel(4).setCaption(om().DayTableName);
            about->show();
        }
        break;
    case 1:
        if (app().registry().byName(QStringLiteral("Styles"))) {
            Form* styles = app().byName(QStringLiteral("Styles"));
            if (styles->windowState() != vbMinimized)
                styles->hide();
            else
                styles->setWindowState(vbNormal);
            styles->setTop(w.top() + w.height() / 2 - styles->height() / 2);
            styles->setLeft(w.left() + w.width() / 2 - styles->width() / 2);
            styles->show();
        }
        break;
    case 2:
        showByName("search");
        break;
    case 3:
        showByName("Form2");
        break;
    case 4:
        w.Command1.click();
        break;
    case 9:
        w.menubotao(9).setPicture(w.Panel3D5.visible() ? w.Image2.picture() : w.Image3.picture());
        return; // the type panel's own handler follows and plays the sound
    }
    PlannerSound::PlayClickSound();
}

void MainWindowViews::install(Hauptmaske& w) {
    givePictures(w);
    MainWindowLayout::ShowCalendarIcon(w);
    // The month overview is there, hidden, from the start: its timer follows the shown day.
    auto load = w.onLoad;
    w.onLoad = [load, &w] {
        if (load)
            load();
        if (app().ended())
            return;
        // The rows of extra fields run on under the hint line while they are closed.
        w.Panel3D3.zOrder(0);
        app().get<mesviewer>();
    };
    w.onResize = [&w] { MainWindowLayout::resize(w); };
    w.onKeyDown = [&w](int& KeyCode, int) { keyDown(w, KeyCode); };
    // Closing the main window ends the program, whatever else is open; an open edit is
    // not thrown away without a question.
    auto userClose = std::make_shared<bool>(false);
    w.onQueryUnload = [userClose](int& Cancel, int UnloadMode) {
        *userClose = UnloadMode != vbFormCode;
        if (*userClose && !PlannerExit::mayLeaveFile()) {
            Cancel = 1;
            *userClose = false;
        }
    };
    w.onUnload = [userClose](int&) {
        PlannerSound::PlayFormClickSound();
        // The file is left first, as every other way out leaves it: work running on it (a
        // print, a search) stops and says so.
        if (*userClose) {
            om().leaveFile();
            app().end();
        }
    };
    w.Command1.onClick = [&w] { MainWindowLayout::toggleFields(w); };
    w.Command3.onClick = [&w] { MainWindowLayout::showAllFields(w); };
    w.Command1.onMouseMove = [&w](int, int, double, double) {
        hint(w, w.Command1.caption() == QLatin1String("E")
                    ? QStringLiteral("Zusatzfelder 1 a 12 sichtbar")
                    : QStringLiteral("Zusatzfelder 1 a 12 unsichtbar"));
    };

    // The type panel's button keeps its own handler; the picture swap comes first.
    auto typePanel = w.menubotao(9).onClick;
    for (const MenuRow& m : Menu) {
        auto& b = w.menubotao(m.index);
        const int index = m.index;
        if (index == 9)
            b.onClick = [&w, typePanel] {
                menuClicked(w, 9);
                if (typePanel)
                    typePanel();
            };
        else
            b.onClick = [&w, index] { menuClicked(w, index); };
        const QString text = QString::fromUtf8(m.hint);
        b.onMouseMove = [&w, index, text](int, int, double, double) {
            MainWindowLayout::imgorg(w);
            if (index == 9)
                hint(w, w.Panel3D5.visible() ? QStringLiteral("Typenänderung ausblenden")
                                             : QStringLiteral("Namen der Typen ändern"));
            else
                hint(w, text);
        };
    }
    for (const auto& [name, text] : Hints) {
        const QString t = QString::fromUtf8(text);
        w.control(QString::fromLatin1(name))->onMouseMove = [&w, t](int, int, double, double) { hint(w, t); };
    }
    w.onMouseMove = [&w](int, int, double, double) {
        hint(w, QString());
        MainWindowLayout::imgorg(w);
    };
    w.Panel3D5.onMouseMove = [&w](int, int, double, double) { MainWindowLayout::imgorg(w); };
    WindowDrag::install(w, w.Panel3D2);
    auto drag = w.Panel3D2.onMouseMove;
    w.Panel3D2.onMouseMove = [&w, drag](int Button, int Shift, double X, double Y) {
        MainWindowLayout::imgorg(w);
        hint(w, QStringLiteral("Mouse-button gedrückt halten und Programmfenster verschieben"));
        if (drag)
            drag(Button, Shift, X, Y);
    };

    w.Command3D10.onClick = [&w] { monthListButton(w); };
    w.Command3D9.onClick = [] { overallListButton(); };
    w.desenho.onClick = [&w] { DayPicture::desenhoClicked(w); };
    w.desenho.onMouseMove = [&w](int, int, double, double) {
        hint(w, w.editOpen() ? QStringLiteral("Bild für den aktuellen Tag aussuchen")
                             : QStringLiteral("Tageskalender"));
    };
    w.Druckbutton.onClick = [] {
        showByName("Form6");
        PlannerSound::PlayClickSound();
    };
    // The right button opens the page window as well, without the click sound.
    w.Druckbutton.onMouseDown = [](int Button, int, double, double) {
        if (Button == vbRightButton)
            showByName("Form6");
    };
    w.Image1.onClick = [] { app().get<Form4>().open(); };
    w.Image11.onClick = [&w] { DayPicture::fillScreen(w); };
    w.Image12.onClick = [&w] { DayPicture::restoreWindow(w); };
    w.Image11.onMouseMove = [&w](int, int, double, double) {
        hint(w, QStringLiteral("Maximizar janela"));
        w.Image11.setPicture(w.Image16.picture());
    };
    w.Image12.onMouseMove = [&w](int, int, double, double) {
        hint(w, QStringLiteral("Variable Grösse"));
        w.Image12.setPicture(w.Image19.picture());
    };

    w.views.entryShown = [&w] { entryShown(w); };
    w.views.editOpened = [&w](bool open) { editOpened(w, open); };
    w.views.daysChanged = [](bool deleted) { DayLists::reloadShown(deleted); };
    // The file may have been left or another taken up.
    w.views.fileCheckChanged = [] { DayLists::followDays(); };
}

} // namespace orbendal
