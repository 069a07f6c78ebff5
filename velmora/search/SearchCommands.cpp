/*
 * Wires the search controls of the main window and runs its two searches. The all-field search
 * collects its hits first and lets the user pick one in Procurar, or hands over to the grid when
 * that option is set. The one-field search gets a term and a field from Schnellsuchen, looks for a
 * first hit and lists from there in Suchergebnis. The windows are shown modally and answer through
 * the shared Velmora state, so the flags must be reset before each showing. Searching leaves the
 * main record set on the entry shown until the user chooses another.
 */
#include "velmora/search/SearchCommands.h"

#include "platform/forms/Application.h"
#include "platform/system/Texts.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/search/AllFieldSearch.h"
#include "velmora/search/Gitter.h"
#include "velmora/search/Procurar.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SearchFields.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"

namespace velmora {

using namespace plat::forms;

namespace {

constexpr OleColor kNoticeColour = Rgb(0, 0, 196);
const QString kReplayOn = QStringLiteral("REPLAY ON");

// Puts a control's pointer back to the arrow on every way out.
class PointerGuard {
public:
    // The guard keeps only a reference, so the control must outlive it. It cannot be copied, since
    // a copy's destructor would bring the arrow back too early.
    explicit PointerGuard(Control& c) : c_(c) { c_.setMousePointer(vbHourglass); }
    ~PointerGuard() { c_.setMousePointer(vbArrow); }
    PointerGuard(const PointerGuard&) = delete;
    PointerGuard& operator=(const PointerGuard&) = delete;

private:
    Control& c_;
};

// The notice window with this text; interval 0 keeps the window's own timeout.
Message& notice(const QString& text, int interval = 0) {
    // Only fills the window; the caller decides whether to show it modally or to go on working
    // behind it.
    auto& m = Application::current().get<Message>();
    m.label1.setForeColor(kNoticeColour);
    m.label1.setCaption(text);
    if (interval > 0)
        m.Timer1.setInterval(interval);
    return m;
}

void setNoticeInterval(int interval) {
    // The notice may be gone by now, and asking only for a loaded one avoids making a new one. The
    // cast relies on the name Message belonging to that class alone.
    if (Form* m = Application::current().loadedByName(QStringLiteral("Message")))
        static_cast<Message*>(m)->Timer1.setInterval(interval);
}

bool hasRows() {
    const Velmora& s = vm();
    // The open test comes first so that a closed record set is not asked for its count.
    return s.AddressRs.isOpen() && s.AddressRs.recordCount() > 0;
}

QString captionFor(Hauptmaske& hm, const AllFieldColumn& column) {
    // An empty label name, which must not be a null pointer, stands for the running number. A
    // label that the main window lacks gives an empty caption.
    if (!*column.captionLabel)
        return hm.LaufendeNummer.caption();
    Control* label = hm.control(QString::fromLatin1(column.captionLabel), column.captionIndex);
    return label ? label->get(QStringLiteral("Caption")).toString() : QString();
}

} // namespace

// Command5 and NachAdresseSuchen must already exist in the main window. Call this once: a second
// call would wrap the change handler of Text1 around itself. The handlers hold a reference to the
// window, so they may not outlive it.
void SearchCommands::install(Hauptmaske& hm) {
    Control& command5 = *hm.control(QStringLiteral("Command5"));
    command5.onClick = [] { allFieldSearch(); };
    command5.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, allFieldHint(EntryCommon::option("SSCheck11"), hm.Text1.text()));
    };
    Control& oneField = *hm.control(QStringLiteral("NachAdresseSuchen"));
    oneField.onClick = [] { oneFieldSearch(); };
    oneField.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Bestimmtes Feld suchen"));
    };

    // The box keeps the main window's own change handling (it ends the privacy screen).
    auto change = hm.Text1.onChange;
    // The earlier handler is copied first and run first. The caret then goes to the end, so typing
    // continues after the text even when code has set it.
    hm.Text1.onChange = [&hm, change] {
        if (change)
            change();
        hm.Text1.setSelStart(hm.Text1.text().size());
        hm.Text1.setFocus();
    };
    hm.Text1.onDblClick = [&hm] {
        hm.ctl<Control>(QStringLiteral("Command5")).set(QStringLiteral("Caption"), QStringLiteral("Suchen"));
        hm.Label9.setCaption(QString(22, QLatin1Char(' ')));
    };
    hm.Text1.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, EntryCommon::option("Check3D9")
                                          ? QStringLiteral("Suchtext eingeben Nachname oder Vorname")
                                          : QStringLiteral("Suchtext eingeben Schluessel oder Strasse"));
    };
}

