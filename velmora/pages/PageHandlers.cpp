/*
 * Connects pictures, linked documents and entry media to the main window by calling their
 * installers in turn.
 */
#include "velmora/pages/PageHandlers.h"

#include "velmora/pages/EntryMedia.h"
#include "velmora/pages/LinkedDocuments.h"
#include "velmora/pages/PictureCommands.h"

namespace velmora {

void PageHandlers::install(Hauptmaske& hm) {
    PictureCommands::install(hm);
    LinkedDocuments::install(hm);
    EntryMedia::install(hm);
}

} // namespace velmora
