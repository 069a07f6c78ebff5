#pragma once

class QTextDocument;

namespace plat::print {

class Surface;

// A formatted document (a note) printed as text, as every other printout is: broken into
// lines at the width of the page's drawing area, each run of a line in its own font, size,
// style and colour, a new page where the next line would run past the foot of the page.
class DocumentPrint {
public:
    // Draws the document on the surface from the top of its drawing area, in twips; false
    // when the surface has no room or failed. The document ends nothing: the caller ends
    // the job.
    static bool print(Surface& surface, const QTextDocument& document);
};

} // namespace plat::print