// The grid option wins over the text. Otherwise an empty box gives the general hint, and "Meier"
// gives "In allen Felden nach Meier suchen".
QString SearchCommands::allFieldHint(bool gridSearch, const QString& text) {
    if (gridSearch)
        return QStringLiteral("indexnummer Nachname Vorname Firma PLZ Stadt Strasse Telefon ");
    if (text.isEmpty())
        return QStringLiteral("In allen Felden suchen");
    return QStringLiteral("In allen Felden nach ") + text + QStringLiteral(" suchen");
}

QString SearchCommands::notFoundText(const QuickSearchField& field, const QString& term) {
    const QString start = QStringLiteral("Suchtext  ") + plat::sys::Texts::ucase(term);
    // A field with its own notice name is named by it unchanged; the others show their column name
    // in capitals.
    if (*field.noticeName)
        return start + QStringLiteral("...  im Feld   ") + QLatin1String(field.noticeName) +
               QStringLiteral("\r nicht gefunden !");
    return start + QStringLiteral("...  im Feld  ") +
           plat::sys::Texts::ucase(QString::fromLatin1(field.column)) +
           QStringLiteral("\r  nicht gefunden !");
}

void SearchCommands::allFieldSearch() {
    Hauptmaske& hm = SearchWindows::main();
    auto& app = hm.app();
    if (MainWindowMode::privacyShown(hm))
        return;
    Control& button = hm.ctl<Control>(QStringLiteral("Command5"));
    if (EntryCommon::option("SSCheck11")) {
        Gitter::FillSearchGrid();
        // The guard below does not exist yet on this path, so the arrow is set by hand.
        button.setMousePointer(vbArrow);
        return;
    }
    PointerGuard pointer(button);
    if (!hasRows())
        return;
    Velmora& s = vm();
    // Cleared before the result window opens, so that closing it without a choice cannot be taken
    // for one left over from an earlier search.
    s.SearchStopFlag = 0;
    hm.Label9.setCaption(kReplayOn);
    hm.Text1.setSelStart(0);
    hm.Text1.setSelLength(hm.Text1.text().size());
    hm.Text1.setFocus();

    const QString text = hm.Text1.text();
    Message& m = notice(QStringLiteral("Suche...  ") + plat::sys::Texts::ucase(text) +
                        QStringLiteral("\rBitte warten..."));
    m.show();
    // The search below blocks the window's events, so the notice has to be painted now to be seen
    // during the wait.
    m.label1.refresh();

    auto& result = app.get<Procurar>();
    // The window may still be loaded with the lines of an earlier search.
    result.Suchergebnisliste.clear();
    s.SearchText = text;
    auto hits = AllFieldSearch::run(s.AddressDb, s.AddressRs, text,
                                    [&hm](const AllFieldColumn& c) { return captionFor(hm, c); });
    if (!hits) {
        // Unread is no "not found": the window and its search text stay as they were.
        if (Form* waiting = app.loadedByName(QStringLiteral("Message")))
            app.unload(*waiting);
        SearchUnread(hits.message());
        button.set(QStringLiteral("Caption"), QStringLiteral("Suchen"));
        return;
    }
    {
        // All lines in one go: the sorted list sorts them once.
        QStringList lines;
        std::vector<qint64> numbers;
        lines.reserve(qsizetype(hits->size()));
        numbers.reserve(hits->size());
        for (auto& hit : *hits) {
            lines.push_back(std::move(hit.line));
            // Line and number must be added in pairs, since addItems matches them by position and
            // the number is how a chosen line leads back to its entry.
            numbers.push_back(hit.number);
        }
        hits->clear();
        result.Suchergebnisliste.addItems(lines, numbers);
    }
    const int count = result.Suchergebnisliste.listCount();
    result.Label1.setCaption(QString::number(count));
    result.Label6.setCaption(text);
    result.setCaption(text.isEmpty()
                          ? QStringLiteral("Alle Datensätze")
                          : QStringLiteral("Ergebniss der Suche nach:  ") + plat::sys::Texts::ucase(text) +
                                QStringLiteral("...  in allen Feldern"));
    Control& command5 = button;
    if (count > 0) {
        // Execution waits here until Procurar unloads; by then it has set SearchStopFlag and,
        // after a choice, FoundEntryNumber.
        result.show(vbModal);
        // The search read clones: without a choice AddressRs is still on the entry shown.
        if (s.SearchStopFlag != 0) {
            SearchWindows::showChosenEntry(s.FoundEntryNumber);
            setNoticeInterval(1500);
        } else {
            setNoticeInterval(2000);
        }
        command5.set(QStringLiteral("Caption"), QStringLiteral("Suchen"));
        return;
    }
    Message& none = notice(QStringLiteral("Suchtext  ") + plat::sys::Texts::ucase(text) +
                               QStringLiteral("\r nicht gefunden"),
                           2000);
    none.show();
    none.label1.refresh();
    s.SearchStopFlag = 0;
    // After a miss the search box is emptied, unlike after a failed read, where the text stays for
    // another try.
    hm.Text1.setText({});
    command5.set(QStringLiteral("Caption"), QStringLiteral("Suchen"));
}

