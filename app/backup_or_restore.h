#pragma once
// Backup and restore of the catalogue from the Repository menu (Backup 103,
// Restore 104) and the automatic backup at start-up. A backup copies the
// live files to their backup generation; a restore copies the backups back
// and then ends the program, whose shutdown writes the settings held in
// memory over DW.INI. Either one leaves the previous generation as it was
// when a copy fails (store/catalogue_copy.h).

namespace app {

// `backup` true for a backup, false for a restore; `announce` true when the
// user asked for it (a backup then ends with its notification).
void BackupOrRestore(bool backup, bool announce);

}  // namespace app
