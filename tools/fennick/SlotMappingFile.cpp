/*
 * Finds, reads and writes the slot mapping in the program folder, keeping the item count fixed in
 * both directions.
 */
#include "tools/fennick/SlotMappingFile.h"

#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

namespace fennick {

QString SlotMappingFile::path() {
    return plat::sys::Folders::findCaseInsensitive(plat::sys::Folders::programDir(), "fennara.cfg");
}

QStringList SlotMappingFile::read() {
    QStringList items;
    plat::sys::SeqFileReader reader;
    if (reader.open(path())) {
        QString value;
        while (items.size() < kItemCount && reader.readValue(value))
            items << value;
    }
    // A file that ends after 28 items, or did not open at all, is filled up here, so callers may
    // index the list up to 100 without a test.
    while (items.size() < kItemCount)
        items << QString();
    return items;
}

bool SlotMappingFile::write(const QStringList& items) {
    plat::sys::SeqFileWriter writer(path());
    for (int i = 0; i < kItemCount; ++i)
        writer.printLine(i < items.size() ? items[i] : QString());
    return writer.commit();
}

} // namespace fennick
