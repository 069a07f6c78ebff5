/*
 * Finds the list windows among the application's forms by dynamic_cast, since FileList is no Form.
 */
#include "orbendal/core/FileList.h"

#include "platform/forms/Application.h"

namespace orbendal {

void FileList::tellEvery() {
    for (plat::forms::Form* f : plat::forms::Application::current().forms())
        if (auto* list = dynamic_cast<FileList*>(f))
            list->fileLeft();
}

} // namespace orbendal
