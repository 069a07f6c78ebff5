/*
 * Puts the address book together from its separate modules. windows() ties the window classes to
 * the names they are looked up by and to their install routines, and services() binds the routines
 * the main window calls in other modules. install() first clears the shared state, then fills the
 * printer hint, the program name, the services and the settings hooks, and at last hands the
 * window list to the application. Those holders are global to the process, so reset() empties the
 * same ones again, both at the start of install() and when main() ends.
 */
#include "velmora/app/ProgramRegistry.h"

#include "platform/forms/Application.h"
#include "platform/print/PrinterSurface.h"
#include "platform/shared/SessionCounter.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseHandlers.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/databases/Form5.h"
#include "velmora/databases/malaglobalview.h"
#include "velmora/entry/DeletedEntryRestore.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryHandlers.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/entry/Form2.h"
#include "velmora/entry/TypenlisteBenutzerdefiniert.h"
#include "velmora/labels/LabelListPrint.h"
#include "velmora/labels/etiquet.h"
#include "velmora/labels/form4.h"
#include "velmora/letters/MailMergeList.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainMenus.h"
#include "velmora/mainwindow/MainWindowFrame.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/Textview.h"
#include "velmora/pages/EntryPicture.h"
#include "velmora/pages/Form6.h"
#include "velmora/pages/PageHandlers.h"
#include "velmora/pages/prever.h"
#include "velmora/phone/DIALER.h"
#include "velmora/phone/Form1.h"
#include "velmora/phone/Form10.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/PhoneHandlers.h"
#include "velmora/phone/malatelephone.h"
#include "velmora/search/Gitter.h"
#include "velmora/search/Procurar.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/search/dbgridfrm.h"
#include "velmora/search/search.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/Cidadefrm.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/HistoryListFile.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionHandlers.h"
#include "velmora/selection/Selektierung.h"
#include "velmora/selection/frmExport.h"
#include "velmora/selection/replay.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/config.h"
#include "velmora/settings/senha.h"

namespace velmora {

// The strings are working keys, not captions: OptionChecked finds its window as "config" and
// RepaintLabelSheet finds its own as "form4". A name changed here has to change in such lookups
// too, and the compiler does not notice a mismatch.
plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    // Main window and entry editing
    r.add<Hauptmaske>(QStringLiteral("Hauptmaske"), &MainWindowFrame::install);
    // add takes one install routine at most here, so the main window's further modules are
    // attached with wire, which goes by the window's type and not its name.
    r.wire<Hauptmaske>(&installEntryHandlers);
    r.wire<Hauptmaske>(&installSelectionHandlers);
    r.wire<Hauptmaske>(&SearchWindows::install);
    r.wire<Hauptmaske>(&installDatabaseHandlers);
    r.wire<Hauptmaske>(&PageHandlers::install);
    r.add<Textview>(QStringLiteral("Textview"));
    r.add<Form2>(QStringLiteral("Form2"));
    r.add<TypenlisteBenutzerdefiniert>(QStringLiteral("TypenlisteBenutzerdefiniert"));
    // Settings and start-up dialogs
    r.add<config>(QStringLiteral("config"), &installDeletedEntryRestore);
    r.add<AboutBox>(QStringLiteral("AboutBox"));
    r.add<senha>(QStringLiteral("senha"));
    r.add<Message>(QStringLiteral("Message"));
    // Search and result views
    r.add<Schnellsuchen>(QStringLiteral("Schnellsuchen"));
    r.add<Suchergebnis>(QStringLiteral("Suchergebnis"));
    r.add<Procurar>(QStringLiteral("Procurar"));
    r.add<search>(QStringLiteral("search"));
    r.add<Gitter>(QStringLiteral("Gitter"));
    r.add<dbgridfrm>(QStringLiteral("dbgridfrm"));
    // Database files and backup
    r.add<malaglobalview>(QStringLiteral("malaglobalview"));
    r.add<Form5>(QStringLiteral("Form5"));
    // Selection, navigator and history
    r.add<Aform>(QStringLiteral("Aform"));
    r.add<replay>(QStringLiteral("replay"));
    r.add<Selektierung>(QStringLiteral("Selektierung"));
    r.add<Cidadefrm>(QStringLiteral("Cidadefrm"));
    r.add<Form3>(QStringLiteral("Form3"));
    r.add<frmExport>(QStringLiteral("frmExport"));
    // Serial letters
    r.add<mala>(QStringLiteral("mala"));
    r.add<malasp>(QStringLiteral("malasp"));
    r.add<malaview>(QStringLiteral("malaview"));
    // Label printing
    r.add<etiquet>(QStringLiteral("etiquet"));
    // RepaintLabelSheet casts the window found under this name to form4 without a check, so the
    // name has to stay tied to this class.
    r.add<form4>(QStringLiteral("form4"));
    // Pictures and record pages
    r.add<prever>(QStringLiteral("prever"));
    r.add<Form6>(QStringLiteral("Form6"));
    // Telephone
    r.add<DIALER>(QStringLiteral("DIALER"));
    r.add<Form10>(QStringLiteral("Form10"));
    r.add<Form1>(QStringLiteral("Form1"));
    r.add<Formtel>(QStringLiteral("Formtel"));
    r.add<malatelephone>(QStringLiteral("malatelephone"));
    // The main window's phone handlers are attached here with the telephone windows, apart from
    // its other handlers at the top.
    r.wire<Hauptmaske>(&PhoneHandlers::install);
    return r;
}