void SearchCommands::oneFieldSearch() {
    Hauptmaske& hm = SearchWindows::main();
    auto& app = hm.app();
    Velmora& s = vm();
    Control& button = hm.ctl<Control>(QStringLiteral("NachAdresseSuchen"));
    // A search without a hit opens the quick search window again, until it is left
    // without a field.
    while (!MainWindowMode::privacyShown(hm)) {
        // The guard lives for one round, so the arrow also returns on continue and is replaced by
        // the hourglass in the next round.
        PointerGuard pointer(button);
        auto& quick = app.get<Schnellsuchen>();
        // Each round starts from the main window's text, so after a miss the term typed before is
        // replaced by it.
        quick.Suchbegriff.setText(hm.Text1.text());
        if (!hasRows())
            return;
        hm.Label9.setCaption(kReplayOn);
        s.SearchStopFlag = 0;
        // Only a field chosen in this showing is searched.
        s.SearchField = 0;
        quick.show(vbModal);
        const QString term = s.SearchText;
        // SearchField is still 0 after a cancel or a jump by number, and the search then ends here
        // without a message.
        const QuickSearchField* field = s.SearchField != 0 ? SearchFields::quick(s.SearchField) : nullptr;
        if (!field)
            return;
        s.SearchCriteria = SearchCriterion::prefix(QLatin1String(field->column), term);
        // The first hit is looked for on a clone: AddressRs stays on the entry shown until
        // the user chooses a line.
        auto probe = s.AddressRs.clone();
        if (!probe) {
            SearchUnread(probe.message());
            return;
        }
        const Found found = FindAddress(*probe, s.SearchCriteria);
        // The position has to be read before the clone is closed. It is used only when a hit was
        // found, as the first line of the result list.
        const int firstHit = probe->absolutePosition();
        probe->close();
        // A failed read ends the search instead of being reported as a missing hit.
        if (found == Found::Unread)
            return;
        if (found == Found::No) {
            // peek does not make a window, so the term handed over is quoted if the quick search
            // window is gone.
            Schnellsuchen* shown = app.peek<Schnellsuchen>();
            const QString typed = shown ? shown->Suchbegriff.text() : term;
            // Shown modally, so the quick search window opens again only after the notice has
            // closed.
            notice(notFoundText(*field, typed), 1000).show(vbModal);
            continue;
        }
        auto& result = app.get<Suchergebnis>();
        result.listFrom(firstHit);
        result.setCaption(QStringLiteral("Ergebniss der Suche:  ") + plat::sys::Texts::ucase(term) +
                          QStringLiteral("...  im Feld  ") +
                          plat::sys::Texts::ucase(QString::fromLatin1(field->column)));
        result.show(vbModal);
        return;
    }
}

} // namespace velmora
