#pragma once

#include <QString>

namespace plat::forms {

// The Clipboard object (text only, as the programs use it).
class Clipboard {
public:
    static QString getText();
    static void setText(const QString& text);
    static void clear();
};

} // namespace plat::forms
