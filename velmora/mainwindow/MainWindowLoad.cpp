/*
 * Carries the stored settings into the windows at start-up. The settings are numbered texts in
 * vm().Settings; a Loader fills them from velmora.cfg, or from the windows themselves on a first
 * start, and then walks through ten phases that convert items and set them on controls addressed
 * by window, control and property name. An item that cannot be converted or set is passed over, so
 * one bad value does not stop the load. On the way the address records are reopened in the stored
 * sort order, and the splash shows the progress while it is loaded. Reading must come first
 * because the phases work from the items, and unloading the splash belongs at the end.
 */
#include "velmora/mainwindow/MainWindowLoad.h"

#include "platform/forms/Application.h"
#include "platform/forms/ControlAccess.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menu.h"
#include "platform/system/Folders.h"
#include "platform/system/SettingsConversion.h"
#include "platform/system/WinIni.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/settings/SettingsFile.h"
#include "velmora/settings/SettingsItems.h"

#include <QVariant>
#include <optional>
#include <utility>

namespace velmora {

using plat::forms::ControlRef;
using settings::Encoding;
namespace item = settings::item;

// Width of the splash bar and text for each phase. The bar starts at 1000 and 1500 before the
// first phase and reaches 7000 in finish(), so the widths here must keep rising between these.
const MainWindowLoad::Phase MainWindowLoad::kPhases[10] = {
    {2000, "Persönliche Einstellungen werden geladen..."},
    {2500, "Allgemeine Einstellungen werden geladen..."},
    {3000, "Etiketteneinstellungen werden geladen..."},
    {3500, "Einstellungen des Typ..."},
    {4000, "Texteinstellungen werden geladen..."},
    {4500, "Positionierung wird geladen..."},
    {5000, "Farben werden geladen..."},
    {5500, "Schriftarten werden geladen..."},
    {6000, "Listenabstände werden geladen..."},
    {6500, "Alle Einstellungen wurden geladen."},
};

namespace {

// Sort positions 1..25 and their fields; 18 and 19 have none.
const char* const kSortFields[26] = {
    "",        "Schluessel", "Titel", "Firma", "Departament", "Nachname",       "Vorname",      "Strasse",
    "Staat",   "Stadteil",   "PLZ",   "Stadt", "Landescod",   "Land",           "Geburtstag",   "Telefon",
    "Telefax", "Celphone",   "",      "",      "Typ",         "Laufendenummer", "BankLeitZahl", "Kontonummer",
    "Bank",    "Telex"};

// The fixed captions of the start-up set; the others keep the caption file's texts.
const struct {
    // Index of the beschreibung caption; 3 and the numbers from 16 on are left out on purpose of
    // the rule above.
    int index;
    const char* caption;
} kFixedCaptions[] = {{0, "Schluessel:"},  {1, "Titel:"},    {2, "Firma:"},      {4, "Nachname:"},
                      {5, "Vorname:"},     {6, "Strasse:"},  {7, "Staat:"},      {8, "Stadteil:"},
                      {9, "PLZ:"},         {10, "Stadt:"},   {11, "Landescod:"}, {12, "Land:"},
                      {13, "Geburtstag:"}, {14, "Telefon:"}, {15, "Telefax:"}};

// Regional values of win.ini and the labels that keep them.
const struct {
    const char* section;
    const char* key;
    const char* label;
} kRegional[] = {{"Intl", "sDecimal", "Label6"},
                 {"Intl", "sThousand", "Label4"},
                 {"Intl", "sDate", "Label2"},
                 {"Intl", "sShortDate", "Label3"},
                 {"windows", "spooler", "Label7"}};

constexpr int kWhite = 0xFFFFFF;

ControlRef main(const QString& control, int index = -1) {
    return ControlRef{QStringLiteral("Hauptmaske"), control, index};
}

ControlRef at(const char* window, const char* control = "") {
    return ControlRef::parse(QString::fromLatin1(window), QString::fromLatin1(control));
}

// Does one load and is then dropped. It holds references, not copies: a change to s_ changes the
// program's own settings, and the window and the access object must outlive it.
class Loader {
public:
    Loader(Hauptmaske& hm, plat::forms::ControlAccess& access) : hm_(hm), ax_(access), s_(vm().Settings) {}

