#pragma once

#include <QString>

namespace suite::test {

// What a test reads back from a PDF file that a print run wrote.
class PdfFile {
public:
    // The number of pages; -1 when the file is missing or is no PDF.
    static int pageCount(const QString& path);
};

} // namespace suite::test
