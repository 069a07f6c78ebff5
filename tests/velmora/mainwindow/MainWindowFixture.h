#pragma once

#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressBookTest.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QMap>
#include <QVariant>

namespace velmora::test {

// A fresh address book per test: module state in the working folder, program starts
// recorded, the main window loaded on first use of hm().
class MainWindowTest : public AddressBookTest {
protected:
    void SetUp() override;

    Hauptmaske& hm() { return forms().get<Hauptmaske>(); }
    plat::forms::Control& ctl(const QString& name) { return *hm().control(name); }
    QVariant prop(const QString& path, const QString& property); // "config.Check3D8"
    // velmora.cfg in the working folder with these items (the others empty).
    void writeSettings(const QMap<int, QString>& items);
    // The address table with one row per map (running numbers 1, 2, ...), opened as
    // AddressRs and AddressRs2.
    void openAddresses(const QList<QMap<QString, QVariant>>& rows);
    // Puts the window into edit mode as the entry editing does (captions only).
    void markEditOpen(bool change, bool fresh);
};

} // namespace velmora::test
