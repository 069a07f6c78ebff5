#pragma once

#include "orbendal/core/FileList.h"
#include "platform/db/BesideWork.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <memory>
#include <vector>

namespace orbendal {

class DaySetLines;

// The overall list "Tipos": every day of one chosen type, or all days, in calendar order;
// a click on a line opens its day, the list can be printed or run through in the preview.
// The chosen type is kept in settings item 95 for the next start.
class mala : public plat::forms::Form, public FileList {
public:
    mala();
    ~mala() override;

    // Up to so many days the listed ones are found on the window thread (a few tens of
    // milliseconds); in a larger set beside it, the list empty until they come.
    static constexpr int kPlacesAtOnce = 20000;

    using Button = plat::forms::CommandButton;
    using Label = plat::forms::Label;

    plat::forms::Frame& Frame3D2 = ctl<plat::forms::Frame>("Frame3D2");
    plat::forms::ComboBox& ComboTypenliste = ctl<plat::forms::ComboBox>("ComboTypenliste");
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    Label& Label3 = ctl<Label>("Label3"); // count
    Label& label1 = ctl<Label>("label1");
    Label& Label2 = ctl<Label>("Label2");           // "Imprimindo..." while printing
    Button& Command3D1 = ctl<Button>("Command3D1"); // close
    Button& Command3D3 = ctl<Button>("Command3D3"); // print
    Button& Command3D2 = ctl<Button>("Command3D2"); // preview
    Label& Label11 = ctl<Label>("Label11");
    Label& Label10 = ctl<Label>("Label10");

    // "[Tipo] like '...'" of the chosen type.
    QString OverallListCriterion;

    // Rebuilds the list (only while the main window is shown).
    void LoadOverallList();
    // The same without the notice window: for a hidden list.
    void refill();
    void PrintOverallList();

    // The days the lines are of; null while the list holds none.
    const DaySetLines* lines() const { return lines_.get(); }
    // Whether the lines are of the day set now open (not of a file left or a set rebuilt).
    bool listsDays() const;
    // The same, or they are being found in it.
    bool showsDays() const;
    // Lines of a day set no longer open are dropped: a hidden list is loaded again when it
    // is shown, a shown one at once.
    void followDays();
    // Drops the lines: the list is loaded again when it is shown.
    void forget();
    void fileLeft() override { forget(); }
    // Selects the line of the main window's day, if listed, without the list's click; no
    // line when it is not.
    void selectShown();
    // The last load could not read the days (the user was told): the window is not shown.
    bool unread() const { return unread_; }

    static constexpr const char* PrintingMark = "Imprimindo...";
    bool printing() const { return Label2.caption() == QLatin1String(PrintingMark); }

private:
    void stopSearch();
    void take(const plat::db::Recordset& days, plat::db::Result<std::vector<int>> places);
    void load();
    void typeChosen();
    void closeWindow();
    void askPrint();
    void buildCriterion();

    std::shared_ptr<DaySetLines> lines_;
    // The search for the listed places beside the window, of the set searchedDays_ (its
    // handles stay on the window thread); searchNoticed_: the loading notice is up for it.
    plat::db::BesideWork searching_;
    plat::db::Recordset searchedDays_;
    bool searchNoticed_ = false;
    bool unread_ = false;
};

} // namespace orbendal
