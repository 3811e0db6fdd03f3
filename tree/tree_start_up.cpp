#include "tree/tree_start_up.h"

#include "shared/main_window.h"
#include "shared/shutdown_steps.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/lib_record.h"
#include "store/record_reading.h"
#include "tree/library_collection.h"
#include "tree/repository_bitmaps.h"
#include "tree/repository_list.h"
#include "tree/repository_list_area.h"

namespace tree {

void StartRepositoryList(shared::MainWindow& mainWindow) {
    CreateRepositoryList(mainWindow);
    mainWindow.SetClientArea(std::make_unique<RepositoryListArea>());
    shared::AtShutdown(shared::ShutdownStep::DisposeRepositoryList, [] { DestroyRepositoryList(); });
}

void StartRepositoryBitmaps() {
    LoadRepositoryBitmaps();
    shared::AtShutdown(shared::ShutdownStep::DeleteBitmaps, [] { DeleteRepositoryBitmaps(); });
}

void StartLibraryCollection() {
    CreateLibraryCollection();
    shared::AtShutdown(shared::ShutdownStep::EmptyLibraryCollection, [] {
        if (LibraryCollection* libraries = TheLibraryCollection()) libraries->ReleaseWithoutDestroying();
        DestroyLibraryCollection();
    });
}

std::size_t LoadLibraries() {
    LibraryCollection* libraries = TheLibraryCollection();
    if (!libraries) libraries = &CreateLibraryCollection();
    store::SetKeepDeleted(false);
    std::size_t loaded = 0;
    store::ForEachRecord<store::LibRecord>(store::GetDataFile(store::DataFile::Library),
                                           [libraries, &loaded](const store::LibRecord& record) {
                                               if (libraries->Insert(LibNode::Load(record))) ++loaded;
                                               return true;
                                           });
    if (loaded > 0) libraries->LayOutAtStartUp();
    return loaded;
}

}  // namespace tree
