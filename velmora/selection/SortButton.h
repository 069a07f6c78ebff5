#pragma once

namespace velmora {

// The sort button outside editing: opens the sort order window and finds the entry on view
// again in the re-sorted main list.
class SortButton {
public:
    static void run();
};

} // namespace velmora
