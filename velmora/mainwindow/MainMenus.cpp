/*
 * Connects the main window's menu items to their actions, most of which open another window by
 * name or start a program. install binds the table of items once, and the handlers then get the
 * main window as their parameter. Windows are reached through window() and setOn(), by form,
 * control and property name, so these texts must match the designs. Settings and record sets come
 * from the shared state behind vm(), and some handlers change that state for the window they open.
 */
#include "velmora/mainwindow/MainMenus.h"
#include "velmora/settings/AboutBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Image.h"
#include "platform/system/Folders.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SettingsConversion.h"
#include "platform/system/Texts.h"
#include "platform/system/WinIni.h"
#include "velmora/core/IniFile.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/NotesBox.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/mainwindow/SidePages.h"
#include "velmora/settings/SettingsItems.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace velmora {

using namespace plat::forms;

namespace {

// Pairs a menu control with a plain function pointer, so a handler has to be static, take a
// Hauptmaske& and return nothing. Two rows lead straight into NotesBox.
const struct {
    const char* item;
    void (*handler)(Hauptmaske&);
} kItems[] = {
    {"menuauto", MainMenus::menuauto},         {"menusilabas", MainMenus::menusilabas},
    {"menuvalor", MainMenus::menuvalor},       {"menucalc", MainMenus::menucalc},
    {"progshow", MainMenus::progshow},         {"menuconfig", MainMenus::menuconfig},
    {"menuetqconf", MainMenus::menuetqconf},   {"menusenha", MainMenus::menusenha},
    {"menumaladata", MainMenus::menumaladata}, {"malaprint", MainMenus::malaprint},
    {"infoprint", MainMenus::infoprint},       {"confimp", MainMenus::confimp},
    {"Homepage", MainMenus::Homepage},         {"direitos", MainMenus::direitos},
    {"BemDruck", NotesBox::BermerkungDrucken}, {"printzusatzdaten", NotesBox::printExtraInformation},
};

const char* const kMakerSite = "https://www.velmora.example";

Form* window(Hauptmaske& hm, const char* name) {
    return hm.app().byName(QString::fromLatin1(name));
}

// Sets a property by name on a window whose class is not included here. A control that is not
// found is skipped silently, so a misspelt name shows up as a value that does not arrive.
void setOn(Form& w, const char* control, const char* property, const QVariant& value) {
    if (Control* c = w.control(QString::fromLatin1(control)))
        c->set(QString::fromLatin1(property), value);
}

// Brings a minimized window back; true when it was minimized.
bool restore(Form& w) {
    if (w.windowState() != vbMinimized)
        return false;
    w.setWindowState(vbNormal);
    return true;
}

} // namespace

void MainMenus::install(Hauptmaske& hm) {
    for (const auto& i : kItems) {
        // The pointer is copied for the lambda, which outlives the loop. The window is held by
        // reference and has to exist as long as its menu items can be clicked.
        auto handler = i.handler;
        hm.ctl<Control>(QString::fromLatin1(i.item)).onClick = [&hm, handler] { handler(hm); };
    }
}

void MainMenus::menuauto(Hauptmaske& hm) {
    // A minimized history window is only brought back, keeping the place it had. Stored bounds are
    // applied when it was not minimized.
    Form* history = window(hm, "replay");
    if (!history || restore(*history))
        return;
    const auto& s = vm().Settings;
    const auto top = plat::sys::SettingsConversion::toSingle(s[settings::item::HistoryTop]),
               left = plat::sys::SettingsConversion::toSingle(s[settings::item::HistoryLeft]);
    const auto height = plat::sys::SettingsConversion::toSingle(s[settings::item::HistoryHeight]),
               width = plat::sys::SettingsConversion::toSingle(s[settings::item::HistoryWidth]);
    // The bounds are taken as a set: if one of the four values cannot be read, the window keeps
    // its present place and size. fitToScreen comes after the move because the stored place may
    // not suit the present screen.
    if (top && left && height && width) {
        history->move(*left, *top, *width, *height);
        history->fitToScreen();
    }
    history->show();
}

void MainMenus::menusilabas(Hauptmaske& hm) {
    // The search is not opened while an entry is being edited.
    if (MainWindowMode::editOpen(hm))
        return;
    SidePages::HidePagesForPrint(hm);
    if (Form* search = window(hm, "search"))
        search->show();
}

// Reads the number at the start of a free text and ignores what follows. " -12,50 EUR" gives the
// sign "-", "12" and "50", joined to "12.50" and returned as -12.5. Point and comma both serve as
// the decimal sign, and ",5" gives 0.5. A text without leading digits, such as "abc", counts as 0.
double MainMenus::leadingValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?)\\s*(\\d*)(?:[.,](\\d*))?"));
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return 0;
    const double v = (m.captured(2) + QLatin1Char('.') + m.captured(3)).toDouble();
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

