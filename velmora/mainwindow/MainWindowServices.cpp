/*
 * One shared instance, built on first use, holds the routines.
 */
#include "velmora/mainwindow/MainWindowServices.h"

namespace velmora {

MainWindowServices& MainWindowServices::current() {
    static MainWindowServices services;
    return services;
}

} // namespace velmora
