#pragma once
// The floppy image files of a folder, found through the DOS layer: the
// files of a folder on a host drive whose extension is one an image is
// saved under (IMG, IMA, VFD, FLP, DSK, IMD, TD0, CQM), and with
// subfolders those of every folder below it. What each file holds is not
// looked at here: a file named so that holds no floppy is found all the
// same and skipped with its reason when it is recorded.

#include <string>
#include <string_view>
#include <vector>

namespace archive {

struct FoundImage {
    std::string dosPath;   // "C:\IMAGES\GAMES1.IMD"
    std::string hostPath;  // the file on the host
    std::string fileName;  // the host's own name, "Games 1.imd"
};

// Whether a DOS or host file name has one of the image extensions (any case).
bool IsImageFileName(std::string_view name);

// The images of `dosFolder` ("C:\IMAGES"), in case-insensitive order of
// their DOS paths, folder by folder (a folder's own files before those of
// its subfolders). Folders whose DOS path would be too long are left out.
std::vector<FoundImage> FindImages(const std::string& dosFolder, bool withSubfolders);

// "Games 1" for "Games 1.imd": the host name without its extension, as a
// disk name of at most `maxLength` characters, spelled in the code page the
// catalogue's texts are in ('?' for a character the code page has not).
std::string DiskNameFromFileName(std::string_view fileName, std::size_t maxLength);

// "GAMES 1" for "Games 1.imd": the disk name of the file name as a DOS
// label, as LABEL takes one: at most eleven characters, upper case, each
// character a label cannot hold ('.', '?', '*' and the like) as '_'; empty
// when nothing is left.
std::string LabelFromFileName(std::string_view fileName);

}  // namespace archive
