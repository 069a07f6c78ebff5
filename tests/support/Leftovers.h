#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace suite::test {

// A file in a folder a program cleans at start: whether the start removes it, and whether
// it was written just now (a save running at this moment) or long ago.
struct Leftover {
    QString path;
    bool removed;
    bool recent = false;
};

// Writes each file; those not recent get a time long past, as an earlier run leaves them.
inline void placeLeftovers(const QList<Leftover>& files) {
    for (const Leftover& f : files) {
        QFile out(f.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << f.path.toStdString();
        out.write("x");
        out.flush(); // before the time is set, or the write gives it a new one
        if (!f.recent) {
            ASSERT_TRUE(
                out.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        }
    }
}

inline void expectLeftoversCleaned(const QList<Leftover>& files) {
    for (const Leftover& f : files)
        EXPECT_EQ(QFile::exists(f.path), !f.removed) << f.path.toStdString();
}

} // namespace suite::test
