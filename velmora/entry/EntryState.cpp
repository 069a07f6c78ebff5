/*
 * Looks up the window's single state object by object name among its direct children, creating it
 * when absent.
 */
#include "velmora/entry/EntryState.h"

#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

EntryState::EntryState(QObject* parent) : QObject(parent) {
    // of() searches by this name; without it each call would make another object.
    setObjectName(QStringLiteral("EntryState"));
}

EntryState& EntryState::of(Hauptmaske& hm) {
    if (auto* s = hm.findChild<EntryState*>(QStringLiteral("EntryState"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new EntryState(&hm);
}

} // namespace velmora
