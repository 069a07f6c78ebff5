#pragma once

#include "platform/forms/ListBox.h"

namespace plat::forms {

// File list: Path, Pattern ("*.dat" or "*.txt;*.doc", case-insensitive), FileName (the
// chosen file's name), List of file names in order. onPathChange / onPatternChange.
class FileListBox : public ListBox {
public:
    FileListBox(Form& form, const ControlDesign& design, QWidget* parent);
    QString path() const { return path_; }
    bool setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    QString fileName() const { return list(listIndex()); }
    // Chooses the file of that name in the list; false when it is not there.
    bool setFileName(const QString& name);
    void refreshList();

    std::function<void()> onPathChange;
    std::function<void()> onPatternChange;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace plat::forms
