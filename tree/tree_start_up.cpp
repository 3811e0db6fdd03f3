#include "tree/tree_start_up.h"

#include "app/main_window.h"
#include "app/shutdown.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/lib_record.h"
#include "store/record_reading.h"
#include "tree/library_collection.h"
#include "tree/repository_bitmaps.h"
#include "tree/repository_list.h"
#include "tree/repository_list_area.h"

namespace tree {

void StartRepositoryList(app::MainWindow& mainWindow) {
    CreateRepositoryList(mainWindow);
    mainWindow.SetClientArea(std::make_unique<RepositoryListArea>());
    app::AtShutdown(app::ShutdownStep::DisposeRepositoryList, [] { DestroyRepositoryList(); });
}

void StartRepositoryBitmaps() {
    LoadRepositoryBitmaps();
    app::AtShutdown(app::ShutdownStep::DeleteBitmaps, [] { DeleteRepositoryBitmaps(); });
}

void StartLibraryCollection() {
    CreateLibraryCollection();
    app::AtShutdown(app::ShutdownStep::EmptyLibraryCollection, [] {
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
