#pragma once

#include <QString>

namespace plat::forms {
class TextBox;
class Label;
} // namespace plat::forms

namespace velmora {

class Hauptmaske;

// The data field boxes' own behaviour: the length rule, the birthday shape, the focus
// colours, the pick list and the hover hints.
class FieldBoxes {
public:
    // Phone: tel1..tel4 as 0..3 and the area-code box Ramal as 4.
    enum class Group { Main, Bank, Number, Party, Phone };
    static void install(Hauptmaske& hm);

    // The rules a change of the box runs.
    static void change(Group group, int index);
    static void gotFocus(Group group, int index);
    static void lostFocus(Group group, int index);
    static void pickList(int index);
    // The limit of a box: the size of its column (the birthday: the length of a date).
    // -1 when it cannot be read.
    static int limit(Group group, int index);

private:
    static plat::forms::TextBox& box(Group group, int index);
    static plat::forms::Label& caption(Group group, int index);
    static plat::forms::Label& colourKept(Group group, int index);
    static QString column(Group group, int index);
};

} // namespace velmora
