#pragma once

#include "platform/forms/ListBox.h"

namespace plat::forms {

// Folder list: Path (absolute folder); List lists its sub-folders in order, ListIndex -1
// is the folder itself. Writing a different Path raises Change; false when it is no
// folder (Path unchanged).
class DirListBox : public ListBox {
public:
    DirListBox(Form& form, const ControlDesign& design, QWidget* parent);
    QString path() const { return path_; }
    bool setPath(const QString& path);
    // Re-reads the folder.
    void refreshList();
    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void dblClick() override; // opens the chosen folder

private:
    QString path_;
};

} // namespace plat::forms
