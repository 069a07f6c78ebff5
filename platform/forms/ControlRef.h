#pragma once

#include <QString>

namespace plat::forms {

// A control addressed by its window's class name and its own name; index >= 0 for an
// element of a control array ("feld(5)"). An empty control name means the window itself.
struct ControlRef {
    QString window;
    QString control;
    int index = -1;

    // The name as the automation layer knows it: "feld(5)", "Text2", or "" for the window.
    QString objectName() const {
        return index < 0 ? control : QStringLiteral("%1(%2)").arg(control).arg(index);
    }
    // Reads "feld(5)" as the array element feld, index 5; other names stay whole.
    static ControlRef parse(const QString& window, const QString& name) {
        ControlRef ref{window, name, -1};
        const qsizetype open = name.indexOf(QLatin1Char('('));
        if (open > 0 && name.endsWith(QLatin1Char(')'))) {
            ref.control = name.left(open);
            ref.index = name.mid(open + 1, name.size() - open - 2).toInt();
        }
        return ref;
    }
    // "Hauptmaske.feld(5)" for messages and test reports.
    QString path() const { return control.isEmpty() ? window : window + QLatin1Char('.') + objectName(); }
};

} // namespace plat::forms