    void run();

private:
    // A conversion or a refusal skips this one assignment; the load goes on. True when
    // the value went in.
    bool to(int n, const ControlRef& ref, const char* property, Encoding e) {
        // Without a settings file the label layout keeps its initial values: empty items
        // would leave a sheet of zero-sized labels without text.
        if (!settingsRead_ && ref.window == QLatin1String("etiquet"))
            return false;
        // An item without a usable value stops at v, so the control keeps what it had.
        const auto v = settings::controlValue(s_[n], e);
        return v && ax_.set(ref, QString::fromLatin1(property), *v);
    }
    // Unlike to(), this has no conversion that can fail: whatever number is found in the text is
    // set, and a refusal by the control is not reported.
    void value(int n, const ControlRef& ref, const char* property) {
        ax_.set(ref, QString::fromLatin1(property), plat::sys::SettingsConversion::leadingNumber(s_[n]));
    }
    // Items whose control is the one the settings writer reads them from.
    void items(std::initializer_list<int> numbers) {
        for (int n : numbers) {
            const settings::SettingsItem& item = settings::settingsItems()[n];
            // Numbers whose item has another source are skipped, so a range may run across them.
            // Those items are set by name elsewhere in the phases if they are needed.
            if (item.source == settings::Source::Control)
                to(n, item.control, item.property.toLatin1().constData(), item.encoding);
        }
    }
    // Both ends are included: range(32, 36) covers five items.
    void range(int first, int last) {
        for (int n = first; n <= last; ++n)
            items({n});
    }
    // The progress goes to the splash while start-up shows it; the load never opens it.
    bool splash() const { return hm_.app().loadedByName(QStringLiteral("AboutBox")) != nullptr; }
    // Phases count from 1, the table from 0: phase(1) shows kPhases[0]. The repaint brings the new
    // text onto the screen while the load is still running.
    void phase(int i) {
        if (!splash())
            return;
        const MainWindowLoad::Phase& p = MainWindowLoad::kPhases[i - 1];
        bar(p.width);
        ax_.set(at("AboutBox", "Label6"), QStringLiteral("Caption"), QString::fromUtf8(p.text));
        ax_.repaint(at("AboutBox", "Label6"));
    }
    void bar(int width) {
        if (splash())
            ax_.set(at("AboutBox", "Label5"), QStringLiteral("Width"), width);
    }
    // Font and colours of items 90, 91, 121 to 124 on one box, in the given order.
    void boxFont(const ControlRef& box) {
        to(item::FieldFontName, box, "FontName", Encoding::Text);
        value(item::FieldFontSize, box, "FontSize");
        to(item::FieldFontBold, box, "FontBold", Encoding::Boolean);
        to(item::FieldFontItalic, box, "FontItalic", Encoding::Boolean);
    }

    void regional();
    void readSettings();
    void generalOptions();
    void labelLayout();
    void entryTypes();
    void sortOrder();
    void position();
    void colours();
    void sizeFontsPicture();
    void finish();

