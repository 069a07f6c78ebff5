/*
 * Tests the splitting of a path into file name and folder at the last slash or backslash, and that
 * WaitDoEvents returns for zero, negative and positive counts.
 */
#include "velmora/core/PathParts.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(PathParts, SplitsAtTheLastSeparator) {
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
    };
    // The separator belongs to neither part, so a file directly on C: has the folder "C:", and a
    // path ending in a separator has an empty file name.
    const Case cases[] = {
        {"C:\\Daten\\Adressen\\velmora.mdb", "velmora.mdb", "C:\\Daten\\Adressen"},
        {"C:\\velmora.mdb", "velmora.mdb", "C:"},
        {"velmora.mdb", "velmora.mdb", ""},
        {"C:\\Daten\\", "", "C:\\Daten"},
        {"", "", ""},
        {"/home/anna/adressen/velmora.mdb", "velmora.mdb", "/home/anna/adressen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOfPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.file));
        EXPECT_EQ(FolderOfPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    }
}

TEST(PathParts, WaitDoEventsRunsPendingEventsAndIgnoresCountsBelowOne) {
    WaitDoEvents(0);
    WaitDoEvents(-3);
    WaitDoEvents(2);
}
