/*
 * Passes text to and from the system clipboard through Qt; without a GUI application, reading
 * gives an empty string and the other calls do nothing.
 */
#include "platform/forms/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat::forms {

QString Clipboard::getText() {
    return qGuiApp ? QGuiApplication::clipboard()->text() : QString();
}

void Clipboard::setText(const QString& text) {
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(text);
}

void Clipboard::clear() {
    if (qGuiApp)
        QGuiApplication::clipboard()->clear();
}

} // namespace plat::forms
