#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/shared/BackupCopy.h"

namespace plat::shared {

class NoticeWindow;

// The backup window `Form5` both programs show when they end with a backup: a target place
// (the drive list and Text3) and a folder below it (Text2), "Kopieren + Beenden" and
// "Abbrechen". The program supplies its folder, database, settings positions, status line
// and the backup itself.
class BackupWindow : public plat::forms::Form {
public:
    BackupWindow();

    using Label = plat::forms::Label;
    using TextBox = plat::forms::TextBox;
    using Button = plat::forms::CommandButton;
    plat::forms::DriveListBox& Drive1 = ctl<plat::forms::DriveListBox>("Drive1");
    TextBox& Text3 = ctl<TextBox>("Text3"); // target place
    TextBox& Text2 = ctl<TextBox>("Text2"); // folder below it
    Label& Label1 = ctl<Label>("Label1");   // the folder as it will be written
    Label& Label5 = ctl<Label>("Label5");   // status heading
    Label& Label4 = ctl<Label>("Label4");   // time of loading, never shown
    Label& Label2 = ctl<Label>("Label2");   // the database that is copied
    Button& Command3D1 = ctl<Button>("Command3D1");
    Button& Command3D3 = ctl<Button>("Command3D3");

    // "" without a folder, else the folder and a separator.
    QString TargetFolder() const;
    // Where a file of this name is copied to; the target folder itself for "".
    QString targetPath(const QString& fileName) const;
    // The heading's grow animation: caption and colour, then font sizes from 1 to upTo.
    void animateHeading(const QString& caption, plat::forms::OleColor back, double upTo, bool letEventsRun);

protected:
    virtual QString workDir() const = 0;
    virtual QString dbFileName() const = 0;
    virtual QString setting(int item) const = 0;
    virtual void setSetting(int item, const QString& value) = 0;
    // The hover hints go to the program's main window.
    virtual void setStatus(const QString& text) = 0;
    // "Kopieren + Beenden".
    virtual void backup() = 0;
    // After a failed copy the program takes up its closed databases again.
    virtual void reopenAfterFailure() = 0;

    // How a program writes the sizes in kilobytes and the error numbers: the planner puts a
    // blank before them.
    enum class SizeStyle { Bare, LeadingBlank };
    static QString sizeText(qint64 kilobytes, SizeStyle style);
    // When the target already holds a file, asks whether the source may replace it.
    // The answer (vbYes, vbNo), or 0 when there was nothing to ask; after No the heading
    // reads "User abbruch !".
    int askReplace(const QString& source, const QString& target, SizeStyle style);
    // Makes the target folder when it is missing; false after the failure was reported.
    bool prepareTarget(SizeStyle style = SizeStyle::Bare);
    // Reports a failed step; when the databases were already closed they come back. noRoom: the
    // error number of a failure for want of room (BackupCopy::copy).
    void copyFailed(BackupCopy::Error error, bool handlesClosed, SizeStyle style = SizeStyle::Bare,
                    const QString& source = {}, int noRoom = 0);
    // The notice of a backup written to target, with the program's tail after the size;
    // shown modally, then the program ends. A copy of a damaged database says so.
    void finishWithNotice(NoticeWindow& notice, const QString& target, SizeStyle style, const QString& tail,
                          bool sourceDamaged = false);

private:
    void showFolder();
    void cancel();
};

} // namespace plat::shared
