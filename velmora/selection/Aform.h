#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <QStringList>

namespace velmora {

// The navigator: the ten links of the entry the main window shows (a text in FeldA, the
// linked entry's number in feldB), and a second view on the address table through
// AddressRs2, browsed and searched apart from the main window.
class Aform : public plat::forms::Form {
public:
    Aform();

    plat::forms::ControlArray<plat::forms::TextBox> FeldA{*this, "FeldA"};                // 1..10
    plat::forms::ControlArray<plat::forms::Label> feldB{*this, "feldB"};                  // 1..10
    plat::forms::ControlArray<plat::forms::TextBox> Suchtext{*this, "Suchtext"};          // 1..10
    plat::forms::ControlArray<plat::forms::OptionButton> SuchOption{*this, "SuchOption"}; // 1..31
    plat::forms::ControlArray<plat::forms::Label> Infolabel{*this, "Infolabel"};          // 1..31
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command6 = ctl<plat::forms::CommandButton>("Command6");
    plat::forms::CommandButton& Command7 = ctl<plat::forms::CommandButton>("Command7");
    plat::forms::CommandButton& Command8 = ctl<plat::forms::CommandButton>("Command8");

    // The two sizes of the window, in twips.
    static constexpr double kCompactWidth = 5200, kCompactHeight = 2500;
    static constexpr double kLargeWidth = 8500, kLargeHeight = 6200;
    // The picture's area.
    static constexpr double kPictureWidth = 3180, kPictureHeight = 2484;

    QString NavigatorSearchField;
    QString NavigatorSearchText;
    QString NavigatorCriteria;
    QString NavigatorBookmark;

    // The prefix criterion: LEFT([field], n) = 'text', the text as a literal.
    static QString prefixCriterion(const QString& bracketedField, const QString& text);
    // The column an option or value label stands for (1..31).
    static QString columnOf(int index);

    void ShowNavigatorRecord();
    void ShowNavigatorPicture();
    void SelectNavigatorField();
    // The picture's size after fitting a picture of this size into the area.
    static QSizeF fittedSize(double width, double height);

private:
    enum class Find { First, Previous, Next, Last };
    enum class Browse { First, Previous, Next, Last };
    void find(Find how);
    void browse(Browse how);
    void blankDisplay();
    void activateEntry();
    void linkLabelClick(int i);
    void switchToLink();
    void followLinkRow(int i);
    void linkNumberChange(int i);
    void sizeButton();
    void closeButton();
    void keepSize();
    void optionClick(int i);
    void installHints();

    QStringList shownValues_;
    // The file the view's entry was read from.
    QString shownFile_;
};

} // namespace velmora
