#pragma once

#include <QPointer>
#include <QString>
#include <initializer_list>
#include <vector>

namespace plat::forms {

class Form;

// The windows a running job (a print, a preview) reads its pages from and shows its progress
// in. Once one of them is closed (its close box, Esc, an unload, the program's end; a window
// whose own close only hides it counts as closed too) the job stops before its next page: a
// page from a window nobody sees any more is no page of the user's list. The job asks between
// its pages, after each turn it gives the windows.
//
//   const JobWindows windows{&list, &main};
//   for (;;) { app.doEvents(); if (windows.closed()) break; ... one page ... }
class JobWindows {
public:
    JobWindows(std::initializer_list<Form*> windows);

    // One of the windows was unloaded, or hidden after it was shown at the job's start, or the
    // program ended, since the job began.
    bool closed() const;

    // What a job cut short by a way out says, naming why ("die Liste wurde geschlossen"):
    // nothing of it was delivered.
    static QString cutWords(const QString& why);

private:
    struct Watched {
        QPointer<Form> window;
        bool shown; // at the job's start
    };
    std::vector<Watched> windows_;
};

} // namespace plat::forms