namespace {

// Builds a fresh set of callbacks on each call. The lambdas capture nothing, so the set can be
// copied and kept without holding on to a window or database. A service added to
// MainWindowServices needs its line here, or it stays as the default constructor leaves it.
MainWindowServices services() {
    MainWindowServices s;
    s.RecordToMask = [] { RecordToMask(); };
    s.ShownEntryNowOutsideInput = [] { return ShownEntryNowOutsideInput(); };
    s.WriteLastUserFile = [](QString* error) { return HistoryListFile::writeLastUser(error); };
    s.SetEditMode = [](bool on) { EditState::SetEditMode(on); };
    s.ReturnToLastEntry = [] { EditState::ReturnToLastEntry(); };
    s.playsomeditar = [] { EditState::playsomeditar(); };
    // The caller chooses only the path; the choice of the Startup set is fixed here.
    s.ReadFieldCaptionFile = [](const QString& path) {
        FieldCaptionFile::read(path, FieldCaptionFile::FixedSet::Startup);
    };
    s.ShowEntryPicture = [] { ShowEntryPicture(); };
    s.FillMailMergeList = [] { MailMergeList::FillMailMergeList(); };
    s.PrintLabels = [] { LabelListPrint::PrintLabels(); };
    // The sheet is looked up anew at each call, so no pointer outlives the window; when the lookup
    // finds none, nothing is repainted.
    s.RepaintLabelSheet = [] {
        if (auto* sheet = plat::forms::Application::current().byName(QStringLiteral("form4")))
            static_cast<form4*>(sheet)->refreshSheet();
    };
    // WorkDir is read when the service runs, not when it is bound. At binding time install() has
    // just reset the module state, so a folder captured then would be out of date.
    s.IncrementSessionCounter = [] { plat::shared::SessionCounter::increment(vm().WorkDir); };
    s.ReopenSecondDatabase = [] { DatabaseSwitch::ReopenSecondDatabase(); };
    s.ShowPreviewPicture = [] { ShowPreviewPicture(); };
    s.EntryPictureFile = [] { return EntryPictureFile(); };
    s.FitEntryPicture = [] { FitEntryPicture(); };
    s.FitSplashPicture = [] { FitSplashPicture(); };
    s.FitPanelPicture = [] { FitPanelPicture(); };
    return s;
}

} // namespace

void ProgramRegistry::install(plat::forms::Application& app) {
    // Has to come first: reset() clears the very holders the next lines fill, so a later call
    // would wipe the hint, the name, the services and the hooks again.
    reset();
    plat::print::PrinterSurface::setChoiceHint(MainMenus::printerChoiceHint());
    plat::print::Surface::setProgramName(QStringLiteral("Velmora"));
    MainWindowServices::current() = services();
    // The whole hooks object is replaced, so a hook not named here falls back to its default
    // value.
    settings::ProgramSettings::hooks() = {.fitSplashPicture = [] { FitSplashPicture(); },
                                          .fitEntryPicture = [] { FitEntryPicture(); }};
    app.setRegistry(windows());
}

// Must follow the holders install() sets: one added there and left out here would carry over into
// the next test. The window registry is not touched, since it belongs to the application object.
void ProgramRegistry::reset() {
    Velmora::reset();
    plat::print::PrinterSurface::setChoiceHint({});
    plat::print::Surface::setProgramName({});
    MainWindowServices::current() = {};
    settings::ProgramSettings::hooks() = {};
}

} // namespace velmora
