#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The actions of the bank page: the bank's home page with its registered program (left
// button on "H-Page") or choosing that program (right button), copying the bank code or
// the account number, the browser from the captions, and the buttons' hints.
class BankActions {
public:
    static void install(Hauptmaske& hm);

    static void startRegistered(Hauptmaske& hm);
    static void chooseProgram(Hauptmaske& hm);
    // The same for any web address (the entry's home page too): the program registered in
    // win.ini for its last three characters, else the desktop's default, gets the address
    // as its one argument; choosing registers a program for those characters.
    static void startRegisteredFor(const QString& address);
    static void chooseProgramFor(Hauptmaske& hm, const QString& address);
    static void copyBox(Hauptmaske& hm, int box); // feldbank(0) or (1)
    static void startBrowser(Hauptmaske& hm);
};

} // namespace velmora