// Adds up the field "Texto" over the whole of AddressRs2. This moves the shared record set and
// leaves it at its end, so code that uses it afterwards must position it again. A null value adds
// 0 but is still counted as an entry.
void MainMenus::menuvalor(Hauptmaske& hm) {
    auto& rs = vm().AddressRs2;
    if (!rs.isOpen() || !rs.moveFirst())
        return;
    double sum = 0;
    int count = 0;
    while (!rs.eof()) {
        plat::db::Status error;
        const QVariant v = rs.value(QStringLiteral("Texto"), &error);
        if (!error)
            return;
        sum += leadingValue(v.isNull() ? QString() : v.toString());
        rs.moveNext();
        ++count;
    }
    hm.Label8.setCaption(QString::number(count) + QStringLiteral(" Einträge"));
    // The program's own decimal sign comes first; the one from win.ini is used when that is empty.
    QString sign = vm().DecimalSeparator;
    if (sign.isEmpty())
        sign = plat::sys::WinIni::decimalSign();
    MsgBox(QStringLiteral("Summe aller Einträge im Feld Wert \r") +
               plat::sys::Texts::format(sum, QStringLiteral("######0.00"), sign),
           vbOKOnly, hm.app().title());
}

QString MainMenus::calculatorPath() {
    return plat::sys::Folders::join(QCoreApplication::applicationDirPath(), QStringLiteral("zifra7"));
}

void MainMenus::menucalc(Hauptmaske&) {
    plat::sys::ProgramStarter::startProgram(calculatorPath());
}

void MainMenus::progshow(Hauptmaske& hm) {
    // The chosen program runs by its path; its text is never handed to a shell.
    Form* settingsWindow = window(hm, "config");
    // The path is read from the text box of the settings window, so a change typed there counts at
    // once. A missing window or box and a blank text all end in an empty path, and nothing is
    // started.
    const Control* box = settingsWindow ? settingsWindow->control(QStringLiteral("Text18")) : nullptr;
    const QString program = box ? box->get(QStringLiteral("Text")).toString().trimmed() : QString();
    if (!program.isEmpty())
        plat::sys::ProgramStarter::startProgram(program);
}

void MainMenus::menuconfig(Hauptmaske& hm) {
    SidePages::HidePagesForPrint(hm);
    Form* w = window(hm, "config");
    if (!w)
        return;
    // Centres the settings window on the main window. With a main window at top 1000 and height
    // 6000 and a settings window of height 2000, the top is 1000 + 3000 - 1000 = 3000.
    w->setTop(hm.top() + hm.height() / 2 - w->height() / 2);
    w->setLeft(hm.left() + hm.width() / 2 - w->width() / 2);
    w->show();
}

void MainMenus::menuetqconf(Hauptmaske& hm) {
    MainWindowMode::setStatus(hm, {});
    Form* labels = window(hm, "etiquet");
    if (!labels)
        return;
    // The number of the entry the window shows, wherever a search left the set.
    if (vm().AddressRs.isOpen())
        if (Control* number = labels->control(QStringLiteral("Label38"))) {
            number->set(QStringLiteral("Caption"), vm().Shown.text(QStringLiteral("Laufendenummer")));
            number->refresh();
        }
    // The sheet is shown before the label window, so that the label window is the last one to come
    // up.
    if (Form* sheet = window(hm, "form4"))
        sheet->show();
    labels->show();
}

void MainMenus::menusenha(Hauptmaske& hm) {
    // The mode is set before the dialog is fetched, so it already stands when the dialog is
    // prepared. The old text and the button are dealt with before show, because a modal show
    // returns only after the dialog has closed.
    vm().PasswordDialogMode = 1;
    Form* password = window(hm, "senha");
    if (!password)
        return;
    setOn(*password, "Text2", "Text", QString());
    setOn(*password, "SSCommand2", "Visible", false);
    password->show(vbModal);
}

void MainMenus::menumaladata(Hauptmaske& hm) {
    if (Form* birthdays = window(hm, "malasp")) {
        restore(*birthdays);
        birthdays->show();
    }
}

void MainMenus::malaprint(Hauptmaske& hm) {
    if (MsgBox(QStringLiteral("Aktuelle Einträge drucken ?"), vbYesNo + vbQuestion + vbDefaultButton1,
               QStringLiteral("Impressão da Mala direta")) == vbYes)
        MainWindowServices::call(MainWindowServices::current().PrintLabels);
}

