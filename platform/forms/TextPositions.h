#pragma once

#include <QString>
#include <QTextCursor>
#include <algorithm>

namespace plat::forms::textpos {

// The old boxes counted a line break as CR LF, two characters; Qt's editors count one.

// Box position of an editor position (editor text with "\n" breaks).
inline int fromEditor(const QString& editorText, int editorPos) {
    return editorPos + int(editorText.left(editorPos).count(QLatin1Char('\n')));
}

// Editor position of a box position (box text with "\r\n" breaks).
inline int toEditor(const QString& boxText, int boxPos) {
    boxPos = std::clamp(boxPos, 0, int(boxText.size()));
    return boxPos - int(boxText.left(boxPos).count(QStringLiteral("\r\n")));
}

// Selects length box characters from start.
inline void select(QTextCursor& c, const QString& boxText, int start, int length) {
    c.setPosition(toEditor(boxText, start));
    c.setPosition(toEditor(boxText, start + std::max(0, length)), QTextCursor::KeepAnchor);
}

} // namespace plat::forms::textpos
