#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plat::forms {
class ComboBox;
class TextBox;
} // namespace plat::forms

namespace plat::shared {

// The month choice both programs' month windows share: a combo of the twelve month names
// and a two-character month box that the choice fills before the window lists the month.
class MonthChoice {
public:
    // What a month window lends the choice.
    struct Window {
        plat::forms::ComboBox& months;
        plat::forms::TextBox& monthBox;
        std::function<void()> listMonth; // the window's own action after the choice
    };

    // "Januar" .. "Dezember", as the windows have always spelled them.
    static const QStringList& names();
    static void fill(plat::forms::ComboBox& months);
    // The chosen month as "01".."12" into the month box, then the window's action; no
    // choice (or one out of range) does nothing.
    static void choose(const Window& w);
    // Cuts a box back to its first max characters.
    static void limit(plat::forms::TextBox& box, int max);
};

} // namespace plat::shared
