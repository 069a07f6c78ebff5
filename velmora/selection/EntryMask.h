#pragma once

#include "platform/db/Status.h"
#include "velmora/core/AddressRecord.h"

#include <QString>

namespace velmora {

// Copies the whole entry mask into the open row of AddressRs (opened by the caller for
// editing or as a new row; the caller stores it). A failure among the first thirteen
// columns, or an unreadable birthday box, returns the error and leaves the open row as it
// was; a later column the table refuses is skipped.
plat::db::Status MaskToRecord();

// The message a save shows when MaskToRecord fails; the save is abandoned then.
QString StructureErrorMessage();

// MaskToRecord for the saves: on failure it shows StructureErrorMessage and returns
// false, and the caller must neither store the row nor leave the mask.
bool MaskToRecordOrReport();

// Empties the whole entry mask of Hauptmaske and Aform.
void ClearMask();

// The value a mask control holds (text, caption, RTF document or plain text); "" for the
// type boxes, which MaskToRecord reads as a TypeMask.
QString ReadMaskControl(const MaskControl& control);
// Puts a value into a mask control as RecordToMask does (not for the type boxes).
void WriteMaskControl(const MaskControl& control, const QString& value);

// The TypeMask of the seven type boxes: "1" for a ticked box, "0" for clear or greyed.
QString TypeMaskOfBoxes();

} // namespace velmora