void MainMenus::infoprint(Hauptmaske& hm) {
    SidePages::HidePagesForPrint(hm);
    Form* page = window(hm, "Form6");
    if (!page)
        return;
    restore(*page);
    using namespace settings::item;
    const auto& s = vm().Settings;
    // Only stored values are applied: before the page window was first closed the file holds
    // none, and the designed margins, zoom, factor and font stay.
    const auto stored = [&s](int n) { return !s[n].trimmed().isEmpty(); };
    // A stored text that cannot be read as a yes or no counts as off. The callers test stored()
    // first, so a missing value does not switch anything off.
    const auto flag = [&s](int n) { return plat::sys::SettingsConversion::toBoolean(s[n]).value_or(false); };
    // Halves go to the even neighbour, as the bars always took them.
    const auto tenfold = [&s](int n) {
        // The scroll bars count in whole tenths: "2.5" becomes 25. Rounding matters at the second
        // decimal: 1.25 gives 12.5 and so 12, while 1.75 gives 17.5 and so 18.
        return int(std::nearbyint(plat::sys::SettingsConversion::leadingNumber(s[n]) * 10));
    };
    // Text and scroll bar show the same quantity, so they are set together from one stored value;
    // setting one alone would leave them apart. Label3 and HScroll1 further down form the same
    // kind of pair.
    if (stored(InfoPageText2)) {
        setOn(*page, "Text2", "Text", s[InfoPageText2]);
        setOn(*page, "HScroll2", "Value", tenfold(InfoPageText2));
    }
    if (stored(InfoPageText3)) {
        setOn(*page, "Text3", "Text", s[InfoPageText3]);
        setOn(*page, "HScroll3", "Value", tenfold(InfoPageText3));
    }
    if (stored(InfoPageImpinf))
        setOn(*page, "impinf", "Value", flag(InfoPageImpinf));
    if (stored(InfoPageFontName))
        page->setFontName(s[InfoPageFontName]);
    if (auto size = plat::sys::SettingsConversion::toSingle(s[InfoPageFontSize]))
        page->setFontSize(*size);
    // The test asks whether the conversion gave a value, not whether that value is true, so a
    // stored "off" does switch bold off. Size and colour are likewise skipped when their text
    // cannot be converted.
    if (auto bold = plat::sys::SettingsConversion::toBoolean(s[InfoPageFontBold]))
        page->setFontBold(*bold);
    if (stored(InfoPageFontItalic))
        page->set(QStringLiteral("FontItalic"), flag(InfoPageFontItalic));
    if (auto colour = plat::sys::SettingsConversion::toLong(s[InfoPageColour]))
        page->setForeColor(*colour);
    if (stored(InfoPageLabel3)) {
        setOn(*page, "Label3", "Caption", s[InfoPageLabel3]);
        setOn(*page, "HScroll1", "Value", tenfold(InfoPageLabel3));
    }
    if (stored(InfoPageImpsoc))
        setOn(*page, "Impsoc", "Value", flag(InfoPageImpsoc));
    page->show();
}

void MainMenus::confimp(Hauptmaske& hm) {
    // Shows the spooler entry of win.ini's "windows" section beside the printer choice. It is read
    // before the dialog opens and is not read again afterwards.
    hm.ctl<Label>(QStringLiteral("Label7"))
        .setCaption(plat::sys::WinIni::value(QStringLiteral("windows"), QStringLiteral("spooler")));
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    dialog.showPrinterSetup();
}

QString MainMenus::printerChoiceHint() {
    return QStringLiteral(
        "Um in eine PDF-Datei zu drucken, wählen Sie unter „Drucken“ > „Drucker einstellen“ "
        "(bei „Eintrag drucken“ auch mit „Drucker E.“, bei den Etiketten mit F7) den "
        "Drucker „In PDF-Datei drucken“ und einen Dateinamen.");
}

void MainMenus::Homepage(Hauptmaske&) {
    plat::sys::ProgramStarter::openUrl(QString::fromLatin1(kMakerSite));
}

void MainMenus::direitos(Hauptmaske& hm) {
    Velmora& s = vm();
    QString starts;
    plat::sys::SeqFileReader::readFirstValue(
        plat::sys::Folders::join(s.WorkDir, QStringLiteral("session.txt")), starts);
    // s refers to the shared state, so section and file name are in place while the box is open
    // and stay so after it has closed.
    s.IniSection = QStringLiteral("Databases");
    s.IniFileName = QStringLiteral("VELMORA.INI");
    AboutBox::ShowAbout(starts, vbModal,
                        [] { MainWindowServices::call(MainWindowServices::current().FitSplashPicture); });
}

} // namespace velmora
