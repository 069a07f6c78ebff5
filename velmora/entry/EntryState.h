#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace velmora {

class Hauptmaske;

// The main window's own variables of the entry editing. It lives as a child of the
// window, so a fresh window starts with fresh values.
class EntryState : public QObject {
public:
    explicit EntryState(QObject* parent);
    // The state of this window (made on first use).
    static EntryState& of(Hauptmaske& hm);

    std::array<QString, 101> FieldCaptionList; // captions of the caption file read last
    std::array<QString, 101> EntryCopyBuffer;  // the copied entry
    bool EntryCopied = false;                  // something was copied in this run
    int DuplicateCheckAnswer = 1;              // 1 = no duplicate, 0 = duplicate reported
    QString SavedBoxForeColor;                 // text colour of the box entered last
    int UserInput = 0;                         // > 0 while a paste or the quick entry writes into the boxes
    int BoxRuleDepth = 0;                      // > 0 while a box rule rewrites its own text
};

} // namespace velmora
