#include "app/tree_binding.h"

#include "app/main_window.h"
#include "store/data_files.h"
#include "store/lib_record.h"
#include "store/record_reading.h"

namespace app {

// Until the repository tree takes these steps over, the list stays empty and
// the libraries are only counted.

void ClearPendingMoves() {}

void CreateRepositoryList(MainWindow&) {}

void LoadRepositoryBitmaps() {}

void CreateLibraryCollection() {}

std::size_t LoadLibraries(MainWindow&) {
    store::RecordFile& file = store::GetDataFile(store::DataFile::Library);
    std::size_t count = 0;
    store::ForEachRecord<store::LibRecord>(file, [&count](const store::LibRecord&) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace app
