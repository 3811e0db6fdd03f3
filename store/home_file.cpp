#include "store/home_file.h"

namespace store {

DataFile DataFileOfLevel(Level level) {
    switch (level) {
        case Level::Library: return DataFile::Library;
        case Level::Box: return DataFile::Box;
        case Level::Bin: return DataFile::Bin;
        default: return DataFile::Volume;
    }
}

}  // namespace store