    Hauptmaske& hm_;
    plat::forms::ControlAccess& ax_;
    std::array<QString, 201>& s_;
    // False when the items were taken from the windows instead of the file. Then the label window
    // is left alone and neither the main nor the history window is fitted to the screen.
    bool settingsRead_ = true;
    bool mainPlaced_ = false; // the items gave the main window's place
};

// The order is part of the result: readSettings() fills the items that the phases use, and
// position() must run before sizeFontsPicture(), which asks mainPlaced_.
void Loader::run() {
    bar(1000);
    regional();
    bar(1500);
    readSettings();
    // Comes after readSettings(), since a first start takes its items from the windows there.
    // Form3 is used again by sortOrder(), which unloads it itself.
    for (const char* w : {"Message", "mala", "malasp", "Schnellsuchen", "Form3"})
        ax_.unload(QString::fromLatin1(w));
    phase(1);
    // The image is hidden before the new picture goes in, and the fitting service runs after the
    // load because it needs the picture to be there.
    if (!s_[item::Picture].isEmpty() && splash()) {
        ax_.set(at("AboutBox", "Image3"), QStringLiteral("Visible"), false);
        ax_.loadPicture(at("AboutBox", "Image3"), s_[item::Picture]);
        MainWindowServices::call(MainWindowServices::current().FitSplashPicture);
    }
    phase(2);
    generalOptions();
    phase(3);
    labelLayout();
    phase(4);
    entryTypes();
    phase(5);
    sortOrder();
    phase(6);
    position();
    phase(7);
    colours();
    phase(8);
    sizeFontsPicture();
    phase(9);
    const char* spacing[] = {"Text12", "Text13", "Text14"};
    // Fills in a default for empty items alone: with "15", "" and "30" just Text13 is set, to
    // "20".
    for (int i = 0; i < 3; ++i)
        if (s_[item::ColumnWidths + i].isEmpty())
            ax_.set(at("config", spacing[i]), QStringLiteral("Text"), QStringLiteral("20"));
    phase(10);
    finish();
}

void Loader::regional() {
    for (const auto& r : kRegional) {
        const QString v =
            plat::sys::WinIni::value(QString::fromLatin1(r.section), QString::fromLatin1(r.key));
        hm_.ctl<plat::forms::Label>(QString::fromLatin1(r.label)).setCaption(v);
    }
    // The separator is taken from the label that the loop has just filled, so it must stay after
    // the loop.
    vm().DecimalSeparator = hm_.ctl<plat::forms::Label>(QStringLiteral("Label6")).caption();
}

// Leaves s_ filled in both cases, so the later steps can read items without caring where they came
// from; settingsRead_ keeps the difference for the few that must know.
void Loader::readSettings() {
    const QString file = plat::sys::Folders::join(vm().WorkDir, QStringLiteral("velmora.cfg"));
    settingsRead_ = settings::SettingsFile::read(file, s_);
    // A first start: the windows keep what they were designed with (the captions of the
    // numbers page, ...), as if a fresh program had saved its settings; only the types have
    // no names until the user gives them some.
    if (!settingsRead_) {
        settings::SettingsFile::takeFromWindows(ax_, s_);
        for (int i = 0; i < 7; ++i)
            s_[item::TypeNames + i].clear();
    }
}

void Loader::generalOptions() {
    items({69, 101, 118});
    ax_.set(at("config", "CMDialog1"), QStringLiteral("FileName"), QStringLiteral("velmora.cfg"));
    items({102});
    range(32, 36);
    range(132, 135);
    items({79, 80});
    range(136, 140);
    range(151, 156);
    // The item is appended to a fixed prefix, so an empty one leaves "Zusatzprogramm: " alone.
    hm_.ctl<plat::forms::Menu>(QStringLiteral("progshow"))
        .setCaption(QStringLiteral("Zusatzprogramm: ") + s_[item::ExtraProgram]);
    items({62, 63});
    range(157, 159);
    range(162, 164);
}

void Loader::labelLayout() {
    range(1, 11);
    items({12});
    // Both counts pass through countAtLeastOne before HScroll1 and HScroll2 take them below; keep
    // that order.
    settings::countAtLeastOne(s_, item::LabelQuantity);
    items({13});
    settings::countAtLeastOne(s_, item::LabelColumns);
    to(item::LabelColumns, at("etiquet", "HScroll1"), "Value", Encoding::Integer);
    to(item::LabelQuantity, at("etiquet", "HScroll2"), "Value", Encoding::Integer);
    range(16, 20);
    items({37, 38, 39, 40, 44, 45, 46, 47, 48, 49, 64});
    range(71, 78);
    // One item colours the window and both panels. The exit button later reads the colour of
    // SSPanel2 to choose the colours of the backup window.
    to(item::MainBack, main({}), "BackColor", Encoding::Long);
    to(item::MainBack, main(QStringLiteral("SSPanel2")), "BackColor", Encoding::Long);
    to(item::MainBack, main(QStringLiteral("Panel3D2")), "BackColor", Encoding::Long);
    items({82});
    // All 25 captions share the same two colour items.
    for (int i = 0; i <= 24; ++i) {
        to(item::FieldCaptionFore, main(QStringLiteral("beschreibung"), i), "ForeColor", Encoding::Long);
        to(item::FieldCaptionBack, main(QStringLiteral("beschreibung"), i), "BackColor", Encoding::Long);
    }
    items({98, 103, 165});
    for (int i = 0; i < 8; ++i)
        to(item::FixedCaptions + i, main(QStringLiteral("beschreibungnum"), i), "Caption", Encoding::Text);
    items({174, 175});
    // Read back from the control instead of the item, so Check3D9 follows the value SSCheck11
    // really holds. If it can't be read, the visibility stays as it is.
    const auto grid = ax_.get(at("config", "SSCheck11"), QStringLiteral("Value"));
    if (grid)
        ax_.set(at("config", "Check3D9"), QStringLiteral("Visible"),
                plat::sys::SettingsConversion::variantToBool(*grid));
    items({176, 191, 192, 193});
    to(item::LabelScrollValues, at("etiquet", "HScroll3"), "Value", Encoding::Integer);
    to(item::LabelScrollValues + 1, at("etiquet", "HScroll4"), "Value", Encoding::Integer);
    to(item::LabelScrollValues + 2, at("etiquet", "HScroll5"), "Value", Encoding::Integer);
    items({194, 195, 196});
}

void Loader::entryTypes() {
    Velmora& s = vm();
    // The seven names go to the captions here and to vm().TypeNames below, which have to agree. On
    // a first start they were cleared, so both are empty.
    for (int i = 0; i < 7; ++i)
        hm_.Typenliste(i).setCaption(s_[item::TypeNames + i]);
    for (int i = 0; i < 7; ++i)
        s.TypeNames[i] = s_[item::TypeNames + i];
    range(21, 27);
    hm_.Label36.setCaption(s_[item::Label36Caption]);
    hm_.dataold.setCaption(s_[item::DataoldCaption]);
}

void Loader::sortOrder() {
    Velmora& s = vm();
    // A text whose leading number is 0 is shown as 21, the position of Laufendenummer in
    // kSortFields.
    hm_.currentindex.setCaption(plat::sys::SettingsConversion::leadingNumber(s_[item::SortPosition]) == 0
                                    ? QStringLiteral("21")
                                    : s_[item::SortPosition]);
    if (const auto n = plat::sys::SettingsConversion::toInteger(s_[item::SortPosition])) {
        // The sorting below is the one: the sort window's load need not sort as well.
        struct Held {
            // Sets the flag for this block and clears it on leaving, also when an exception ends
            // it early. It clears rather than restores, so it must not be nested.
            bool& flag;
            explicit Held(bool& f) : flag(f) { flag = true; }
            ~Held() { flag = false; }
        } held(s.SortLeftToMainLoad);
        ax_.set(ControlRef{QStringLiteral("Form3"), QStringLiteral("Option3D1"), *n}, QStringLiteral("Value"),
                true);
    }
    s.SortField = MainWindowLoad::sortFieldFor(s_[item::SortPosition]);
    // Always ascending: the direction item only sets the sort window's label.
    if (!s.SortField.isEmpty() && s.AddressRs.isOpen()) {
        // A file sorted so before it kept the index gets it now, once (see ApplySortOrder).
        s.AddressDb.ensureOrderIndex(s.AddressTableName, s.SortField);
        // The brackets quote the field name: item "5" leads to Nachname and the sort text
        // "[Nachname]". The sort takes effect in the recordset opened next, which replaces the
        // current one only if opening succeeds.
        s.AddressRs.setSort(QLatin1Char('[') + s.SortField + QLatin1Char(']'));
        if (auto sorted = s.AddressRs.openRecordset())
            s.AddressRs = std::move(sorted.value());
        else if (sorted.code() != plat::db::ErrorCode::Damaged)
            // The unsorted list stays; an empty window without a word would hide a fault.
            // A damage is the file check's to tell, once, as it reads the file.
            plat::forms::MsgBox(QStringLiteral("Die Adressliste kann nicht sortiert gelesen werden.\r%1")
                                    .arg(sorted.message()),
                                plat::forms::vbOKOnly + plat::forms::vbExclamation);
    }
    // Follows the sorting, because the recordset may have been replaced and the mask has to show a
    // record of the new one.
    MainWindowServices::call(MainWindowServices::current().RecordToMask);
    hm_.ctl<plat::forms::Label>(QStringLiteral("SortiertNach")).setCaption(s.SortField);
    to(item::SortDescending, at("Form3", "AZCHECK"), "Value", Encoding::Boolean);
    to(item::SortWindowTop, at("Form3"), "Top", Encoding::Single);
    to(item::SortWindowLeft, at("Form3"), "Left", Encoding::Single);
    ax_.unload(QStringLiteral("Form3"));
}

void Loader::position() {
    mainPlaced_ = to(56, main({}), "Top", Encoding::Single);
    // to() stands left of || so that Left is set even when Top already went in; the other way
    // round it would be skipped. One of the two is enough for mainPlaced_.
    mainPlaced_ = to(57, main({}), "Left", Encoding::Single) || mainPlaced_;
    for (auto* b :
         {&hm_.AdresseAendernAbbruch, &hm_.NeueAdresseAbbruch, &hm_.AdresseAendern, &hm_.AdresseLoeschen})
        b->setEnabled(false);
}

void Loader::colours() {
    // The boxes 0 to 22 share one background and one text colour.
    for (int i = 0; i <= 22; ++i) {
        to(item::FieldBack, main(QStringLiteral("feld"), i), "BackColor", Encoding::Long);
        to(item::FieldFore, main(QStringLiteral("feld"), i), "ForeColor", Encoding::Long);
    }
    to(item::FieldBack, main(QStringLiteral("Bemerkung")), "BackColor", Encoding::Long);
    to(item::FieldFore, main(QStringLiteral("Partido")), "ForeColor", Encoding::Long);
    // Text in its own background colour could not be read: black on white instead.
    if (hm_.feld(0).backColor() == hm_.feld(0).foreColor()) {
        // Checking feld(0) is enough, since the loop above handed the same two items to every box.
        // Black on black, for example, becomes black on white.
        for (int i = 0; i <= 22; ++i) {
            hm_.feld(i).setBackColor(kWhite);
            hm_.feld(i).setForeColor(0);
        }
        hm_.Bemerkung.setBackColor(kWhite);
        hm_.Partido.setForeColor(0);
    }
    to(item::FieldBack, main(QStringLiteral("Bildschutz")), "BackColor", Encoding::Long);
}

void Loader::sizeFontsPicture() {
    const bool sized = to(106, main({}), "Height", Encoding::Single);
    // The width is set first in the condition, as || would otherwise skip it once the height or
    // place went in. Any one of these values calls for the fitting, since a stored place or size
    // may not suit the present screen; designed values of a first start are left alone.
    if ((to(107, main({}), "Width", Encoding::Single) || sized || mainPlaced_) && settingsRead_)
        hm_.fitToScreen();
    for (int i = 0; i <= 22; ++i)
        boxFont(main(QStringLiteral("feld"), i));
    for (const char* name : {"Partido", "Ramal"}) {
        const ControlRef box = main(QString::fromLatin1(name));
        to(item::FieldBack, box, "BackColor", Encoding::Long);
        to(item::FieldFore, box, "ForeColor", Encoding::Long);
        to(item::FieldFontName, box, "FontName", Encoding::Text);
        value(item::FieldFontSize, box, "FontSize");
        // Ramal gets a fixed height, set after its font size.
        if (box.control == QLatin1String("Ramal"))
            ax_.set(box, QStringLiteral("Height"), 256);
        to(item::FieldFontBold, box, "FontBold", Encoding::Boolean);
        to(item::FieldFontItalic, box, "FontItalic", Encoding::Boolean);
    }
    // The prog boxes count from 1, unlike feld, and take the same fonts and colours as the fields.
    for (int i = 1; i <= 20; ++i) {
        const ControlRef box = main(QStringLiteral("prog"), i);
        boxFont(box);
        to(item::FieldBack, box, "BackColor", Encoding::Long);
        to(item::FieldFore, box, "ForeColor", Encoding::Long);
    }
    hm_.Label17.setCaption(s_[item::Picture]);
    // Load, fit and show run in this order, so the picture appears once it has been fitted. Unlike
    // on the splash, an empty item is passed on as well.
    ax_.loadPicture(main(QStringLiteral("Image2")), s_[item::Picture]);
    MainWindowServices::call(MainWindowServices::current().FitEntryPicture);
    hm_.Image2.setVisible(true);
}

void Loader::finish() {
    Velmora& s = vm();
    const MainWindowServices& services = MainWindowServices::current();
    hm_.setMousePointer(0);
    hm_.setCaption(MainWindowLoad::windowTitle(s.WorkDir, s.DbFileName, s.AddressTableName));
    // With the birthday option on, the window malasp opens during start-up; a value that can't be
    // read counts as off.
    const auto birthdays = ax_.get(at("config", "Check3D3"), QStringLiteral("Value"));
    if (birthdays && plat::sys::SettingsConversion::variantToBool(*birthdays))
        if (plat::forms::Form* w = hm_.app().byName(QStringLiteral("malasp")))
            w->show();
    MainWindowServices::call(services.SetEditMode, false);
    // The last step of the bar has to come before AboutBox is unloaded, after which bar() does
    // nothing.
    bar(7000);
    ShowRecordPosition();
    MainWindowServices::call(services.ReturnToLastEntry);
    ax_.unload(QStringLiteral("AboutBox"));
    // Set once more after the return to the last entry, so that the load ends in browse mode
    // whatever that call did.
    MainWindowServices::call(services.SetEditMode, false);
    MainWindowServices::call(services.ReadFieldCaptionFile,
                             plat::sys::Folders::join(s.WorkDir, QStringLiteral("standart.den")));
    // Must follow the caption file: these 15 captions replace what the file gave for the same
    // indexes.
    for (const auto& c : kFixedCaptions)
        hm_.beschreibung(c.index).setCaption(QString::fromUtf8(c.caption));
    const ControlRef history = at("replay");
    const std::pair<int, const char*> places[] = {{item::HistoryTop, "Top"},
                                                  {item::HistoryLeft, "Left"},
                                                  {item::HistoryHeight, "Height"},
                                                  {item::HistoryWidth, "Width"}};
    bool placed = false;
    for (const auto& [n, property] : places)
        placed = to(n, history, property, Encoding::Single) || placed;
    // A first start's items are the designed places: those stay.
    if (placed && settingsRead_)
        ax_.fitToScreen(history.window);
    // The window only receives its place here and stays out of sight.
    ax_.set(history, QStringLiteral("Visible"), false);
}

} // namespace

void MainWindowLoad::run(Hauptmaske& hm, plat::forms::ControlAccess& access) {
    Loader(hm, access).run();
}

// "11" gives Stadt. "18", "26" and a text that is no number give an empty string, which
// sortOrder() takes as no sorting.
QString MainWindowLoad::sortFieldFor(const QString& item) {
    const auto n = plat::sys::SettingsConversion::toInteger(item);
    if (!n || *n < 1 || *n > 25)
        return {};
    return QString::fromLatin1(kSortFields[*n]);
}

QString MainWindowLoad::windowTitle(const QString& workDir, const QString& dbFile, const QString& table) {
    const QString sep = QStringLiteral("  -  ");
    // "C:\folder": the drive letter, then the folder after "C:\". A path from the root
    // ("/home/...") shows the root in the drive's place and the rest as the folder.
    const bool drive = workDir.size() >= 2 && workDir.at(1) == QLatin1Char(':');
    // For "C:\adr", file "a.mdb" and table "T" the title is "C  -  adr  -  a.mdb  -  T"; "/home/x"
    // starts it with "/  -  home/x". An empty path leaves both parts empty, and the size check
    // keeps at(1) within the text.
    const QString folder = workDir.mid(drive ? 3 : 1);
    return workDir.left(1) + sep + folder + sep + dbFile + sep + table;
}

} // namespace velmora
