#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "velmora/selection/SelectionConditions.h"

namespace velmora {

// The selection builder: conditions "column matches value" made with the value picker,
// selected, deleted and confirmed. The selection switch opens it modally and applies the
// selected condition, or all of them with the multi filter.
class Selektierung : public plat::forms::Form {
public:
    Selektierung();

    plat::forms::ListBox& Datenfelder = ctl<plat::forms::ListBox>("Datenfelder");
    plat::forms::ListBox& Abfragetexte = ctl<plat::forms::ListBox>("Abfragetexte");
    plat::forms::ListBox& Operatoren = ctl<plat::forms::ListBox>("Operatoren");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::CommandButton& Loeschen = ctl<plat::forms::CommandButton>("Loeschen");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");
    plat::forms::CommandButton& ok = ctl<plat::forms::CommandButton>("ok");
    plat::forms::CommandButton& abbruch = ctl<plat::forms::CommandButton>("abbruch");
    plat::forms::Frame& SSPanel1 = ctl<plat::forms::Frame>("SSPanel1");
    plat::forms::TextBox& Wert1 = ctl<plat::forms::TextBox>("Wert1");

    // How the main window showed the selection when the switch opened this window.
    struct SavedDisplay {
        QString caption;
        plat::forms::OleColor backColor = 0;
        plat::forms::OleColor foreColor = 0;
        QString conditionText;
        int multiFilter = 0;
    };
    SavedDisplay saved;

    const SelectionConditions& conditions() const { return conditions_; }
    // The filter the selection applies: the selected condition alone, or all conditions
    // with the multi filter on ("" when there is nothing to apply).
    QString appliedFilter() const;
    // The same for whatever selection window is loaded; the joined criteria otherwise.
    static QString activeFilter();
    // The filter on the main list now: the active filter while the main window says the
    // selection is on; "" after one refused, without hits or switched off (the list is whole).
    static QString filterInForce();

    void RefreshConditionList();
    void OpenValuePicker();
    void AddCondition();

private:
    void load();
    void columnClick();
    void conditionClick();
    void deactivateClick();
    void deleteClick();
    void okClick();
    void keyDown(int& key);
    void buttonRule();
    void multiFilterRule(bool uncheck);
    void panelRule(bool multiVariant);

    SelectionConditions conditions_;
    QString pendingColumn_;
};

} // namespace velmora
