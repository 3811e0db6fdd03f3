#pragma once
// The catalogue store: record layouts, the data files and how records are
// read, placed, written and found. Include this for everything but settings
// (store/settings.h).
//
// Start-up: RegisterRecordTypes(); SetStartDirectory(dir); LoadSettings(...);
// OpenDataFile(DataFile::Library) ... (DataFile::Files). Shutdown:
// CloseDataFiles(); SaveSettings().
//
// Floor 1: the store stands on platform/ alone; every folder of the program
// above it may use it.

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/cor_record.h"
#include "store/data_files.h"
#include "store/date_record.h"
#include "store/disk_label_record.h"
#include "store/file_record.h"
#include "store/find_repository.h"
#include "store/home_file.h"
#include "store/keep_deleted.h"
#include "store/lib_record.h"
#include "store/record_codes.h"
#include "store/record_file.h"
#include "store/record_places.h"
#include "store/record_reading.h"
#include "store/record_registry.h"
#include "store/record_stream.h"
#include "store/record_updating.h"
#include "store/record_writing.h"
#include "store/reporter.h"
#include "store/repository_writing.h"
#include "store/start_directory.h"
#include "store/store_messages.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"
