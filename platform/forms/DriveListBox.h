#pragma once

#include "platform/forms/ListBox.h"

#include <QStringList>

namespace plat::forms {

// Drive list: Linux has no drive letters, so it lists the places a user saves to: the
// root, the home folder and mounted removable media. Drive reads the chosen place;
// writing a place of the list chooses it (and raises Change), any other value is refused
// and changes nothing.
class DriveListBox : public ListBox {
public:
    DriveListBox(Form& form, const ControlDesign& design, QWidget* parent);
    QString drive() const;
    bool setDrive(const QString& place);
    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;

    // "/", the home folder, then mounted media under /media, /run/media and /mnt.
    static QStringList places();

protected:
    void listIndexChanged() override;
};

} // namespace plat::forms
