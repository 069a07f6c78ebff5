#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace plat::db {

// What went wrong, as a code callers can test; the message is a German sentence fit for
// a message box.
enum class ErrorCode {
    None = 0,
    NotOpen, // database or recordset closed (or never opened)
    FileNotFound,
    CannotOpen, // file exists but is no database of ours, or is locked
    ReadOnly,   // write attempt on a read-only database or a snapshot
    TableNotFound,
    FieldNotFound,
    NoCurrentRecord, // BOF/EOF, empty set, or the current row was deleted through this set
    Gone,            // the row was there when the set was built; another program deleted it
    NotInEditMode,   // Update/CancelUpdate without AddNew/Edit, field write without it
    FieldTooSmall,   // text longer than the column's size
    TypeMismatch,    // value the column does not take
    SyntaxError,     // criterion, sort or SQL text that cannot be read
    InvalidBookmark,
    CannotCreate,   // new database or compacted copy could not be written
    SqlError,       // anything else reported by the storage
    ChangedByOther, // Update of an Edit: another program changed the row since the Edit
    Damaged,        // the database file is damaged
    Cancelled,      // the user stopped a long reading
    BeingChecked,   // the file takes no writes before the program's check found it sound
    InUse,          // another program holds the file while it writes
    BeingPrepared,  // the program's own work beside the window (its index upkeep) held the file
    DiskFull,       // the disk has no room left for what was written
    Duplicate,      // a unique index of the file holds the row's value already
    Refused,        // a rule of the file (a trigger, a check, a required column) refuses the row
    HeldInWalMode,  // the file keeps a write-ahead log (WAL mode): an exclusive hold cannot be had
    CutOffWrite,    // a program cut off in a write left its journal: the next writable open mends it
    WalLogNotMade,  // a file in WAL mode whose log this user cannot make in its folder (read-only)
};

// Result of an operation without a value. Converts to true when it succeeded.
class Status {
public:
    Status() = default;
    Status(ErrorCode code, QString message) : code_(code), message_(std::move(message)) {}
    static Status ok() { return {}; }

    bool isOk() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return isOk(); }
    ErrorCode code() const { return code_; }
    const QString& message() const { return message_; }
    // Another program or the program's own work beside the window held the file: nothing was
    // done, and a moment later the file may be free.
    bool heldForNow() const { return code_ == ErrorCode::InUse || code_ == ErrorCode::BeingPrepared; }

private:
    ErrorCode code_ = ErrorCode::None;
    QString message_;
};

// For a sentence of the caller's own about the file at shownPath that goes before why: " "
// and the path, or nothing when why names the file already, so the message names it once.
inline QString fileUnlessNamed(const QString& shownPath, const Status& why) {
    return why.message().contains(shownPath) ? QString() : QLatin1Char(' ') + shownPath;
}

// Result of an operation that yields a value: the value, or the Status that says why not.
template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : status_(std::move(error)) {}

    bool isOk() const { return status_.isOk(); }
    explicit operator bool() const { return isOk(); }
    const Status& status() const { return status_; }
    ErrorCode code() const { return status_.code(); }
    const QString& message() const { return status_.message(); }

    // Only valid when isOk().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    T& operator*() { return *value_; }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    Status status_;
};

} // namespace plat::db
