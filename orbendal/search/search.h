#pragma once

#include "orbendal/core/FileList.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The planner's syllable search: a text anywhere in one chosen column of every day, one
// list line per place found, a sum of the hits' values, finds by prefix in the free
// fields, and the printed list of hits. The walks run over a copy of the day set, so the
// main window keeps its day, whatever the user or the clock shows there meanwhile.
class search : public plat::forms::Form, public FileList {
public:
    search();

    plat::forms::Label& Label32 = ctl<plat::forms::Label>("Label32");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::CommandButton& Command6 = ctl<plat::forms::CommandButton>("Command6");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::Label& label1 = ctl<plat::forms::Label>("label1");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label8 = ctl<plat::forms::Label>("Label8");
    plat::forms::CommandButton& Command9 = ctl<plat::forms::CommandButton>("Command9");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::ListBox& List1 = ctl<plat::forms::ListBox>("List1");
    plat::forms::ControlArray<plat::forms::OptionButton> Option3D1{*this, "Option3D1"};
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::ControlArray<plat::forms::CommandButton> Command7{*this, "Command7"};
    plat::forms::ControlArray<plat::forms::CommandButton> Command8{*this, "Command8"};
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");

    // The column the selected option searches ("" when none is selected).
    QString chosenColumn() const;
    // A search, listing or print run is going on.
    bool running() const { return running_; }
    // The hits of the file left go with their count, sum and the days passed.
    void fileLeft() override;

private:
    void nameColumn(bool activated);
    void syllableSearch();
    void keyColumnListing();
    void findByPrefix(const QString& caption, bool next);
    void openHit();
    // The lines of a day that is gone leave the list; the count and sum follow.
    void dropHitsOf(qint64 number);
    void askPrint();
    void chooseColour();
    void chooseFont();
    struct ShownHits;
    // What the hits shown were found for: the text, and the column a search looked in; the
    // key listing takes none. Empty while no hits stand.
    struct Hits {
        QString text;
        QString column;
        bool listing = false;
        bool operator==(const Hits&) const = default;
    };
    Hits hitsOf_;
    // The list was emptied by a leave of its file and stands so until a walk fills it again.
    bool emptiedByLeave_ = false;
    bool running_ = false;
    QString findField_; // the free column of the last find by prefix
    friend class HitListPrint;
};

} // namespace orbendal
